// The companion's hidden window, which hears the power notices while the
// suspend commands run: the lid, the Start menu or a timeout may put the
// machine to sleep meanwhile.
#ifndef SOMNIVO_SLEEP_POWER_WATCH_H
#define SOMNIVO_SLEEP_POWER_WATCH_H

#include <windows.h>

// Top-level, so that the notices broadcast to every such window reach it,
// and registered for them where Modern Standby sends them only so. Null
// when it could not be made.
HWND CreatePowerWatch(HINSTANCE instance);

// Whether a suspension or a wake has been heard since the window was made.
// Read from any thread.
bool SleepHeard();

LRESULT CALLBACK PowerWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
