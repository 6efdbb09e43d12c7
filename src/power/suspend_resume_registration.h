// Modern Standby machines send their suspend and resume notices only to the
// programs that registered for them; classic sleep and hibernation broadcast
// them to every top-level window.
#ifndef SOMNIVO_POWER_SUSPEND_RESUME_REGISTRATION_H
#define SOMNIVO_POWER_SUSPEND_RESUME_REGISTRATION_H

#include <windows.h>

// Registers the window for the notices where the machine uses Modern
// Standby, and nowhere else: a machine that also broadcasts them would
// otherwise deliver each notice twice. Failures pass silently. One window
// per process.
void RegisterSuspendResumeNotices(HWND window);

// Ends the registration, if one was made.
void UnregisterSuspendResumeNotices();

#endif
