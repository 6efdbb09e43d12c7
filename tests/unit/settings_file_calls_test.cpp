// suspend.ini through the platform's file calls: a save forces the new bytes
// to the disk before they replace the old file, and a reading that fails part
// way keeps only the whole lines read before the failure.
#include "settings_test_support.h"
#include "case_name.h"
#include "expected_calls.h"
#include "fake_win32.h"
#include "test_directory.h"

using namespace std::string_literals;

namespace {

class SettingsFileCalls : public InFreshDirectory {
  protected:
    // Each test starts with a cleared fake in a fresh directory.
    void SetUp() override {
        InFreshDirectory::SetUp();
        fake::Reset();
    }
    // The failures injected here must not reach the cases that use real files only.
    void TearDown() override {
        fake::Reset();
        InFreshDirectory::TearDown();
    }
};

// Only these file calls are compared; every other recorded call is left out.
const Calls FILE_CALLS = {"CreateFileA", "ReadFile",    "WriteFile",  "FlushFileBuffers",
                          "CloseHandle", "MoveFileExA", "DeleteFileA"};

TEST_F(SettingsFileCalls, SaveWritesFlushesClosesThenMoves) {
    SetSettings({"s.bat", "r.bat", false});
    SaveSettings();
    // The 42 bytes are the three lines: 15 for "Suspend=s.bat\r\n", 14 for "Resume=r.bat\r\n" and
    // 13 for "Minimize=NO\r\n". The temporary file is created, written, flushed and closed before
    // SaveCall's move.
    EXPECT_TRUE(NextCallsAre(FILE_CALLS, {
                                             "CreateFileA(\"" + TemporaryFileName() +
                                                 "\", GENERIC_WRITE, 0x3, CREATE_ALWAYS, 0x80)",
                                             "WriteFile(file#1, 42)",
                                             "FlushFileBuffers(file#1)",
                                             "CloseHandle(file#1)",
                                             SaveCall(),
                                         }));
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=s.bat\r\nResume=r.bat\r\nMinimize=NO\r\n");
    // Every handle the save opened has been closed again.
    EXPECT_EQ(fake::OpenFileHandles(), 0);
}

TEST_F(SettingsFileCalls, LoadOpensSharedAndCloses) {
    WriteFile("suspend.ini", "Suspend=s.bat\r\n");
    LoadSettings();
    // The second read asks for 4081 bytes, which is 4096 less the 15 bytes of the file's one line.
    EXPECT_TRUE(NextCallsAre(
        FILE_CALLS, {
                        "CreateFileA(\"suspend.ini\", GENERIC_READ, 0x7, OPEN_EXISTING, 0x80)",
                        "ReadFile(file#1, 4096)",
                        "ReadFile(file#1, 4081)",
                        "CloseHandle(file#1)",
                    }));
    EXPECT_EQ(fake::OpenFileHandles(), 0);
}

// Every reading starts from values the file must override or keep.
const SettingsValues BEFORE = {"old suspend", "old resume", true};
const std::string THREE_LINES = "Suspend=s.bat\r\nResume=r.bat\r\nMinimize=NO\r\n";
// Longer than the 4096 bytes of the first read, so its line needs a larger buffer.
const std::string LONG_COMMAND(5000, 'a');

struct ReadErrorCase {
    const char *what;
    std::string file;
    size_t failsAfter; // bytes delivered before ReadFile fails
    SettingsValues expected;
};

void PrintTo(const ReadErrorCase &reading, std::ostream *out) {
    *out << reading.what;
}

// THREE_LINES has its first CR at byte 13 and its LF at byte 14. After 14 bytes the LF is missing,
// so no line is whole; 15 bytes complete the first line. The first two lines take 29 bytes, so a
// failure at 40 keeps both and Minimize stays true. In the Ctrl-Z case the 20 bytes include the
// Ctrl-Z at byte 19, which makes "Suspend=s" whole. The long first line takes 5010 bytes. The last
// file has only 22 bytes, so the failure after 100 is never reached.
const ReadErrorCase READ_ERROR_CASES[] = {
    {"before the first byte", THREE_LINES, 0, BEFORE},
    {"inside the first line", THREE_LINES, 12, BEFORE},
    {"between CR and LF", THREE_LINES, 14, BEFORE},
    {"right after a line end", THREE_LINES, 15, {"s.bat", "old resume", true}},
    {"inside the second line", THREE_LINES, 20, {"s.bat", "old resume", true}},
    {"inside the last line", THREE_LINES, 40, {"s.bat", "r.bat", true}},
    {"after the input ended at Ctrl-Z", "Resume=r\r\nSuspend=s\x1Ajunk\r\n", 20, {"s", "r", true}},
    {"after the buffer grew",
     "Suspend=" + LONG_COMMAND + "\r\nResume=r.bat\r\n",
     5012,
     {LONG_COMMAND, "old resume", true}},
    {"only past the end", "Resume=r\r\nSuspend=last", 100, {"last", "r", true}},
};

class SettingsReadError : public SettingsFileCalls,
                          public ::testing::WithParamInterface<ReadErrorCase> {};

TEST_P(SettingsReadError, KeepsOnlyTheWholeLinesReadBefore) {
    WriteFile("suspend.ini", GetParam().file);
    SetSettings(BEFORE);
    fake::FailReadFileAfter(GetParam().failsAfter);
    LoadSettings();
    EXPECT_EQ(CurrentSettings(), GetParam().expected);
    EXPECT_EQ(fake::OpenFileHandles(), 0);
    // A failed read shows no message box and leaves no handle open.
    EXPECT_TRUE(fake::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Failures, SettingsReadError, ::testing::ValuesIn(READ_ERROR_CASES),
                         NamedByWhat());

} // namespace
