// Moving a top-level window to a rectangle whatever its state: shown, hidden
// in the tray, or minimized on its way there.
#ifndef SOMNIVO_UI_WINDOW_PLACEMENT_H
#define SOMNIVO_UI_WINDOW_PLACEMENT_H

#include <windows.h>

// The width of the window's client area as it stands.
int ClientWidth(HWND window);

// Gives the window the outer rectangle, in screen coordinates: as the one it
// has, or, while it is minimized, as the one it is restored to. It stays
// shown or hidden as it was. Returns the width its client area has there at
// dpi.
int PlaceWindow(HWND window, const RECT &rect, int dpi);

#endif
