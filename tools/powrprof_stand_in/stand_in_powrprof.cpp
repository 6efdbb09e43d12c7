// powrprof.dll for the tests and the bench, in the place of the system's: a
// SetSuspendState that puts nothing to sleep, but writes down its call and
// the moment of it, and fails when told to. Told through the environment
// the calling program inherits (stand_in_environment.h). Each line of the
// log reads "SetSuspendState(H, F, W) qpc=TICKS ft=TIME", TICKS from
// QueryPerformanceCounter, which all processes share, and TIME the system
// time in 100 ns units, the clock of a process's exit time.
#include "stand_in_environment.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const DWORD NOT_SET = 0;

DWORD NumberFromEnvironment(const char *name) {
    char value[32] = "";
    if (GetEnvironmentVariableA(name, value, sizeof value) == 0)
        return NOT_SET;
    return strtoul(value, nullptr, 10);
}

void AppendLine(const char *line) {
    char path[MAX_PATH] = "";
    if (GetEnvironmentVariableA(STAND_IN_LOG_VARIABLE, path, sizeof path) == 0)
        return;
    HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(log, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
    CloseHandle(log);
}

} // namespace

// The moment is taken first, so the figure is the call's, not the writing's.
extern "C" __declspec(dllexport) BOOLEAN WINAPI
    SetSuspendState(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wakeEventsDisabled) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    FILETIME time;
    GetSystemTimePreciseAsFileTime(&time);
    char line[128];
    snprintf(line, sizeof line, "SetSuspendState(%d, %d, %d) qpc=%lld ft=%llu\r\n", hibernate,
             force, wakeEventsDisabled, static_cast<long long>(now.QuadPart),
             static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    AppendLine(line);
    DWORD failure = NumberFromEnvironment(STAND_IN_FAIL_VARIABLE);
    if (failure != NOT_SET) {
        SetLastError(failure);
        return FALSE;
    }
    return TRUE;
}

// 76 bytes; S3 (byte 5) on a classic machine, the Modern Standby flag
// (byte 20) instead on the other.
extern "C" __declspec(dllexport) BOOLEAN WINAPI GetPwrCapabilities(BYTE *capabilities) {
    memset(capabilities, 0, 76);
    if (GetEnvironmentVariableA(STAND_IN_MODERN_STANDBY_VARIABLE, nullptr, 0) > 0)
        capabilities[20] = 1;
    else
        capabilities[5] = 1;
    return TRUE;
}
