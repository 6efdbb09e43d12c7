// Runs the whole program against the fake: WinMain, its window and its
// message loop, with the test acting on the settings window while the loop
// idles, and the program then closed as a user would.
#ifndef SOMNIVO_TESTS_PROGRAM_FIXTURE_H
#define SOMNIVO_TESTS_PROGRAM_FIXTURE_H

#include "expected_calls.h"
#include "expected_windows.h"
#include "fake_win32.h"
#include "power/power_broadcast.h"
#include "settings_test_support.h"
#include "test_directory.h"
#include "ui/resource.h"
#include "ui/tray_icon.h"
#include "ui/window_classes.h"

#include <functional>

// The control made as the table says, at 96 DPI, showing `text` (an edit
// box's command) or else the row's own.
inline void ExpectCreatedAs(HWND control, const ExpectedControl &row,
                            const std::string &text = "") {
    ASSERT_NE(control, nullptr) << row.what;
    const fake::Window &created = fake::Get(control);
    EXPECT_EQ(created.className, row.className) << row.what;
    EXPECT_EQ(created.extendedStyle, row.extendedStyle) << row.what;
    EXPECT_EQ(created.style, row.style) << row.what;
    EXPECT_EQ(RectOf(control), row.at[0]) << row.what;
    EXPECT_EQ(created.text, row.text ? row.text : text) << row.what;
    EXPECT_EQ(fake::Name(created.font), "DEFAULT_GUI_FONT") << row.what;
    EXPECT_EQ(fake::Name(created.instance), "module") << row.what;
}

// The About window the settings window's About command opened; null, and a
// failure, if none did.
inline HWND OpenAbout(HWND settingsWindow) {
    size_t before = fake::WindowsOfClass(ABOUT_WINDOW_CLASS).size();
    MainWndProc(settingsWindow, WM_SYSCOMMAND, IDM_ABOUT, 0);
    std::vector<HWND> after = fake::WindowsOfClass(ABOUT_WINDOW_CLASS);
    if (after.size() != before + 1) {
        ADD_FAILURE() << "the About command opened no window";
        return nullptr;
    }
    return after.back();
}

class ProgramTest : public InFreshDirectory {
  protected:
    void SetUp() override {
        InFreshDirectory::SetUp();
        ResetProgram();
    }

    // A new start of the program: no file, no windows, nothing injected.
    void ResetProgram() {
        fake::Reset();
        wholeRun_ = false;
        std::filesystem::remove("suspend.ini");
        SetSettings({"", "", false});
        suspendHandled = false;
    }

    // Runs WinMain; `whileRunning` gets the settings window the first time the
    // program's own loop finds its queue empty, after which the window is sent
    // WM_CLOSE unless `close` is false. The record holds the whole run from
    // WinMain on; the next check of the calls starts at the test's own
    // actions, or at the start after RecordWholeRun. The test fails when the
    // loop never got there with a live settings window: a program that ended
    // early must not pass for one whose window was tested.
    int RunProgram(std::function<void(HWND)> whileRunning = nullptr, bool close = true,
                   int showState = SW_SHOWNORMAL) {
        bool acted = false;
        fake::WhenIdle([&] {
            if (acted)
                return;
            acted = true;
            std::vector<HWND> windows = fake::WindowsOfClass(SETTINGS_WINDOW_CLASS);
            ASSERT_EQ(windows.size(), 1u) << "the loop idles without a live settings window";
            if (!wholeRun_)
                fake::TakeCalls();
            if (whileRunning)
                whileRunning(windows[0]);
            if (close && !fake::Get(windows[0]).destroyed)
                fake::Post(windows[0], WM_CLOSE);
        });
        int exitCode = StartProgram(showState);
        EXPECT_TRUE(acted) << "the program's loop never idled: its window was never there to test";
        return exitCode;
    }

    // Runs WinMain where start-up must fail before the loop: the test fails
    // if the loop ever runs.
    int RunFailingStartup() {
        fake::WhenIdle([] { ADD_FAILURE() << "the program reached its loop"; });
        return StartProgram(SW_SHOWNORMAL);
    }

    // The next check of the calls after RunProgram starts with WinMain, not
    // at the test's own actions.
    void RecordWholeRun() { wholeRun_ = true; }

    HINSTANCE module = nullptr;

  private:
    bool wholeRun_ = false;

    int StartProgram(int showState) {
        module = GetModuleHandleA(nullptr);
        return WinMain(module, nullptr, const_cast<LPSTR>("ignored arguments"), showState);
    }
};

#endif
