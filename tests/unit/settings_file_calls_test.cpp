// suspend.ini through the platform's file calls: a save forces the new bytes
// to the disk before they replace the old file.
#include "settings_test_support.h"
#include "call_sequence.h"
#include "fake_win32.h"
#include "test_directory.h"

#include <unistd.h>

using namespace std::string_literals;

namespace {

class SettingsFileCalls : public InFreshDirectory {
  protected:
    void SetUp() override {
        InFreshDirectory::SetUp();
        fake::Reset();
    }
};

const std::vector<std::string> FILE_CALLS = {"CreateFileA",      "ReadFile",    "WriteFile",
                                             "FlushFileBuffers", "CloseHandle", "MoveFileExA",
                                             "DeleteFileA"};

TEST_F(SettingsFileCalls, SaveWritesFlushesClosesThenMoves) {
    SetSettings({"s.bat", "r.bat", false});
    SaveSettings();
    std::string temporary = "suspend.ini." + std::to_string(getpid()) + ".tmp";
    EXPECT_TRUE(
        SameCalls(fake::CallsTo(FILE_CALLS),
                  {
                      "CreateFileA(\"" + temporary + "\", GENERIC_WRITE, 0x3, CREATE_ALWAYS, 0x80)",
                      "WriteFile(file#1, 42)",
                      "FlushFileBuffers(file#1)",
                      "CloseHandle(file#1)",
                      "MoveFileExA(\"" + temporary + "\", \"suspend.ini\", 0x9)",
                  }));
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=s.bat\r\nResume=r.bat\r\nMinimize=NO\r\n");
    EXPECT_EQ(fake::OpenFileHandles(), 0);
}

TEST_F(SettingsFileCalls, LoadOpensSharedAndCloses) {
    WriteFile("suspend.ini", "Suspend=s.bat\r\n");
    LoadSettings();
    EXPECT_TRUE(
        SameCalls(fake::CallsTo(FILE_CALLS),
                  {
                      "CreateFileA(\"suspend.ini\", GENERIC_READ, 0x7, OPEN_EXISTING, 0x80)",
                      "ReadFile(file#1, 4096)",
                      "ReadFile(file#1, 4081)",
                      "CloseHandle(file#1)",
                  }));
    EXPECT_EQ(fake::OpenFileHandles(), 0);
}

} // namespace
