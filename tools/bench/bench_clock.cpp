/*
 * Turns QueryPerformanceCounter ticks into microseconds with a frequency that StartClock caches;
 * Now and TicksPerSecond give raw ticks, and Milliseconds rescales a list.
 */
#include "bench_clock.h"

namespace {

// Stays 1 until StartClock runs, so an earlier Microseconds call divides by no zero but is off by
// the counter's frequency.
LONGLONG ticksPerSecond = 1;

} // namespace

void StartClock() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    ticksPerSecond = frequency.QuadPart;
}

LONGLONG TicksPerSecond() {
    return ticksPerSecond;
}

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Microseconds(LONGLONG ticks) {
    return static_cast<double>(ticks) * 1e6 / static_cast<double>(ticksPerSecond);
}

std::vector<double> Milliseconds(const std::vector<double> &microseconds) {
    std::vector<double> milliseconds;
    for (double value : microseconds)
        milliseconds.push_back(value / 1000.0);
    return milliseconds;
}
