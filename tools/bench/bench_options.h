// The counts a run of the bench can be given as NAME=COUNT on its command
// line; smaller ones make a quick run while a figure is being worked on.
#ifndef SOMNIVO_BENCH_BENCH_OPTIONS_H
#define SOMNIVO_BENCH_BENCH_OPTIONS_H

struct Config {
    int holdRepetitions = 30;
    int latencyCount = 1000;
    int startupRepetitions = 10;
    int idleSeconds = 10;
    int idleRepetitions = 3;
    int cycles = 1000;
    int warmupCycles = 10;
};

// Sets the fields named by the arguments; false, after saying which on
// stderr, when one of them is not a known NAME=COUNT.
bool ReadOptions(int count, char *const arguments[], Config &config);

#endif
