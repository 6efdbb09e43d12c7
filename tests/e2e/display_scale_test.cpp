// The windows at the display scale of the run: above 100 % every label and
// the check box hold their whole text.
#include "display_scale.h"
#include "expected_windows.h"
#include "somnivo_driver.h"

namespace e2e {
namespace {

const WPARAM ABOUT_COMMAND = 0;

class DisplayScale : public SomnivoTest {};

// Measured in the stock font of the same prefix, which the program's
// controls use: the text grows faster than the figures as the scale rises.
TEST_F(DisplayScale, EveryLabelHoldsItsWholeText) {
    if (ScreenDpi() <= 96)
        GTEST_SKIP() << "at 100 % the labels keep the widths drawn for Windows' own font, which "
                        "Wine's wider Tahoma overflows; this case runs at 150 %";
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    somnivo.Send(WM_SYSCOMMAND, ABOUT_COMMAND, 0);
    std::vector<HWND> abouts =
        TopLevelWindows(somnivo.Id(), ABOUT_WINDOW.className, ABOUT_WINDOW.title);
    ASSERT_EQ(abouts.size(), 1u);

    for (const ExpectedWindow *expected : {&SETTINGS_WINDOW, &ABOUT_WINDOW}) {
        HWND window = expected == &ABOUT_WINDOW ? abouts[0] : somnivo.Window();
        for (const ExpectedControl &label : expected->controls) {
            if (!label.widensToText)
                continue;
            SCOPED_TRACE(std::string(expected->title) + " " + std::to_string(label.id));
            HWND control = GetDlgItem(window, label.id);
            ASSERT_TRUE(control);
            EXPECT_EQ(TextOf(control), label.text);
            const int needed = StockFontTextWidth(label.text) +
                               (label.hasCheckMark ? GetSystemMetrics(SM_CXMENUCHECK) : 0);
            EXPECT_GE(PlacementInParent(control).width, needed);
        }
    }
}

} // namespace
} // namespace e2e
