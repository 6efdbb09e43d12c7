// The windows at the display scale of the run: above 100 % every label and
// the check box hold their whole text.
#include "display_scale.h"
#include "somnivo_driver.h"

namespace e2e {
namespace {

const WPARAM ABOUT_COMMAND = 0;

struct TextCase {
    bool about;
    int id;
    const char *text;
    bool checkBox;
};

const TextCase TEXTS[] = {
    {false, 104, "Path to what you want executed on Suspend:", false},
    {false, 105, "Path to what you want executed on Resume:", false},
    {false, 106, "Make this program minimized at startup", true},
    {true, 106, "Somnivo v1.5", false},
    {true, 107, "by the Somnivo developers", false},
    {true, 108, "Copyright (C) 2026 The Somnivo developers", false},
    {true, 109, "https://somnivo.example.org/", false},
};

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
    std::vector<HWND> abouts = TopLevelWindows(somnivo.Id(), "AboutWindow", "About Somnivo");
    ASSERT_EQ(abouts.size(), 1u);

    for (const TextCase &label : TEXTS) {
        SCOPED_TRACE(std::string(label.about ? "About window " : "settings window ") +
                     std::to_string(label.id));
        HWND control = GetDlgItem(label.about ? abouts[0] : somnivo.Window(), label.id);
        ASSERT_TRUE(control);
        EXPECT_EQ(TextOf(control), label.text);
        const int needed = StockFontTextWidth(label.text) +
                           (label.checkBox ? GetSystemMetrics(SM_CXMENUCHECK) : 0);
        EXPECT_GE(PlacementInParent(control).width, needed);
    }
}

} // namespace
} // namespace e2e
