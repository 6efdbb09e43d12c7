/*
 * Keeps a hidden top-level window whose procedure registers it for suspend and resume notices on
 * creation and ends that registration on destruction. Any suspend or wake notice in between sets a
 * shared atomic flag. CreatePowerWatch clears the flag before the window exists, so only notices
 * that come after it count, and SleepHeard reads the flag from another thread.
 */
#include "sleep/power_watch.h"

#include "power/suspend_resume_registration.h"
#include "ui/window_classes.h"

#include <atomic>

namespace {

// Set on the window's thread, read by the thread that asks the instances.
std::atomic<bool> sleepHeard(false);

LRESULT OnWatchCreate(HWND window) {
    RegisterSuspendResumeNotices(window);
    return 0;
}

LRESULT OnWatchPowerBroadcast(WPARAM eventCode) {
    switch (eventCode) {
    case PBT_APMSUSPEND:
    case PBT_APMRESUMESUSPEND:
    case PBT_APMRESUMEAUTOMATIC:
        // A suspension, a manual resume and an automatic wake each count. The query does not,
        // because another program may still refuse it and no sleep follows.
        sleepHeard = true;
        return 0;
    case PBT_APMQUERYSUSPEND:
        // Windows XP asks first; the companion never stands in the way.
        return TRUE;
    default:
        return 0;
    }
}

LRESULT OnWatchDestroy() {
    UnregisterSuspendResumeNotices();
    return 0;
}

} // namespace

HWND CreatePowerWatch(HINSTANCE instance) {
    sleepHeard = false;
    return CreateWindowExA(0, SLEEP_WATCH_WINDOW_CLASS, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                           nullptr, instance, nullptr);
}

bool SleepHeard() {
    return sleepHeard;
}

LRESULT CALLBACK PowerWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnWatchCreate(window);
    case WM_POWERBROADCAST:
        return OnWatchPowerBroadcast(wParam);
    case WM_DESTROY:
        return OnWatchDestroy();
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
