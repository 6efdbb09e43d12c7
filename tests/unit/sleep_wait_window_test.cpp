// somnivo-sleep's waiting window: what it shows, the seconds it counts, its
// Cancel, and its layout at the DPI of its monitor.
#include "sleep/wait_window.h"

#include "case_name.h"
#include "fake_win32.h"
#include "ui/resource.h"
#include "ui/window_classes.h"
#include "window_rect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Read as x, y, width and height. The move below to {362, 342, 662, 457} gives the 96 layout's 300
// by 115.
struct LaidOutAt {
    Rect window, text, elapsed, cancel;
};

// On a 1024x768 screen, by its middle.
const LaidOutAt AT_96 = {
    {362, 342, 300, 115}, {10, 12, 270, 16}, {10, 32, 270, 16}, {107, 56, 75, 23}};
// Each value is the 96 one times 144/96 = 1.5, with halves rounded up (75 → 113, 23 → 35, 115 →
// 173). The window is then centred across again: (1024 − 450) / 2 = 287.
const LaidOutAt AT_144 = {
    {287, 321, 450, 173}, {15, 18, 405, 24}, {15, 48, 405, 24}, {161, 84, 113, 35}};

// Each test starts from a fresh fake with the wait class registered on WaitWindowProc.
class SleepWaitWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::Reset();
        HINSTANCE module = GetModuleHandleA(nullptr);
        WNDCLASSEXA waitClass =
            WindowClass(module, SLEEP_WAIT_WINDOW_CLASS, WaitWindowProc, nullptr);
        ASSERT_TRUE(RegisterClassExA(&waitClass));
    }

    // Creates the window on a screen given as 1024x768.
    HWND Open() { return CreateWaitWindow(GetModuleHandleA(nullptr), 1024, 768); }

    // "DEFAULT_GUI_FONT" means the stock font is in use. "font#N" means the Nth font created in
    // the run, shared by all three controls.
    static void ExpectLaidOut(HWND window, const LaidOutAt &at, const char *font) {
        EXPECT_EQ(RectOf(window), at.window);
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_SLEEP_WAIT_TEXT)), at.text);
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_SLEEP_ELAPSED)), at.elapsed);
        EXPECT_EQ(RectOf(GetDlgItem(window, IDCANCEL)), at.cancel);
        for (int id : {IDC_SLEEP_WAIT_TEXT, IDC_SLEEP_ELAPSED, IDCANCEL})
            EXPECT_EQ(fake::Name(fake::Get(GetDlgItem(window, id)).font), font) << id;
    }
};

TEST_F(SleepWaitWindow, ShowsWhatRunsTheSecondsGoneAndCancel) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fake::Get(window).text, "Somnivo");
    // Always on top, with a caption and system menu but no sizing border.
    EXPECT_EQ(fake::Get(window).extendedStyle, WS_EX_TOPMOST);
    EXPECT_EQ(fake::Get(window).style, WS_CAPTION | WS_SYSMENU);
    ExpectLaidOut(window, AT_96, "DEFAULT_GUI_FONT");
    EXPECT_EQ(fake::ControlText(window, IDC_SLEEP_WAIT_TEXT),
              "Running the suspend command before sleep\xE2\x80\xA6");
    EXPECT_EQ(fake::ControlText(window, IDC_SLEEP_ELAPSED), "0 s");
    EXPECT_EQ(fake::ControlText(window, IDCANCEL), "Cancel");
    // One timer, firing every 1000 ms.
    EXPECT_EQ(fake::Timers(window), (std::map<UINT_PTR, UINT>{{ELAPSED_TIMER_ID, 1000}}));

    // Whole seconds since the window was made, whenever the timer fires.
    fake::AdvanceTickCount(2999);
    fake::Deliver(window, WM_TIMER, ELAPSED_TIMER_ID);
    EXPECT_EQ(fake::ControlText(window, IDC_SLEEP_ELAPSED), "2 s");
    // 2999 + 72001 = 75000 ms in all, exactly 75 s.
    fake::AdvanceTickCount(72001);
    fake::Deliver(window, WM_TIMER, ELAPSED_TIMER_ID);
    EXPECT_EQ(fake::ControlText(window, IDC_SLEEP_ELAPSED), "75 s");
    // Counting never cancels the wait.
    EXPECT_FALSE(WaitCancelled());
}

// One message sent to the window, and whether it must cancel the wait.
struct CancelCase {
    const char *what;
    UINT message;
    WPARAM wParam;
    bool cancels;
};

void PrintTo(const CancelCase &cancel, std::ostream *out) {
    *out << cancel.what;
}

// The notification code in the high word does not matter, and IDOK is not a cancel.
const CancelCase CANCEL_CASES[] = {
    {"Cancel clicked", WM_COMMAND, IDCANCEL, true},
    {"Cancel pressed with its notification code", WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), true},
    {"close box", WM_CLOSE, 0, true},
    {"other command", WM_COMMAND, IDOK, false},
};

class SleepWaitWindowCancel : public SleepWaitWindow,
                              public ::testing::WithParamInterface<CancelCase> {};

// The window goes; the thread that asks finds the wait cancelled, and the
// window stays to hear from it.
TEST_P(SleepWaitWindowCancel, StopsTheWaitAndHidesTheWindow) {
    const CancelCase &cancel = GetParam();
    HWND window = Open();
    // Shown first, so the hiding done by a cancel can be seen.
    ShowWindow(window, SW_SHOW);

    // Every way answers 0.
    EXPECT_EQ(fake::Deliver(window, cancel.message, cancel.wParam), 0);

    EXPECT_EQ(WaitCancelled(), cancel.cancels);
    EXPECT_EQ(fake::Get(window).visible, !cancel.cancels);
    // The timer is killed exactly when the wait is cancelled.
    EXPECT_EQ(fake::Timers(window).empty(), cancel.cancels);
    EXPECT_FALSE(fake::Get(window).destroyed);
}

INSTANTIATE_TEST_SUITE_P(Ways, SleepWaitWindowCancel, ::testing::ValuesIn(CANCEL_CASES),
                         NamedByWhat());

// At 144 DPI the controls use a created font. A move to 96 returns to the stock font and frees the
// created one, a move back creates a new one, and destroying the window frees it and leaves no
// device context held.
TEST_F(SleepWaitWindow, IsLaidOutAtItsMonitorsDpiAndFollowsAMove) {
    fake::SetMonitorDpi(144);
    HWND window = Open();
    ExpectLaidOut(window, AT_144, "font#1");

    // The suggested rectangle is given as left, top, right and bottom: 662 − 362 = 300 wide.
    fake::MoveToMonitor(window, 96, {362, 342, 662, 457});
    ExpectLaidOut(window, AT_96, "DEFAULT_GUI_FONT");
    EXPECT_TRUE(fake::LiveFonts().empty());

    fake::MoveToMonitor(window, 144, {287, 321, 737, 494});
    ExpectLaidOut(window, AT_144, "font#2");
    DestroyWindow(window);
    EXPECT_TRUE(fake::LiveFonts().empty());
    EXPECT_EQ(fake::HeldDeviceContexts(), 0);
}

} // namespace
