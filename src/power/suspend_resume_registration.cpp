#include "power/suspend_resume_registration.h"

#include <powrprof.h>

#include <stddef.h>

// Older headers name the Modern Standby flag ("AoAc") spare2[2].
static_assert(offsetof(SYSTEM_POWER_CAPABILITIES, spare2) + 2 == 20,
              "the Modern Standby flag is byte 20 of the power capabilities");

namespace {

typedef HPOWERNOTIFY(WINAPI *RegisterFunction)(HANDLE recipient, DWORD flags);
typedef BOOL(WINAPI *UnregisterFunction)(HPOWERNOTIFY registration);

HPOWERNOTIFY suspendResumeRegistration = nullptr;

bool UsesModernStandby() {
    // Wine fills in only the bytes before the flag and leaves it as it was.
    SYSTEM_POWER_CAPABILITIES capabilities = {};
    return GetPwrCapabilities(&capabilities) && capabilities.spare2[2];
}

// Both functions came with Windows 8: looked up, so the program still starts
// on older systems, where the notices are broadcast anyway.
FARPROC User32Function(const char *name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? GetProcAddress(user32, name) : nullptr;
}

} // namespace

void RegisterSuspendResumeNotices(HWND settingsWindow) {
    if (!UsesModernStandby())
        return;
    // Through the generic function type, which converts to any other without
    // a warning.
    RegisterFunction registerNotices = reinterpret_cast<RegisterFunction>(
        reinterpret_cast<void (*)()>(User32Function("RegisterSuspendResumeNotification")));
    if (registerNotices)
        suspendResumeRegistration = registerNotices(settingsWindow, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void UnregisterSuspendResumeNotices() {
    if (!suspendResumeRegistration)
        return;
    UnregisterFunction unregisterNotices = reinterpret_cast<UnregisterFunction>(
        reinterpret_cast<void (*)()>(User32Function("UnregisterSuspendResumeNotification")));
    // Only the handle the registration gave: another handle, the window's
    // included, can crash the call.
    if (unregisterNotices)
        unregisterNotices(suspendResumeRegistration);
    suspendResumeRegistration = nullptr;
}
