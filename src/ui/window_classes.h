// The window classes of the program and of its sleep companion, and the
// program's window procedures.
#ifndef SOMNIVO_UI_WINDOW_CLASSES_H
#define SOMNIVO_UI_WINDOW_CLASSES_H

#include <windows.h>

#define SETTINGS_WINDOW_CLASS "myWindowClass"
#define SETTINGS_WINDOW_TITLE "Somnivo"
#define ABOUT_WINDOW_CLASS "AboutWindow"
#define ABOUT_WINDOW_TITLE "About Somnivo"

// The sleep companion's windows: the one that shows the wait, under the
// program's name, and the hidden one that hears the power notices.
#define SLEEP_WAIT_WINDOW_CLASS "SomnivoSleepWait"
#define SLEEP_WAIT_WINDOW_TITLE SETTINGS_WINDOW_TITLE
#define SLEEP_WATCH_WINDOW_CLASS "SomnivoSleepWatch"

// A class of the module's with the arrow cursor and the dialog background;
// icon null for none.
WNDCLASSEXA WindowClass(HINSTANCE instance, const char *name, WNDPROC procedure, HICON icon);

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AboutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
