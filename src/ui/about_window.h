// The About window, opened from the settings window's system menu.
#ifndef SOMNIVO_UI_ABOUT_WINDOW_H
#define SOMNIVO_UI_ABOUT_WINDOW_H

#include <windows.h>

// Opens one more About window owned by owner.
void OpenAboutWindow(HWND owner);

#endif
