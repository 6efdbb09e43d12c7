// Putting the machine to sleep or into hibernation. Everything that takes
// time is done beforehand, so that the request follows the last answer at
// once.
#ifndef SOMNIVO_SLEEP_MACHINE_SLEEP_H
#define SOMNIVO_SLEEP_MACHINE_SLEEP_H

#include "sleep/sleep_options.h"

#include <windows.h>

typedef BOOLEAN(WINAPI *SetSuspendStateFunction)(BOOLEAN hibernate, BOOLEAN force,
                                                 BOOLEAN wakeEventsDisabled);

struct SleepCall {
    SleepKind kind;
    // Sleep there is the display turned off, not SetSuspendState.
    bool modernStandby;
    HMODULE powrprof;
    SetSuspendStateFunction setSuspendState;
};

// Finds out how the machine sleeps and, where SetSuspendState is to be
// called, enables the shutdown privilege it needs and finds it in
// powrprof.dll from System32.
SleepCall PrepareSleep(SleepKind kind);

// True when Windows took the request. Where SetSuspendState puts the machine
// to sleep, it returns after the wake.
bool RequestSleep(const SleepCall &call);

// The fixed text that says what Windows did not do.
const char *RefusalText(const SleepCall &call);

void ReleaseSleep(SleepCall *call);

#endif
