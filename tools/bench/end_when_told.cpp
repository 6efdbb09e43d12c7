// end_when_told: the suspend command of the sleep figure. It tells the bench
// that it runs, and ends when the bench says so, so that the bench holds the
// moment of its end. A program without a window, so no console opens for it.
#include <windows.h>

#include "end_when_told.h"

namespace {

HANDLE OpenRunEvent(DWORD access, const char *run, const char *what) {
    char name[128];
    return OpenEventA(access, FALSE, CommandEventName(name, run, what));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char run[32] = "";
    if (GetEnvironmentVariableA(COMMAND_RUN_VARIABLE, run, sizeof run) == 0)
        return 1;
    HANDLE started = OpenRunEvent(EVENT_MODIFY_STATE, run, "started");
    HANDLE release = OpenRunEvent(SYNCHRONIZE, run, "release");
    if (!started || !release)
        return 1;
    SetEvent(started);
    return WaitForSingleObject(release, COMMAND_STEP_TIMEOUT_MS) == WAIT_OBJECT_0 ? 0 : 1;
}
