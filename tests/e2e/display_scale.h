// The display scale the programs of a run see. Under Wine it is the
// prefix's LogPixels (tools/wine-run.sh, SOMNIVO_WINE_DPI), the same for
// every program of the prefix, whether or not its manifest declares it
// aware of the scale.
#ifndef SOMNIVO_TESTS_E2E_DISPLAY_SCALE_H
#define SOMNIVO_TESTS_E2E_DISPLAY_SCALE_H

#include "somnivo_driver.h"

#include <windows.h>

#include <string>

namespace e2e {

// The screen's LOGPIXELSY: 96 at 100 %, 144 at 150 %.
int ScreenDpi();

// A figure of the program's, written at 96 DPI, at the screen's DPI.
int AtScreenDpi(int figure);

// How wide the text is in the stock font the program's controls use.
int StockFontTextWidth(const std::string &text);
// How wide the text is in the font the program makes for a window at dpi:
// the stock font, its height scaled from the screen's DPI.
int TextWidthAtDpi(const std::string &text, int dpi);

// A control where the program puts it at the screen's DPI: its figures
// scaled; a label or check box that widens to its text at least that wide
// above 96 DPI, and wider only within its parent's client area.
void ExpectScaled(const Placement &seen, const Placement &at96, bool widensToText, HWND parent);

} // namespace e2e

#endif
