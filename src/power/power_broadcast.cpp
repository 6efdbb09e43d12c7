#include "power/power_broadcast.h"

#include "power/command_launcher.h"

bool suspendHandled = false;

namespace {

void RunSuspendCommandOnce(HWND settingsWindow) {
    if (suspendHandled)
        return;
    // Set before the launch: the shell may show a dialog of its own on this
    // thread ("cannot find", "How do you want to open this file?"), whose
    // loop handles the power messages that come while it is open. A notice
    // handled in there must not start the command again, and a wake handled
    // in there must not be undone when the dialog closes. The system still
    // gets its answer only once the command has ended.
    suspendHandled = true;
    RunSuspendCommand(settingsWindow);
}

} // namespace

LRESULT HandlePowerBroadcast(HWND settingsWindow, WPARAM eventCode) {
    switch (eventCode) {
    case PBT_APMQUERYSUSPEND:
        RunSuspendCommandOnce(settingsWindow);
        return TRUE;
    case PBT_APMSUSPEND:
        RunSuspendCommandOnce(settingsWindow);
        return 0;
    case PBT_APMRESUMESUSPEND:
        RunResumeCommand(settingsWindow);
        suspendHandled = false;
        return 0;
    case PBT_APMRESUMEAUTOMATIC:
        // Sent at every wake, also when nobody is there to cause the resume
        // notice (a wake timer, a network wake); without this the suspend
        // command would be skipped at the next sleep.
        suspendHandled = false;
        return 0;
    default:
        return 0;
    }
}
