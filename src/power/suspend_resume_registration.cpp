#include "power/suspend_resume_registration.h"

#include "platform/system_dlls.h"
#include "power/modern_standby.h"

namespace {

typedef HPOWERNOTIFY(WINAPI *RegisterFunction)(HANDLE recipient, DWORD flags);
typedef BOOL(WINAPI *UnregisterFunction)(HPOWERNOTIFY registration);

HPOWERNOTIFY suspendResumeRegistration = nullptr;

// Both functions came with Windows 8: looked up, so the program still starts
// on older systems, where the notices are broadcast anyway.
template <typename Function> Function User32Function(const char *name) {
    return DllFunction<Function>(GetModuleHandleA("user32.dll"), name);
}

} // namespace

void RegisterSuspendResumeNotices(HWND window) {
    if (!UsesModernStandby())
        return;
    RegisterFunction registerNotices =
        User32Function<RegisterFunction>("RegisterSuspendResumeNotification");
    if (registerNotices)
        suspendResumeRegistration = registerNotices(window, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void UnregisterSuspendResumeNotices() {
    if (!suspendResumeRegistration)
        return;
    UnregisterFunction unregisterNotices =
        User32Function<UnregisterFunction>("UnregisterSuspendResumeNotification");
    // Only the handle the registration gave: another handle, the window's
    // included, can crash the call.
    if (unregisterNotices)
        unregisterNotices(suspendResumeRegistration);
    suspendResumeRegistration = nullptr;
}
