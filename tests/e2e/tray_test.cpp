// The notification-area icon that stands in for the hidden settings window,
// as the shell keeps it.
#include "case_name.h"
#include "display_scale.h"
#include "expected_windows.h"
#include "somnivo_driver.h"

namespace e2e {
namespace {

const UINT ICON_ID = 1;
const UINT ICON_CALLBACK = 0x8000;

class Tray : public SomnivoTest {
  protected:
    // The window hides a moment after the icon comes; longer than this and a
    // user would see it sitting there.
    static bool HidesInTime(const SomnivoProcess &somnivo) {
        return WaitUntil([&] { return !IsWindowVisible(somnivo.Window()); }, 2000);
    }
    static bool HasIcon(const SomnivoProcess &somnivo) {
        return TrayIconExists(somnivo.Window(), ICON_ID);
    }
};

struct StartCase {
    const char *what;
    const char *file;
    int showState;
};

// The program's own setting, and a shortcut whose "Run" says minimized.
const StartCase START_CASES[] = {
    {"setting", "Minimize=YES\r\n", -1},
    {"shortcut", "Minimize=NO\r\n", SW_SHOWMINNOACTIVE},
};

void PrintTo(const StartCase &start, std::ostream *out) {
    *out << start.what;
}

class StartingMinimized : public Tray, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartingMinimized, HidesTheWindowBehindAnIcon) {
    scratch_.WriteFile("suspend.ini", GetParam().file);
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_, "", GetParam().showState));

    EXPECT_TRUE(HidesInTime(somnivo));
    EXPECT_TRUE(HasIcon(somnivo));
    EXPECT_TRUE(somnivo.Running());
}

INSTANTIATE_TEST_SUITE_P(Ways, StartingMinimized, ::testing::ValuesIn(START_CASES), NamedByWhat());

struct MinimizeCase {
    const char *what;
    void (*minimize)(HWND window);
};

// From the window's minimize box, and from any program that minimizes it.
const MinimizeCase MINIMIZE_CASES[] = {
    {"minimize box", [](HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
    {"ShowWindow", [](HWND window) { ShowWindow(window, SW_MINIMIZE); }},
};

void PrintTo(const MinimizeCase &minimizeCase, std::ostream *out) {
    *out << minimizeCase.what;
}

class Minimizing : public Tray, public ::testing::WithParamInterface<MinimizeCase> {};

TEST_P(Minimizing, HidesTheWindowBehindAnIcon) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    ASSERT_TRUE(IsWindowVisible(somnivo.Window()));
    EXPECT_FALSE(HasIcon(somnivo));

    GetParam().minimize(somnivo.Window());

    EXPECT_TRUE(HidesInTime(somnivo));
    EXPECT_TRUE(HasIcon(somnivo));
}

INSTANTIATE_TEST_SUITE_P(Ways, Minimizing, ::testing::ValuesIn(MINIMIZE_CASES), NamedByWhat());

struct HiddenCase {
    const char *what;
    const char *file;
    bool minimizeAfterStart;
};

const HiddenCase HIDDEN_CASES[] = {
    {"started minimized", "Minimize=YES\r\n", false},
    {"minimized later", "Minimize=NO\r\n", true},
};

void PrintTo(const HiddenCase &hidden, std::ostream *out) {
    *out << hidden.what;
}

class InTheTray : public Tray, public ::testing::WithParamInterface<HiddenCase> {
  protected:
    void StartHidden(SomnivoProcess &somnivo) {
        scratch_.WriteFile("suspend.ini", GetParam().file);
        ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
        if (GetParam().minimizeAfterStart) {
            PostMessageA(somnivo.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        } else {
            // The icon is added while the window is made, by a message to
            // the shell's process, and under load the start can count as
            // ready before WinMain has shown the window (seen when the shell
            // was slow). The window shows for the hide delay and then goes:
            // seen shown first, a window not yet shown is not taken for one
            // already hidden with its hide timer still to come.
            WaitUntil([&] { return IsWindowVisible(somnivo.Window()); }, 2000);
        }
        ASSERT_TRUE(HidesInTime(somnivo));
        ASSERT_TRUE(HasIcon(somnivo));
    }
};

TEST_P(InTheTray, DoubleClickOnTheIconBringsTheWindowBack) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(StartHidden(somnivo));

    somnivo.Send(ICON_CALLBACK, ICON_ID, WM_LBUTTONDBLCLK);

    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
    EXPECT_FALSE(IsIconic(somnivo.Window()));
    EXPECT_FALSE(HasIcon(somnivo));
    // Past the hide delay, the window stays where it was.
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
    EXPECT_FALSE(IsIconic(somnivo.Window()));
    EXPECT_EQ(ScreenPlacement(somnivo.Window()), SETTINGS_WINDOW.OnScreen());
}

TEST_P(InTheTray, OtherMouseMessagesOfTheIconDoNothing) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(StartHidden(somnivo));

    const UINT others[] = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,
                           WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_RBUTTONDBLCLK,
                           WM_MBUTTONDOWN, WM_MBUTTONUP,   WM_MBUTTONDBLCLK};
    for (UINT mouse : others)
        somnivo.Send(ICON_CALLBACK, ICON_ID, mouse);
    Sleep(100);

    EXPECT_FALSE(IsWindowVisible(somnivo.Window()));
    EXPECT_TRUE(HasIcon(somnivo));
}

// The scale changed, or the laptop was docked to a monitor of another, while
// the window sat in the tray: Windows sends the hidden window WM_DPICHANGED.
// Wine never does; the test sends it as Windows would.
TEST_P(InTheTray, AChangeOfScaleWhileHiddenBringsTheWindowBackAtTheNewScale) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(StartHidden(somnivo));
    // To 150 %, or to 200 % in a run at 150 % already.
    const int dpi = ScreenDpi() == 144 ? 192 : 144;
    const Placement expected = {100, 50, MulDiv(SETTINGS_WINDOW.width, dpi, 96),
                                MulDiv(SETTINGS_WINDOW.height, dpi, 96)};
    const RECT suggested = {expected.x, expected.y, expected.x + expected.width,
                            expected.y + expected.height};

    EXPECT_EQ(somnivo.SendDpiChanged(dpi, suggested), 0);
    EXPECT_FALSE(IsWindowVisible(somnivo.Window()));
    EXPECT_TRUE(HasIcon(somnivo));

    somnivo.Send(ICON_CALLBACK, ICON_ID, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
    EXPECT_TRUE(WaitUntil([&] { return ScreenPlacement(somnivo.Window()) == expected; }, 2000))
        << ScreenPlacement(somnivo.Window()) << " where " << expected << " is due";
    RECT client = {0, 0, 0, 0};
    GetClientRect(somnivo.Window(), &client);
    for (const ExpectedControl &label : SETTINGS_WINDOW.controls) {
        if (!label.widensToText)
            continue;
        SCOPED_TRACE(label.text);
        EXPECT_EQ(somnivo.ControlText(label.id), label.text);
        const Placement at = PlacementInParent(somnivo.Control(label.id));
        const int mark =
            label.hasCheckMark ? MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpi, ScreenDpi()) : 0;
        EXPECT_GE(at.width, TextWidthAtDpi(label.text, dpi) + mark);
        EXPECT_LE(at.x + at.width, client.right) << "past the edge of the client area";
    }
}

// A restarted Explorer has lost every icon and says so to every window.
TEST_P(InTheTray, RestartedTaskbarGetsTheIconBack) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(StartHidden(somnivo));
    ASSERT_TRUE(DeleteTrayIcon(somnivo.Window(), ICON_ID));

    somnivo.Send(RegisterWindowMessageA("TaskbarCreated"), 0, 0);

    EXPECT_TRUE(HasIcon(somnivo));
    EXPECT_FALSE(IsWindowVisible(somnivo.Window()));
}

INSTANTIATE_TEST_SUITE_P(Hidden, InTheTray, ::testing::ValuesIn(HIDDEN_CASES), NamedByWhat());

TEST_F(Tray, RestartedTaskbarGetsNoIconForAShownWindow) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));

    somnivo.Send(RegisterWindowMessageA("TaskbarCreated"), 0, 0);

    EXPECT_FALSE(HasIcon(somnivo));
    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
}

} // namespace
} // namespace e2e
