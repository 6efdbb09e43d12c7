// A window's figures at 96 DPI, its own and its controls', and laying the
// window out at the DPI of the monitor it is on.
#ifndef SOMNIVO_UI_WINDOW_LAYOUT_H
#define SOMNIVO_UI_WINDOW_LAYOUT_H

#include "ui/child_controls.h"

#include <windows.h>

struct WindowLayout {
    // The outer rectangle, placed by the middle of the screen.
    int leftOfMiddle, aboveMiddle, width, height;
    const ChildControl *controls;
    size_t controlCount;
};

// The window's outer rectangle at dpi on a screen of that size.
RECT PlacedOnScreen(const WindowLayout &layout, int screenWidth, int screenHeight, int dpi);

// The scale a window is sized and made at: the system's DPI, the only one
// known before the window exists, the stock font made for it, and the width
// of the window's client area as it stands.
ControlScale SystemScale(HWND window);

// What WM_DPICHANGED asks for: the window takes the rectangle (minimized, as
// the one it is restored to), its controls their places and the font at the
// new DPI.
void MoveToDpi(HWND window, const WindowLayout &layout, int dpi, const RECT &rect);
LRESULT OnDpiChanged(HWND window, const WindowLayout &layout, WPARAM dpis, LPARAM suggested);

// The end of a window that may hold a font of its own: the font goes once
// its controls, which use it, are gone, and the system does the rest.
LRESULT OnNcDestroy(HWND window, WPARAM wParam, LPARAM lParam);

// A window made at one DPI can come up on a monitor of another, on a second
// monitor or after the user changed the scale without signing out: it is
// laid out again for its own, in the place that DPI gives it on the screen.
void FitToOwnDpi(HWND window, const WindowLayout &layout, int sizedForDpi, int screenWidth,
                 int screenHeight);

#endif
