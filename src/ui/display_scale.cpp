#include "ui/display_scale.h"

#include "platform/system_dlls.h"

namespace {

typedef UINT(WINAPI *DpiForWindowFunction)(HWND window);

// Where a window keeps the font it was given for its DPI.
const char FONT_PROPERTY[] = "Somnivo.Font";

// Came with Windows 10 1607: looked up, so the program still starts on
// older systems, which scale every monitor alike.
DpiForWindowFunction DpiForWindow() {
    return DllFunction<DpiForWindowFunction>(GetModuleHandleA("user32.dll"), "GetDpiForWindow");
}

} // namespace

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : BASE_DPI;
}

int WindowDpi(HWND window) {
    DpiForWindowFunction dpiForWindow = DpiForWindow();
    UINT dpi = dpiForWindow ? dpiForWindow(window) : 0;
    return dpi ? static_cast<int>(dpi) : SystemDpi();
}

int Scaled(int figure, int dpi) {
    return MulDiv(figure, dpi, BASE_DPI);
}

HFONT UseFontForDpi(HWND window, int dpi, HFONT *replaced) {
    *replaced = static_cast<HFONT>(RemovePropA(window, FONT_PROPERTY));
    HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int systemDpi = SystemDpi();
    LOGFONTA look;
    if (dpi == systemDpi || !GetObjectA(stock, sizeof look, &look))
        return stock;
    look.lfHeight = MulDiv(look.lfHeight, dpi, systemDpi);
    HFONT sized = CreateFontIndirectA(&look);
    if (!sized)
        return stock;
    SetPropA(window, FONT_PROPERTY, sized);
    return sized;
}

void DeleteWindowFont(HWND window) {
    HGDIOBJ font = RemovePropA(window, FONT_PROPERTY);
    if (font)
        DeleteObject(font);
}
