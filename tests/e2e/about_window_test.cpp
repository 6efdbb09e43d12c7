// The About windows that the settings window's system menu opens.
#include "case_name.h"
#include "display_scale.h"
#include "expected_windows.h"
#include "somnivo_driver.h"

namespace e2e {
namespace {

const WPARAM ABOUT_COMMAND = 0;
const int OK_BUTTON = 110;
const UINT TRAY_ICON_ID = 1;

class AboutWindow : public SomnivoTest {
  protected:
    static std::vector<HWND> AboutWindows(const SomnivoProcess &somnivo) {
        return TopLevelWindows(somnivo.Id(), ABOUT_WINDOW.className, ABOUT_WINDOW.title);
    }
    // Two About commands, one after the other: the About windows then open.
    static std::vector<HWND> OpenTwoAboutWindows(const SomnivoProcess &somnivo) {
        somnivo.Send(WM_SYSCOMMAND, ABOUT_COMMAND, 0);
        somnivo.Send(WM_SYSCOMMAND, ABOUT_COMMAND, 0);
        return AboutWindows(somnivo);
    }
};

struct OpeningCase {
    const char *what;
    UINT message;
};

// The system menu's entry, and the same command from anywhere else.
const OpeningCase OPENING_CASES[] = {
    {"system menu", WM_SYSCOMMAND},
    {"command", WM_COMMAND},
};

void PrintTo(const OpeningCase &opening, std::ostream *out) {
    *out << opening.what;
}

class AboutOpening : public AboutWindow, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(AboutOpening, ShowsOneCentredWindowOwnedByTheSettings) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    ASSERT_TRUE(AboutWindows(somnivo).empty());

    somnivo.Send(GetParam().message, ABOUT_COMMAND, 0);

    std::vector<HWND> abouts = AboutWindows(somnivo);
    ASSERT_EQ(abouts.size(), 1u);
    HWND about = abouts.front();
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_EQ(GetWindow(about, GW_OWNER), somnivo.Window());
    ExpectPlacedAs(about, ABOUT_WINDOW);
    ExpectControlsAsIn(about, ABOUT_WINDOW);
    // The settings window stays as it was.
    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutOpening, ::testing::ValuesIn(OPENING_CASES), NamedByWhat());

TEST_F(AboutWindow, OkClosesOnlyItsOwnWindow) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    std::vector<HWND> abouts = OpenTwoAboutWindows(somnivo);
    ASSERT_EQ(abouts.size(), 2u);

    SendMessageA(GetDlgItem(abouts[0], OK_BUTTON), BM_CLICK, 0, 0);

    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(abouts[0]); }));
    EXPECT_TRUE(IsWindowVisible(abouts[1]));
    EXPECT_EQ(AboutWindows(somnivo), std::vector<HWND>{abouts[1]});
    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
    EXPECT_TRUE(somnivo.Running());
}

// The About windows go before the settings window's last steps, the saving
// and the removal of the icon; a file that cannot be written holds the
// program at the saving long enough to look.
TEST_F(AboutWindow, ClosingTheSettingsWindowClosesItsAboutWindows) {
    scratch_.MakeDirectory("suspend.ini");
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    std::vector<HWND> abouts = OpenTwoAboutWindows(somnivo);
    ASSERT_EQ(abouts.size(), 2u);
    PostMessageA(somnivo.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return TrayIconExists(somnivo.Window(), TRAY_ICON_ID); }));

    PostMessageA(somnivo.Window(), WM_CLOSE, 0, 0);

    std::vector<MessageBoxView> boxes = WaitForMessageBoxes(somnivo.Id());
    ASSERT_FALSE(boxes.empty());
    EXPECT_FALSE(IsWindow(abouts[0]));
    EXPECT_FALSE(IsWindow(abouts[1]));
    Dismiss(boxes.front());
    EXPECT_EQ(somnivo.WaitForExit(), 0u);
    EXPECT_FALSE(TrayIconExists(somnivo.Window(), TRAY_ICON_ID));
}

} // namespace
} // namespace e2e
