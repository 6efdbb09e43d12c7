// What the bench and the sleep figure's command, end_when_told.exe, agree on:
// the events, named for the run of the bench the command learns from its
// environment, "somnivo-bench-command-RUN-started" and "...-release", and how
// long any step may take.
#ifndef SOMNIVO_BENCH_END_WHEN_TOLD_H
#define SOMNIVO_BENCH_END_WHEN_TOLD_H

#include <windows.h>

#define COMMAND_RUN_VARIABLE "SOMNIVO_BENCH_RUN"
// The most a round waits for any one step; the command ends by itself then.
const DWORD COMMAND_STEP_TIMEOUT_MS = 30000;

// The event's name for the run, into name (of 128 characters at the least);
// what is "started" or "release".
inline const char *CommandEventName(char *name, const char *run, const char *what) {
    wsprintfA(name, "somnivo-bench-command-%s-%s", run, what);
    return name;
}

#endif
