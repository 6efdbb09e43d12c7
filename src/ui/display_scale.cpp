#include "ui/display_scale.h"

#include "platform/system_dlls.h"

#include <shellscalingapi.h>

namespace {

typedef UINT(WINAPI *DpiForWindowFunction)(HWND window);
typedef HRESULT(WINAPI *DpiForMonitorFunction)(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT *dpiX,
                                               UINT *dpiY);

// Where a window keeps the font it was given for its DPI.
const char FONT_PROPERTY[] = "Somnivo.Font";

// Windows 8.1 and 10 before 1607 scale each monitor by itself but have no
// GetDpiForWindow: there the DPI of the window's monitor tells it, from
// shcore.dll, which is no KnownDLL. Before 8.1 there is no such function, and
// every monitor has the system's DPI. 0 when it cannot be had.
UINT MonitorDpi(HWND window) {
    HMODULE shcore = LoadSystem32Dll("shcore.dll");
    DpiForMonitorFunction dpiForMonitor =
        DllFunction<DpiForMonitorFunction>(shcore, "GetDpiForMonitor");
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (dpiForMonitor && dpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                       MDT_EFFECTIVE_DPI, &dpiX, &dpiY) != S_OK)
        dpiY = 0;
    if (shcore)
        FreeLibrary(shcore);
    return dpiY;
}

} // namespace

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : BASE_DPI;
}

// GetDpiForWindow came with Windows 10 1607: looked up, so the program still
// starts on older systems.
int WindowDpi(HWND window) {
    DpiForWindowFunction dpiForWindow =
        SystemFunction<DpiForWindowFunction>("user32.dll", "GetDpiForWindow");
    UINT dpi = dpiForWindow ? dpiForWindow(window) : MonitorDpi(window);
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
