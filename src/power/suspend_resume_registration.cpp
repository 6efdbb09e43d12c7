#include "power/suspend_resume_registration.h"

#include "platform/system_dlls.h"
#include "power/modern_standby.h"

namespace {

typedef HPOWERNOTIFY(WINAPI *RegisterFunction)(HANDLE recipient, DWORD flags);
typedef BOOL(WINAPI *UnregisterFunction)(HPOWERNOTIFY registration);

HPOWERNOTIFY suspendResumeRegistration = nullptr;

} // namespace

void RegisterSuspendResumeNotices(HWND window) {
    if (!UsesModernStandby())
        return;
    // Both functions came with Windows 8: looked up, so the program still
    // starts on older systems, where the notices are broadcast anyway.
    RegisterFunction registerNotices =
        SystemFunction<RegisterFunction>("user32.dll", "RegisterSuspendResumeNotification");
    if (registerNotices)
        suspendResumeRegistration = registerNotices(window, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void UnregisterSuspendResumeNotices() {
    if (!suspendResumeRegistration)
        return;
    UnregisterFunction unregisterNotices =
        SystemFunction<UnregisterFunction>("user32.dll", "UnregisterSuspendResumeNotification");
    // Only the handle the registration gave: another handle, the window's
    // included, can crash the call.
    if (unregisterNotices)
        unregisterNotices(suspendResumeRegistration);
    suspendResumeRegistration = nullptr;
}
