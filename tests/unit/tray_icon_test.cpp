// Hiding to the notification area and coming back from it.
#include "case_name.h"
#include "program_fixture.h"

namespace {

// The expected record of the icon request, with cbSize at the version-1 size of NOTIFYICONDATAA;
// uFlags 7 is NIF_MESSAGE | NIF_ICON | NIF_TIP (1 + 2 + 4).
const std::string ADD_ICON =
    "Shell_NotifyIconA(NIM_ADD, cbSize=" + std::to_string(NOTIFYICONDATAA_V1_SIZE) +
    ", hWnd=myWindowClass, uID=1, uFlags=7, callback=0x8000, "
    "hIcon=icon#1, tip=\"Somnivo\")";
// Hiding begins: the icon goes in, the image it was made from goes, and the
// timer that hides the window starts.
const Calls HIDING_STARTS = {
    "LoadImageA(module, 104, 1, 16, 16, 0x0)",
    ADD_ICON,
    "DestroyIcon(icon#1)",
    "SetTimer(myWindowClass, 1234, 50, NULL)",
};
// The names of the functions whose calls the tray tests compare; calls to other functions are left
// out of those comparisons.
const Calls TRAY_CALLS = {"LoadImageA", "Shell_NotifyIconA", "DestroyIcon", "SetTimer",
                          "KillTimer",  "ShowWindow",        "SetFocus"};

class Tray : public ProgramTest {
  protected:
    static std::vector<fake::TrayIcon> Icons() { return fake::TrayIcons(); }
};

// A start with the minimize setting checks the box and adds exactly one icon with these fields. It
// also runs timer 1234 at 50 ms while the window is still visible. The timer message then hides
// the window and stops the timer.
TEST_F(Tray, AStartMinimizedChecksTheBoxAddsTheIconAndSetsTheTimer) {
    SetSettings({"", "", true});
    RunProgram([](HWND window) {
        EXPECT_EQ(fake::CheckState(window, IDC_MINIMIZE_CHECK), static_cast<WPARAM>(BST_CHECKED));
        ASSERT_EQ(fake::TrayIcons().size(), 1u);
        const fake::TrayIcon icon = fake::TrayIcons()[0];
        EXPECT_EQ(icon.window, window);
        EXPECT_EQ(icon.id, 1u);
        EXPECT_EQ(icon.flags, 7u);
        EXPECT_EQ(icon.callbackMessage, 0x8000u);
        EXPECT_EQ(icon.image, "icon 104 16x16");
        EXPECT_EQ(icon.tip, "Somnivo");
        EXPECT_EQ(fake::Timers(window), (std::map<UINT_PTR, UINT>{{1234, 50}}));
        // The shell holds its own copy of the image; ours is gone.
        EXPECT_EQ(fake::LiveLoadedIcons(), 0);
        EXPECT_TRUE(fake::Get(window).visible) << "shown until the timer";

        MainWndProc(window, WM_TIMER, HIDE_TIMER_ID, 0);
        EXPECT_FALSE(fake::Get(window).visible);
        EXPECT_TRUE(fake::Timers(window).empty());
    });
    // After the callback, the tray calls left are those of the hide and then the removal of the
    // icon as the program ends.
    EXPECT_TRUE(NextCallsAre(TRAY_CALLS, Join({HIDE, {RemoveIconCall()}})));
}

TEST_F(Tray, TheIconRequestIsFilledFieldByField) {
    SetSettings({"", "", true});
    RecordWholeRun();
    RunProgram();
    // Closed before the timer fired: the window is still shown.
    EXPECT_TRUE(NextCallsAre(
        TRAY_CALLS, Join({HIDING_STARTS, {"ShowWindow(myWindowClass, 1)", RemoveIconCall()}})));
}

// Minimizing adds the icon and sets the timer, and a timer message with any id, 7 here rather than
// HIDE_TIMER_ID, completes the hide.
TEST_F(Tray, MinimizingStartsHidingAndAnyTimerFinishesIt) {
    RunProgram([](HWND window) {
        EXPECT_TRUE(fake::TrayIcons().empty());
        fake::Minimize(window);
        EXPECT_EQ(fake::TrayIcons().size(), 1u);
        EXPECT_EQ(fake::Timers(window), (std::map<UINT_PTR, UINT>{{1234, 50}}));
        EXPECT_TRUE(NextCallsAre({"DefWindowProcA"}, NOTHING));
        MainWndProc(window, WM_TIMER, 7, 0);
        EXPECT_FALSE(fake::Get(window).visible);
        EXPECT_TRUE(fake::Get(window).iconic) << "hidden in its minimized state";
        EXPECT_TRUE(fake::Timers(window).empty());
    });
}

// A WM_GETMINMAXINFO sent while the window is shown returns 0 and neither adds an icon nor sets a
// timer.
TEST_F(Tray, SizeLimitsOfAShownWindowChangeNothing) {
    RunProgram([](HWND window) {
        MINMAXINFO limits = {};
        EXPECT_EQ(MainWndProc(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
        EXPECT_TRUE(fake::TrayIcons().empty());
        EXPECT_TRUE(fake::Timers(window).empty());
        EXPECT_TRUE(NextCallsAre({"DefWindowProcA", "Shell_NotifyIconA", "SetTimer"}, NOTHING));
    });
}

// A WM_GETMINMAXINFO with a null lParam on the minimized window starts hiding a second time. The
// timer is set again, so two identical SetTimer lines appear, but the icon count stays at 1. The
// image loaded for the icon is destroyed each time.
TEST_F(Tray, MinimizingTwiceKeepsOneIconAndRestartsTheTimer) {
    RunProgram([](HWND window) {
        fake::Minimize(window);
        MainWndProc(window, WM_GETMINMAXINFO, 0, 0);
        EXPECT_EQ(fake::TrayIcons().size(), 1u);
        EXPECT_TRUE(NextCallsAre({"SetTimer"}, {"SetTimer(myWindowClass, 1234, 50, NULL)",
                                                "SetTimer(myWindowClass, 1234, 50, NULL)"}));
        EXPECT_EQ(fake::LiveLoadedIcons(), 0);
    });
}

struct MouseCase {
    const char *what;
    LPARAM mouseMessage;
    bool bringsBack;
};

// The whole lParam is compared, so 0x10000 | WM_LBUTTONDBLCLK, which is 0x10203, does not count as
// a double click even though its low word is 0x0203.
const MouseCase MOUSE_CASES[] = {
    {"mouse move", WM_MOUSEMOVE, false},
    {"left button down", WM_LBUTTONDOWN, false},
    {"left button up", WM_LBUTTONUP, false},
    {"right button up", WM_RBUTTONUP, false},
    {"double click", WM_LBUTTONDBLCLK, true},
    {"double click with high bits", 0x10000 | WM_LBUTTONDBLCLK, false},
};

void PrintTo(const MouseCase &mouse, std::ostream *out) {
    *out << mouse.what;
}

class TrayMouse : public Tray, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(TrayMouse, OnlyADoubleClickBringsTheWindowBack) {
    const MouseCase &mouse = GetParam();
    RunProgram([&](HWND window) {
        fake::Minimize(window);
        MainWndProc(window, WM_TIMER, HIDE_TIMER_ID, 0);
        // ASSERT stops the case if the hide did not go as expected, before the click is judged.
        ASSERT_TRUE(NextCallsAre(TRAY_CALLS, Join({HIDING_STARTS, HIDE})));
        // The icon's callback message carries the icon id in wParam and the mouse message in
        // lParam, as the shell sends it for a version-1 icon.
        EXPECT_EQ(MainWndProc(window, WM_TRAYICON, TRAY_ICON_UID, mouse.mouseMessage), 0);
        if (!mouse.bringsBack) {
            EXPECT_TRUE(NextCallsAre(TRAY_CALLS, NOTHING));
            EXPECT_FALSE(fake::Get(window).visible);
            return;
        }
        EXPECT_TRUE(NextCallsAre(TRAY_CALLS, BRING_BACK));
        EXPECT_TRUE(fake::Get(window).visible);
        EXPECT_FALSE(fake::Get(window).iconic);
        EXPECT_TRUE(fake::TrayIcons().empty());
    });
}

INSTANTIATE_TEST_SUITE_P(Clicks, TrayMouse, ::testing::ValuesIn(MOUSE_CASES), NamedByWhat());

// The icon added at a minimized start is still removed when the program ends, even though the
// window was never shown again.
TEST_F(Tray, ClosingWhileHiddenLeavesNoIconBehind) {
    SetSettings({"", "", true});
    RunProgram([](HWND window) {
        MainWndProc(window, WM_TIMER, HIDE_TIMER_ID, 0);
        EXPECT_EQ(fake::TrayIcons().size(), 1u);
    });
    EXPECT_TRUE(fake::TrayIcons().empty());
}

// The shell broadcasts the registered "TaskbarCreated" message after it restarts. A shown window
// has no icon to add back, makes no Shell_NotifyIconA call and does not pass the message to
// DefWindowProcA.
TEST_F(Tray, ARestartedTaskbarGivesAShownWindowNoIcon) {
    RunProgram([](HWND window) {
        UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
        EXPECT_EQ(MainWndProc(window, taskbarCreated, 0, 0), 0);
        EXPECT_TRUE(fake::TrayIcons().empty()) << "a shown window has no icon";
        EXPECT_TRUE(NextCallsAre({"DefWindowProcA", "Shell_NotifyIconA"}, NOTHING));
    });
}

struct TaskbarRestartCase {
    const char *what;
    bool hidingEnded; // false: minimized, the hide timer still to come
};

// The two states in which the window relies on its icon: hidden after the timer, and minimized
// with the timer still pending.
const TaskbarRestartCase TASKBAR_RESTART_CASES[] = {
    {"hidden window", true},
    {"minimized window not yet hidden", false},
};

void PrintTo(const TaskbarRestartCase &restart, std::ostream *out) {
    *out << restart.what;
}

class TrayTaskbarRestart : public Tray, public ::testing::WithParamInterface<TaskbarRestartCase> {};

// Without its icon, a window on its way to the tray could never be shown again.
TEST_P(TrayTaskbarRestart, GivesTheWindowItsIconBack) {
    const TaskbarRestartCase &restart = GetParam();
    RunProgram([&](HWND window) {
        fake::Minimize(window);
        if (restart.hidingEnded)
            MainWndProc(window, WM_TIMER, HIDE_TIMER_ID, 0);
        RemoveTrayIcon(window, TRAY_ICON_UID); // what a restart of the shell does to it
        UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
        EXPECT_EQ(MainWndProc(window, taskbarCreated, 0, 0), 0);
        ASSERT_EQ(fake::TrayIcons().size(), 1u);
        EXPECT_EQ(fake::TrayIcons()[0].window, window);
        EXPECT_EQ(fake::TrayIcons()[0].tip, "Somnivo");
        // Adding the icon back does not change visibility: the window stays visible only in the
        // case where the timer had not yet fired.
        EXPECT_EQ(fake::Get(window).visible, !restart.hidingEnded);
    });
}

INSTANTIATE_TEST_SUITE_P(States, TrayTaskbarRestart, ::testing::ValuesIn(TASKBAR_RESTART_CASES),
                         NamedByWhat());

// When SetTimer fails, the window stays shown with its icon, and a double click on the icon still
// removes it.
TEST_F(Tray, WithoutATimerTheWindowStaysShownAndTheIconStillBringsItBack) {
    fake::FailSetTimer();
    SetSettings({"", "", true});
    RunProgram([](HWND window) {
        EXPECT_TRUE(fake::Get(window).visible);
        EXPECT_EQ(fake::TrayIcons().size(), 1u);
        MainWndProc(window, WM_TRAYICON, TRAY_ICON_UID, WM_LBUTTONDBLCLK);
        EXPECT_TRUE(fake::TrayIcons().empty());
        EXPECT_TRUE(fake::Get(window).visible);
    });
}

// When the shell refuses the icon, the timer still hides the window and no loaded icon image is
// left behind.
TEST_F(Tray, WithoutANotificationAreaTheWindowStillHides) {
    fake::ShellRefusesIcons();
    SetSettings({"", "", true});
    RunProgram([](HWND window) {
        MainWndProc(window, WM_TIMER, HIDE_TIMER_ID, 0);
        EXPECT_FALSE(fake::Get(window).visible);
        EXPECT_EQ(fake::LiveLoadedIcons(), 0);
    });
}

} // namespace
