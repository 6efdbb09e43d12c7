// The power parts of the fake: powrprof's capabilities and its sleep, and
// user32's registration for suspend and resume notices, which the program
// finds by name.
#include "fake_state.h"

#include <powrprof.h>

#include <string.h>

namespace fake {

void SetStandby(Standby standby) {
    state().standby = standby;
}
void FailPowerCapabilities() {
    state().powerCapabilitiesFail = true;
}
void WithoutSuspendResumeFunctions() {
    state().suspendResumeFunctionsMissing = true;
}
void FailSuspendResumeRegistration() {
    state().suspendResumeRegistrationFails = true;
}
// Copies the registrations not yet unregistered, in the set's order.
std::vector<HANDLE> LiveSuspendResumeRegistrations() {
    return std::vector<HANDLE>(state().suspendResumeRegistrations.begin(),
                               state().suspendResumeRegistrations.end());
}
void RefuseSuspendState(DWORD error) {
    state().suspendStateError = error;
}
void FailDisplayOff() {
    state().displayOffFails = true;
}

} // namespace fake

using namespace fake;

BOOLEAN GetPwrCapabilities(SYSTEM_POWER_CAPABILITIES *capabilities) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(capabilities);
    bool zeroFilled = true;
    // Checks byte by byte whether the caller cleared the whole structure before the call, for the
    // record.
    for (size_t i = 0; i < sizeof *capabilities; ++i)
        zeroFilled = zeroFilled && bytes[i] == 0;
    Record("GetPwrCapabilities", Literal(zeroFilled ? "zero-filled" : "not zero-filled"));
    if (state().powerCapabilitiesFail) {
        // On failure the structure is filled with garbage, so a program that reads it anyway shows
        // in the results.
        memset(capabilities, 0xA5, sizeof *capabilities);
        return FALSE;
    }
    // Only these bytes and the modern-standby byte are written. The rest of the structure stays as
    // the caller left it.
    memset(capabilities->before, 0, sizeof capabilities->before);
    capabilities->before[5] = 1; // SystemS3
    // Modern standby sets one more byte beside the one that every successful answer sets.
    if (state().standby == Standby::Modern)
        capabilities->spare2[2] = 1;
    return TRUE;
}

HPOWERNOTIFY RegisterSuspendResumeNotification(HANDLE recipient, DWORD flags) {
    Record("RegisterSuspendResumeNotification", recipient, Hex(flags));
    // An injected failure answers null and keeps no registration.
    if (state().suspendResumeRegistrationFails)
        return nullptr;
    HANDLE registration =
        reinterpret_cast<HANDLE>(NewHandle(NumberedName(HandleKind::Registration)));
    state().suspendResumeRegistrations.insert(registration);
    return registration;
}

BOOL UnregisterSuspendResumeNotification(HPOWERNOTIFY registration) {
    Record("UnregisterSuspendResumeNotification", registration);
    // An unknown or already removed registration answers FALSE.
    return state().suspendResumeRegistrations.erase(registration) ? TRUE : FALSE;
}

BOOLEAN SetSuspendState(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wakeEventsDisabled) {
    Record("SetSuspendState", hibernate, force, wakeEventsDisabled);
    // Without the shutdown privilege, the error is ERROR_PRIVILEGE_NOT_HELD whatever
    // RefuseSuspendState chose. The last error is set even on success, to ERROR_SUCCESS.
    state().lastError =
        state().shutdownPrivilegeEnabled ? state().suspendStateError : ERROR_PRIVILEGE_NOT_HELD;
    return state().lastError == ERROR_SUCCESS;
}
