#include "ui/window_placement.h"

#include "platform/system_dlls.h"

#include <string.h>

namespace {

typedef BOOL(WINAPI *AdjustForDpiFunction)(RECT *rect, DWORD style, BOOL menu, DWORD extendedStyle,
                                           UINT dpi);

// A placement is in workspace coordinates, which start at the top left of
// the monitor's work area: taken as screen coordinates, a window would creep
// under a taskbar at the top or the left.
RECT InWorkspace(const RECT &onScreen) {
    MONITORINFO monitor;
    memset(&monitor, 0, sizeof monitor);
    monitor.cbSize = sizeof monitor;
    RECT placed = onScreen;
    if (!GetMonitorInfoA(MonitorFromRect(&onScreen, MONITOR_DEFAULTTONEAREST), &monitor))
        return placed;
    const long right = monitor.rcWork.left - monitor.rcMonitor.left;
    const long down = monitor.rcWork.top - monitor.rcMonitor.top;
    placed.left -= right;
    placed.right -= right;
    placed.top -= down;
    placed.bottom -= down;
    return placed;
}

// The frame's share of the window's width at dpi. Frames follow each
// monitor's DPI since Windows 10 1607 (for the awareness the manifest asks
// for, since 1703), the function that tells it with them; before, they keep
// the system's.
int FrameWidth(HWND window, int dpi) {
    RECT frame = {0, 0, 0, 0};
    DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    DWORD extendedStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    AdjustForDpiFunction adjustForDpi =
        SystemFunction<AdjustForDpiFunction>("user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi)
        adjustForDpi(&frame, style, FALSE, extendedStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    return frame.right - frame.left;
}

// SetWindowPos would move only the small stand-in of a minimized window, and
// it would come back at its old size. Its client area, 0 by 0 meanwhile, is
// worked out from the frame.
int PlaceMinimized(HWND window, const RECT &rect, int dpi) {
    WINDOWPLACEMENT placement;
    memset(&placement, 0, sizeof placement);
    placement.length = sizeof placement;
    if (GetWindowPlacement(window, &placement)) {
        placement.rcNormalPosition = InWorkspace(rect);
        // Any other show command shows a window hidden in the tray.
        placement.showCmd = IsWindowVisible(window) ? SW_SHOWMINNOACTIVE : SW_HIDE;
        SetWindowPlacement(window, &placement);
    }
    return rect.right - rect.left - FrameWidth(window, dpi);
}

int PlaceShownOrHidden(HWND window, const RECT &rect) {
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return ClientWidth(window);
}

} // namespace

int ClientWidth(HWND window) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    return client.right - client.left;
}

int PlaceWindow(HWND window, const RECT &rect, int dpi) {
    return IsIconic(window) ? PlaceMinimized(window, rect, dpi) : PlaceShownOrHidden(window, rect);
}
