// The launcher reads the command from the box at the moment of the event,
// hands the shell exactly one request, and leaves no handle or memory behind.
#include "power/command_launcher.h"

#include "expected_calls.h"
#include "case_name.h"
#include "fake_win32.h"

#include <gtest/gtest.h>

namespace {

// Only calls to these functions are compared, so other calls in the record do not affect the
// result.
const Calls LAUNCH_CALLS = {"GlobalAlloc",    "ShellExecuteExA", "WaitForSingleObject",
                            "CloseHandle",    "GlobalFree",      "GetWindowTextLengthA",
                            "GetDlgItemTextA"};

class Launcher : public ::testing::Test {
  protected:
    // Every test starts from a reset fake with a window whose edit boxes 101 and 102 hold the
    // suspend and resume paths.
    void SetUp() override {
        fake::Reset();
        window = fake::AddWindow("myWindowClass");
        fake::AddControl(window, 101, "EDIT", "C:\\scripts\\suspend.bat");
        fake::AddControl(window, 102, "EDIT", "C:\\scripts\\resume.bat");
    }

    // Runs after every test, parameterized ones included, so each launch path is checked for
    // leaked buffers and for process handles left open or closed wrongly.
    void TearDown() override {
        EXPECT_EQ(fake::LiveGlobalBlocks(), 0) << "command buffer not freed";
        EXPECT_TRUE(fake::OpenProcessHandles().empty()) << "process handle not released";
        EXPECT_EQ(fake::BadCloses(), 0) << "a handle released twice or never obtained";
    }

    HWND window = nullptr;
};

TEST_F(Launcher, SuspendCommandIsWaitedForThenReleased) {
    RunSuspendCommand(window);
    // "C:\scripts\suspend.bat" is 22 characters, so the buffer is 22 + 1 = 23 bytes, leaving room
    // for the terminator. The order is: measure, allocate, copy, launch, wait, close the process,
    // free the buffer.
    EXPECT_TRUE(NextCallsAre(LAUNCH_CALLS, {
                                               "GetWindowTextLengthA(myWindowClass.101)",
                                               "GlobalAlloc(0x40, 23)",
                                               "GetDlgItemTextA(myWindowClass, 101, block#1, 23)",
                                               LaunchCall("C:\\scripts\\suspend.bat"),
                                               "WaitForSingleObject(process#1, INFINITE)",
                                               "CloseHandle(process#1)",
                                               "GlobalFree(block#1)",
                                           }));
    ASSERT_EQ(fake::ShellRequests().size(), 1u);
    EXPECT_TRUE(fake::ShellRequests()[0].otherFieldsZero);
}

TEST_F(Launcher, ResumeCommandIsNotWaitedFor) {
    // WaitForSingleObject is watched but absent from the expected lines, so resume never waits,
    // yet its process handle is still closed.
    RunResumeCommand(window);
    EXPECT_TRUE(
        NextCallsAre({"ShellExecuteExA", "WaitForSingleObject", "CloseHandle", "GlobalFree"},
                     {
                         LaunchCall("C:\\scripts\\resume.bat"),
                         "CloseHandle(process#1)",
                         "GlobalFree(block#1)",
                     }));
}

struct ShellCase {
    const char *what;
    fake::ShellAnswer answer;
    bool suspend;
};

// Whatever the command, nothing is waited for or released but the buffer.
const ShellCase SHELL_CASES[] = {
    {"suspend started in a running process", fake::ShellAnswer::StartsNoProcess, true},
    {"suspend refused", fake::ShellAnswer::Refuses, true},
    {"resume started in a running process", fake::ShellAnswer::StartsNoProcess, false},
    {"resume refused", fake::ShellAnswer::Refuses, false},
};

void PrintTo(const ShellCase &shell, std::ostream *out) {
    *out << shell.what;
}

// The functions that start, wait for or release something, named without
// their arguments.
const Calls STARTS_AND_RELEASES = {"ShellExecuteExA", "WaitForSingleObject", "CloseHandle",
                                   "GlobalFree"};
// Cuts each line at its first '(', so "CloseHandle(process#1)" becomes "CloseHandle" and the
// comparison is on function names alone.
Calls FunctionsCalled(const Calls &calls) {
    Calls functions;
    for (const std::string &line : calls)
        functions.push_back(line.substr(0, line.find('(')));
    return functions;
}

class LauncherWithoutProcess : public Launcher, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(LauncherWithoutProcess, WaitsForAndReleasesNothingButTheBuffer) {
    const ShellCase &shell = GetParam();
    fake::SetShellAnswer(shell.answer);
    shell.suspend ? RunSuspendCommand(window) : RunResumeCommand(window);
    // With no process handle, neither a wait nor CloseHandle may follow, only the buffer's
    // release.
    EXPECT_TRUE(
        NextCallsAre(STARTS_AND_RELEASES, FunctionsCalled, {"ShellExecuteExA", "GlobalFree"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, LauncherWithoutProcess, ::testing::ValuesIn(SHELL_CASES),
                         NamedByWhat());

TEST_F(Launcher, TheWholeTextGoesToTheShellUnchanged) {
    // Spaces, quotes, a variable reference and bytes above 0x7F all reach the shell verbatim as
    // the file. No parameters or working directory are split off.
    const char *texts[] = {"   ", " C:\\Program Files\\x.exe /quiet \"a b\" ", "%TEMP%\\x.bat",
                           "\xE9t\xE9.cmd"};
    for (const char *text : texts) {
        fake::SetControlText(window, 101, text);
        RunSuspendCommand(window);
        ASSERT_FALSE(fake::ShellRequests().empty()) << text;
        EXPECT_EQ(fake::ShellRequests().back().file, text);
        EXPECT_FALSE(fake::ShellRequests().back().hasParameters);
        EXPECT_FALSE(fake::ShellRequests().back().hasDirectory);
    }
}

TEST_F(Launcher, TheTextOfTheMomentRuns) {
    // Text set after SetUp is the text that runs, so the box is read when the command is run.
    fake::SetControlText(window, 102, "typed just now.bat");
    RunResumeCommand(window);
    ASSERT_EQ(fake::ShellRequests().size(), 1u);
    EXPECT_EQ(fake::ShellRequests().back().file, "typed just now.bat");
}

TEST_F(Launcher, AnEmptyOrMissingBoxStartsNothing) {
    fake::SetControlText(window, 101, "");
    RunSuspendCommand(window);
    HWND bare = fake::AddWindow("myWindowClass");
    RunSuspendCommand(bare);
    RunResumeCommand(bare);
    // An empty box and a window with no boxes both stop before GlobalAlloc, so nothing is
    // allocated or launched.
    EXPECT_TRUE(NextCallsAre({"GlobalAlloc", "ShellExecuteExA"}, NOTHING));
}

TEST_F(Launcher, NoBufferNoLaunch) {
    // When the allocation fails there is no launch, and TearDown still finds no live block.
    fake::FailGlobalAlloc();
    RunSuspendCommand(window);
    EXPECT_TRUE(fake::ShellRequests().empty());
}

} // namespace
