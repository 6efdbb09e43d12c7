// The window that shows the wait: what runs, the seconds gone, and Cancel.
#ifndef SOMNIVO_SLEEP_WAIT_WINDOW_H
#define SOMNIVO_SLEEP_WAIT_WINDOW_H

#include <windows.h>

// Creates the window by the middle of a screen of that size, at the DPI of
// the monitor it comes up on, and starts counting the seconds; null when it
// could not be created.
HWND CreateWaitWindow(HINSTANCE instance, int screenWidth, int screenHeight);

// Whether the user has cancelled the wait. Read from any thread.
bool WaitCancelled();

LRESULT CALLBACK WaitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
