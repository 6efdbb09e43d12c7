// somnivo-sleep: asks every running Somnivo to run its suspend command,
// shows the wait, and puts the machine to sleep once all have answered.
#ifndef SOMNIVO_SLEEP_SLEEP_PROGRAM_H
#define SOMNIVO_SLEEP_SLEEP_PROGRAM_H

#include <windows.h>

// The exit codes.
enum class SleepOutcome {
    // The sleep was asked for and Windows took the request.
    Slept = 0,
    // The wait was cancelled, or the user chose not to sleep without Somnivo.
    Cancelled = 1,
    // Windows refused; an unknown option, or a waiting window that could not
    // be made, ends here too, before anything is sent.
    Refused = 2,
    // The machine slept and woke by itself while the suspend commands ran.
    SleptByItself = 3,
};

// The whole program, from its command line (the arguments after its name)
// to its exit code; showState is for the waiting window.
int SleepMain(HINSTANCE instance, const char *commandLine, int showState);

// The waiting window's end: the thread that asked has finished with this
// outcome.
LRESULT OnSleepDone(HWND waitWindow, WPARAM outcome);

#endif
