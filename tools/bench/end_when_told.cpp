// end_when_told: the suspend command of the sleep figure. It tells the bench
// that it runs, and ends when the bench says so, so that the bench holds the
// moment of its end. A program without a window, so no console opens for it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HANDLE started = OpenEventA(EVENT_MODIFY_STATE, FALSE, "somnivo-bench-command-started");
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, "somnivo-bench-command-release");
    if (!started || !release)
        return 1;
    SetEvent(started);
    // Never longer than a round may take.
    return WaitForSingleObject(release, 30000) == WAIT_OBJECT_0 ? 0 : 1;
}
