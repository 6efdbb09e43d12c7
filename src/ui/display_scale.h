// The display scale. Every pixel figure of the program is written as at
// 96 DPI (100 %); each window draws them at its own DPI.
#ifndef SOMNIVO_UI_DISPLAY_SCALE_H
#define SOMNIVO_UI_DISPLAY_SCALE_H

#include <windows.h>

// The DPI the figures are written for.
const int BASE_DPI = 96;

// The system's DPI, the one the stock font is made for.
int SystemDpi();

// The DPI of the monitor the window is on, where the system tells it
// (Windows 8.1 and later); otherwise the system's, which every monitor then
// has.
int WindowDpi(HWND window);

// A figure written at 96 DPI, at dpi.
int Scaled(int figure, int dpi);

// Gives the window the font for its controls at dpi and returns it: the
// stock font wherever dpi is the system's, so 100 % and single-monitor
// machines look exactly as before; elsewhere a copy of it sized for dpi,
// which the window holds. *replaced is the copy the window held before, for
// the caller to delete once no control uses it, or null.
HFONT UseFontForDpi(HWND window, int dpi, HFONT *replaced);

// Deletes the copy of the stock font the window holds, if any: at its end.
void DeleteWindowFont(HWND window);

#endif
