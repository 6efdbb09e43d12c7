/*
 * Turns a layout's 96-DPI figures into a window rectangle and control places at a given DPI.
 * MoveToDpi places the window through PlaceWindow, swaps in a font for that DPI, and lays the
 * controls out at the client width the placement returns. OnDpiChanged and FitToOwnDpi both lead
 * there, and OnNcDestroy frees the window's font last.
 */
#include "ui/window_layout.h"

#include "ui/display_scale.h"
#include "ui/window_placement.h"

RECT PlacedOnScreen(const WindowLayout &layout, int screenWidth, int screenHeight, int dpi) {
    RECT rect;
    // The screen's middle less the scaled offsets gives the top left corner, and the scaled size
    // is added to it.
    rect.left = screenWidth / 2 - Scaled(layout.leftOfMiddle, dpi);
    rect.top = screenHeight / 2 - Scaled(layout.aboveMiddle, dpi);
    rect.right = rect.left + Scaled(layout.width, dpi);
    rect.bottom = rect.top + Scaled(layout.height, dpi);
    return rect;
}

ControlScale SystemScale(HWND window) {
    return {SystemDpi(), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), ClientWidth(window)};
}

void MoveToDpi(HWND window, const WindowLayout &layout, int dpi, const RECT &rect) {
    int clientWidth = PlaceWindow(window, rect, dpi);
    HFONT replaced = nullptr;
    ControlScale scale = {dpi, UseFontForDpi(window, dpi, &replaced), clientWidth};
    LayOutControls(window, layout.controls, layout.controlCount, scale);
    // The replaced font is deleted only after the controls are laid out with the new scale.
    if (replaced)
        DeleteObject(replaced);
    // What the window paints itself moves too.
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT OnDpiChanged(HWND window, const WindowLayout &layout, WPARAM dpis, LPARAM suggested) {
    // The high word of wParam is the new Y DPI, and lParam points at the rectangle the system
    // suggests.
    MoveToDpi(window, layout, HIWORD(dpis), *reinterpret_cast<const RECT *>(suggested));
    return 0;
}

// The controls are destroyed after the window's WM_DESTROY, and a message box
// shown in there (a failed save) has them repaint meanwhile: the font must
// outlive them.
LRESULT OnNcDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
    DeleteWindowFont(window);
    return DefWindowProcA(window, WM_NCDESTROY, wParam, lParam);
}

void FitToOwnDpi(HWND window, const WindowLayout &layout, int sizedForDpi, int screenWidth,
                 int screenHeight) {
    if (!window)
        return;
    int dpi = WindowDpi(window);
    // A window already at the DPI it was sized for is left where it was made.
    if (dpi != sizedForDpi)
        MoveToDpi(window, layout, dpi, PlacedOnScreen(layout, screenWidth, screenHeight, dpi));
}
