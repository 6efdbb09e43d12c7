#include "sleep/machine_sleep.h"

#include "platform/system_dlls.h"
#include "power/modern_standby.h"

namespace {

// SC_MONITORPOWER's argument for "off".
const LPARAM DISPLAY_OFF = 2;
// Each window's share of the broadcast; one that hangs is passed over at once.
const UINT DISPLAY_OFF_WAIT_MS = 1000;

const char REFUSED_SLEEP[] = "Windows did not put the computer to sleep.";
const char REFUSED_HIBERNATION[] =
    "Windows did not hibernate the computer. Hibernation may be turned off.";
const char REFUSED_DISPLAY_OFF[] =
    "Windows did not turn the display off, so the computer did not go to sleep.";

// A process has the privilege, disabled; SetSuspendState wants it enabled.
// A failure here shows as SetSuspendState's own.
void EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

// Where the machine sleeps in Modern Standby, it does so when the display
// goes off, as at the Start menu's Sleep; SetSuspendState(FALSE, ...) there
// fails, or hibernates where hibernation is on. Sent to every top-level
// window, whose default handling turns the display off, with a time limit
// for each and none for one that hangs, so that no window can hold the
// program.
bool TurnDisplayOff() {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(HWND_BROADCAST, WM_SYSCOMMAND, SC_MONITORPOWER, DISPLAY_OFF,
                               SMTO_ABORTIFHUNG, DISPLAY_OFF_WAIT_MS, &ignored) != 0;
}

bool TurnsDisplayOff(const SleepCall &call) {
    return call.kind == SleepKind::Sleep && call.modernStandby;
}

} // namespace

SleepCall PrepareSleep(SleepKind kind) {
    SleepCall call = {kind, UsesModernStandby(), nullptr, nullptr};
    if (TurnsDisplayOff(call))
        return call;
    EnableShutdownPrivilege();
    call.powrprof = LoadSystem32Dll("powrprof.dll");
    call.setSuspendState = DllFunction<SetSuspendStateFunction>(call.powrprof, "SetSuspendState");
    return call;
}

bool RequestSleep(const SleepCall &call) {
    if (TurnsDisplayOff(call))
        return TurnDisplayOff();
    // Wake events stay as the user set them; "force" has had no effect since Vista.
    return call.setSuspendState &&
           call.setSuspendState(call.kind == SleepKind::Hibernate, FALSE, FALSE);
}

const char *RefusalText(const SleepCall &call) {
    if (call.kind == SleepKind::Hibernate)
        return REFUSED_HIBERNATION;
    return TurnsDisplayOff(call) ? REFUSED_DISPLAY_OFF : REFUSED_SLEEP;
}

void ReleaseSleep(SleepCall *call) {
    if (call->powrprof)
        FreeLibrary(call->powrprof);
    call->powrprof = nullptr;
    call->setSuspendState = nullptr;
}
