/*
 * Passes the entry point's arguments to SleepMain and returns its result as the exit code.
 */
#include "sleep/sleep_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showState) {
    return SleepMain(instance, commandLine, showState);
}
