/*
 * Measures what the program draws at the run's display scale: the screen DPI, 96-DPI figures
 * scaled to it, and text widths in the stock font or in a copy of it rescaled for another DPI.
 * ExpectScaled lets text-fitted controls grow wider above 96 DPI, but not past their parent's
 * client area.
 */
#include "display_scale.h"

namespace e2e {

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int AtScreenDpi(int figure) {
    // At 144 DPI a figure of 270 becomes 270 * 144 / 96 = 405.
    return MulDiv(figure, ScreenDpi(), 96);
}

namespace {

int TextWidthIn(HGDIOBJ font, const std::string &text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

} // namespace

int StockFontTextWidth(const std::string &text) {
    return TextWidthIn(GetStockObject(DEFAULT_GUI_FONT), text);
}

int TextWidthAtDpi(const std::string &text, int dpi) {
    LOGFONTA look;
    if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof look, &look))
        return 0;
    // The stock font's height is taken as made for the screen's DPI, so it is scaled by dpi over
    // that.
    look.lfHeight = MulDiv(look.lfHeight, dpi, ScreenDpi());
    HFONT font = CreateFontIndirectA(&look);
    int width = TextWidthIn(font, text);
    DeleteObject(font);
    return width;
}

void ExpectScaled(const Placement &seen, const Placement &at96, bool widensToText, HWND parent) {
    const Placement scaled = {AtScreenDpi(at96.x), AtScreenDpi(at96.y), AtScreenDpi(at96.width),
                              AtScreenDpi(at96.height)};
    if (!widensToText || ScreenDpi() <= 96) {
        EXPECT_EQ(seen, scaled);
        return;
    }
    EXPECT_EQ(seen.x, scaled.x);
    EXPECT_EQ(seen.y, scaled.y);
    EXPECT_EQ(seen.height, scaled.height);
    EXPECT_GE(seen.width, scaled.width);
    RECT client = {0, 0, 0, 0};
    GetClientRect(parent, &client);
    if (seen.width > scaled.width) {
        EXPECT_LE(seen.x + seen.width, client.right) << "widened past the client area";
    }
}

} // namespace e2e
