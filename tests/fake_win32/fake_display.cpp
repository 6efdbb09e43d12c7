// The display scale's part of the fake: the system's DPI and each window's,
// the screen's device context that tells the first, user32's and shcore's
// functions that tell the second, the monitors, the frames drawn at each
// DPI, and the arithmetic that scales by them.
#include "fake_state.h"

#include <shellscalingapi.h>

#include <stdlib.h>

namespace fake {

// Stored as the DPI that the screen's device context reports through GetDeviceCaps, and the one
// that AdjustWindowRectEx, MonitorFromRect and FrameDpi fall back to.
void SetSystemDpi(int dpi) {
    state().systemDpi = dpi;
}

// Zero means new top-level windows follow the system DPI; any other value puts them on a monitor
// of that DPI instead (see DpiOfNewWindow).
void SetMonitorDpi(int dpi) {
    state().monitorDpi = dpi;
}

// FrameDpi then measures frames at the system DPI rather than each window's own; RunOn sets the
// same flag, so whichever runs last wins.
void WithoutGetDpiForWindow() {
    state().dpiForWindowMissing = true;
}

// Contexts from GetDC that no ReleaseDC has given back yet; zero once the program has released
// each one it took.
int HeldDeviceContexts() {
    return static_cast<int>(state().heldContexts.size());
}

// A child copies its parent's DPI, so the parent must be a known window; a top-level window takes
// the monitor's DPI when one is set, else the system's.
int DpiOfNewWindow(HWND parent, bool child) {
    if (child)
        return Get(parent).dpi;
    return state().monitorDpi ? state().monitorDpi : state().systemDpi;
}

// Integer division truncates: 96 DPI gives frame 3 and caption 19, so {-3, -22, 3, 3}; 144 DPI
// gives 4 (from 4.5) and 28 (from 28.5). Children get no frame at all.
RECT FrameAround(DWORD style, int dpi) {
    if (style & WS_CHILD)
        return {0, 0, 0, 0};
    const int frame = 3 * dpi / 96;
    const int caption = 19 * dpi / 96;
    return {-frame, -frame - caption, frame, frame};
}

int FrameDpi(const Window &window) {
    return state().dpiForWindowMissing ? state().systemDpi : window.dpi;
}

// Only the window and its direct children take the new DPI. The message carries the DPI in both
// halves of wParam, and lParam points at a local copy, so a handler that edits the rectangle
// leaves the caller's untouched.
void MoveToMonitor(HWND window, int dpi, const RECT &suggested) {
    for (auto &entry : state().windows)
        if (entry.first == window || entry.second.parent == window)
            entry.second.dpi = dpi;
    RECT rect = suggested;
    Deliver(window, WM_DPICHANGED, static_cast<WPARAM>(dpi) << 16 | static_cast<WPARAM>(dpi),
            reinterpret_cast<LPARAM>(&rect));
}

} // namespace fake

using namespace fake;

int MulDiv(int number, int numerator, int denominator) {
    Record("MulDiv", number, numerator, denominator);
    if (denominator == 0)
        return -1;
    // Rounded to the nearest, a half away from zero.
    long long product = static_cast<long long>(number) * numerator;
    long long quotient = (llabs(product) + llabs(denominator) / 2) / llabs(denominator);
    return static_cast<int>((product < 0) != (denominator < 0) ? -quotient : quotient);
}

HDC GetDC(HWND window) {
    Record("GetDC", window);
    // Every call makes a new handle named after the window, or "screen" for null, and keeps it
    // held until ReleaseDC.
    HDC context = reinterpret_cast<HDC>(
        NewHandle(OwnedName(HandleKind::DeviceContext, window ? Name(window) : "screen")));
    state().heldContexts.insert(context);
    return context;
}

int ReleaseDC(HWND window, HDC context) {
    Record("ReleaseDC", window, context);
    // 0 for a context not held, so a second release of the same context shows in the result.
    return state().heldContexts.erase(context) ? 1 : 0;
}

int GetDeviceCaps(HDC context, int index) {
    Record("GetDeviceCaps", context, Named(index, {{LOGPIXELSY, "LOGPIXELSY"}}));
    // Only LOGPIXELSY is answered, whatever the context; any other index reads 0.
    return index == LOGPIXELSY ? state().systemDpi : 0;
}

UINT GetDpiForWindow(HWND window) {
    Record("GetDpiForWindow", window);
    const Window *found = FindWindow(window);
    // 0 for an unknown or destroyed window.
    return found && !found->destroyed ? static_cast<UINT>(found->dpi) : 0;
}

namespace {

// One monitor for each DPI, named by it.
HMONITOR MonitorAt(int dpi) {
    // SharedHandle gives the same handle for the same name, so two windows at one DPI share a
    // monitor; the map lets GetMonitorInfoA and GetDpiForMonitor know it.
    HMONITOR monitor =
        static_cast<HMONITOR>(SharedHandle("monitor(" + std::to_string(dpi) + " DPI)"));
    state().monitorDpis[monitor] = dpi;
    return monitor;
}

BOOL Adjusted(RECT *rect, DWORD style, int dpi) {
    const RECT frame = FrameAround(style, dpi);
    rect->left += frame.left;
    rect->top += frame.top;
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    return TRUE;
}

} // namespace

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    Record("MonitorFromWindow", window,
           Named(flags, {{MONITOR_DEFAULTTONEAREST, "MONITOR_DEFAULTTONEAREST"}}));
    const Window *found = FindWindow(window);
    // An unknown window falls back to the system DPI's monitor; the flags are only recorded.
    return MonitorAt(found ? found->dpi : state().systemDpi);
}

HMONITOR MonitorFromRect(const RECT *rect, DWORD flags) {
    Record("MonitorFromRect", *rect,
           Named(flags, {{MONITOR_DEFAULTTONEAREST, "MONITOR_DEFAULTTONEAREST"}}));
    // The rectangle is only recorded: every rectangle lands on the system DPI's monitor.
    return MonitorAt(state().systemDpi);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO *info) {
    Record("GetMonitorInfoA", monitor);
    // Only handles from MonitorAt are known, and cbSize must be exactly MONITORINFO's; every
    // monitor covers the whole screen.
    if (!state().monitorDpis.count(monitor) || info->cbSize != sizeof *info)
        return FALSE;
    info->rcMonitor = {0, 0, state().screenWidth, state().screenHeight};
    info->rcWork = WorkArea();
    info->dwFlags = 0;
    return TRUE;
}

HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT *dpiX, UINT *dpiY) {
    Record("GetDpiForMonitor", monitor, Named(type, {{MDT_EFFECTIVE_DPI, "MDT_EFFECTIVE_DPI"}}));
    auto found = state().monitorDpis.find(monitor);
    // Only the effective DPI is answered; any other type or unknown monitor gives E_INVALIDARG and
    // leaves the outputs untouched.
    if (found == state().monitorDpis.end() || type != MDT_EFFECTIVE_DPI)
        return E_INVALIDARG;
    *dpiX = *dpiY = static_cast<UINT>(found->second);
    return S_OK;
}

BOOL AdjustWindowRectEx(RECT *rect, DWORD style, BOOL menu, DWORD extendedStyle) {
    Record("AdjustWindowRectEx", Hex(style), menu, Hex(extendedStyle));
    // Measured at the system DPI; the menu flag and extended style are recorded but change
    // nothing.
    return Adjusted(rect, style, state().systemDpi);
}

BOOL AdjustWindowRectExForDpi(RECT *rect, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi) {
    Record("AdjustWindowRectExForDpi", Hex(style), menu, Hex(extendedStyle), dpi);
    return Adjusted(rect, style, static_cast<int>(dpi));
}
