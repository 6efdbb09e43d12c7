// The settings window: its place and controls, its system menu, its
// commands, and its closing, which saves the settings and ends the program.
#ifndef SOMNIVO_UI_SETTINGS_WINDOW_H
#define SOMNIVO_UI_SETTINGS_WINDOW_H

#include <windows.h>

// Creates the window by the middle of a screen of that size, at the DPI of
// the monitor it comes up on; null when it could not be created.
HWND CreateSettingsWindow(HINSTANCE instance, int screenWidth, int screenHeight);

LRESULT OnSettingsCreate(HWND window);
LRESULT OnSettingsCommand(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnSettingsSystemCommand(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnSettingsClose(HWND window);
LRESULT OnSettingsDestroy(HWND window);
LRESULT OnSettingsEndSession(HWND window, WPARAM sessionEnds);
LRESULT OnSettingsDpiChanged(HWND window, WPARAM dpis, LPARAM suggested);

#endif
