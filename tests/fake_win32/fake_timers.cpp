// The timers' part of the fake: timers are kept per window and never fire
// by themselves; a test delivers WM_TIMER when it wants one.
#include "fake_state.h"

namespace fake {

std::map<UINT_PTR, UINT> Timers(HWND window) {
    return state().timers[window];
}
void FailSetTimer() {
    state().setTimerFails = true;
}

} // namespace fake

using namespace fake;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    Record("SetTimer", window, id, milliseconds, Presence{procedure != nullptr, "procedure"});
    if (state().setTimerFails || !FindWindow(window))
        return 0;
    state().timers[window][id] = milliseconds;
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    Record("KillTimer", window, id);
    return state().timers[window].erase(id) ? TRUE : FALSE;
}
