// The host build's stand-in for the platform's <powrprof.h>: the power
// capabilities, of which the program reads one byte, and the sleep itself.
#ifndef SOMNIVO_FAKE_POWRPROF_H
#define SOMNIVO_FAKE_POWRPROF_H

#include <windows.h>

// 76 bytes, as on the platform; only the Modern Standby flag, byte 20 (the
// third of spare2), is named.
struct SYSTEM_POWER_CAPABILITIES {
    BYTE before[18];
    BYTE spare2[3];
    BYTE after[55];
};

BOOLEAN GetPwrCapabilities(SYSTEM_POWER_CAPABILITIES *capabilities);
BOOLEAN SetSuspendState(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wakeEventsDisabled);

#endif
