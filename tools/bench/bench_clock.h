// The bench's one clock: QueryPerformanceCounter, read in ticks and shown in
// microseconds.
#ifndef SOMNIVO_BENCH_BENCH_CLOCK_H
#define SOMNIVO_BENCH_BENCH_CLOCK_H

#include <windows.h>

#include <vector>

void StartClock();
LONGLONG TicksPerSecond();
LONGLONG Now();
double Microseconds(LONGLONG ticks);
std::vector<double> Milliseconds(const std::vector<double> &microseconds);

#endif
