// Closing on a really full disk: the save fails as it does on a full drive,
// is reported in the one error box, and leaves the former suspend.ini as it
// was, with no temporary file behind.
#include "somnivo_driver.h"

namespace e2e {
namespace {

const std::string FORMER = "Suspend=former.bat\r\nResume=wake.bat\r\nMinimize=NO\r\n";

// Wine's name for its conversion to a Unix path; absent on Windows.
typedef char *(CDECL *UnixFileNameFunction)(LPCWSTR dosName);

std::string UnixFileName(const std::string &dosName) {
    auto convert = reinterpret_cast<UnixFileNameFunction>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return "";
    std::wstring wide(dosName.begin(), dosName.end());
    char *unixName = convert(wide.c_str());
    if (!unixName)
        return "";
    std::string result = unixName;
    HeapFree(GetProcessHeap(), 0, unixName);
    return result;
}

// The scratch directory is the mount point, so the program runs on the tiny
// disk with everything the other cases use.
class FullDisk : public SomnivoTest {
  protected:
    void SetUp() override {
        SomnivoTest::SetUp();
        if (!UnderWine())
            GTEST_SKIP() << "a full disk is made from Linux, under Wine only";
        script_ = RunnablePath(SOMNIVO_FULL_DISK_SCRIPT);
        mountPoint_ = UnixFileName(scratch_.Path());
        ASSERT_FALSE(script_.empty() || mountPoint_.empty()) << "Wine names no paths";
        const std::string mounted = Step("mount");
        if (mounted != "ok")
            GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << mounted;
        mounted_ = true;
    }

    void TearDown() override {
        if (mounted_) {
            EXPECT_EQ(Step("unmount"), "ok");
        }
    }

    // Runs a step of the script and returns its report: "ok", or what went
    // wrong. The report lies beside the scratch directory, off the tiny disk.
    std::string Step(const char *step) {
        const std::string report = scratch_.Path() + ".report";
        DeleteFileA(report.c_str());
        RunAndRead(script_, std::string(step) + " " + mountPoint_ + " " + UnixFileName(report));
        std::string content;
        bool reported = WaitUntil([&] {
            HANDLE file = CreateFileA(report.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                return false;
            char buffer[512];
            DWORD read = 0;
            ReadFile(file, buffer, sizeof buffer, &read, nullptr);
            CloseHandle(file);
            content.assign(buffer, read);
            return true;
        });
        DeleteFileA(report.c_str());
        if (!reported)
            return std::string("no report from ") + step;
        while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
            content.pop_back();
        return content;
    }

  private:
    std::string script_;
    std::string mountPoint_;
    bool mounted_ = false;
};

TEST_F(FullDisk, ClosingReportsTheErrorAndKeepsTheFormerFile) {
    scratch_.WriteFile("suspend.ini", FORMER);
    ASSERT_EQ(Step("fill"), "ok");

    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    // An edit, so the save has new bytes to lose.
    somnivo.SetControlText(101, "new.bat");
    PostMessageA(somnivo.Window(), WM_CLOSE, 0, 0);

    std::vector<MessageBoxView> boxes = WaitForMessageBoxes(somnivo.Id());
    ASSERT_FALSE(boxes.empty()) << "no error box";
    ASSERT_EQ(boxes.size(), 1u);
    ExpectSaveErrorBox(boxes.front());
    Dismiss(boxes.front());
    EXPECT_EQ(somnivo.WaitForExit(), 0u);

    EXPECT_EQ(scratch_.ReadFile("suspend.ini"), FORMER);
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"filler", "suspend.ini"}));
}

} // namespace
} // namespace e2e
