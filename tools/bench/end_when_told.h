// What the bench and the sleep figure's command, end_when_told.exe, agree on:
// the events, named for the run of the bench the command learns from its
// environment, "somnivo-bench-command-RUN-started" and "...-release".
#ifndef SOMNIVO_BENCH_END_WHEN_TOLD_H
#define SOMNIVO_BENCH_END_WHEN_TOLD_H

#define COMMAND_RUN_VARIABLE "SOMNIVO_BENCH_RUN"
#define COMMAND_EVENT_PREFIX "somnivo-bench-command-"

#endif
