// The counts and time budgets a run of the bench can be given as NAME=VALUE
// on its command line; smaller ones make a quick run while a figure is being
// worked on.
#ifndef SOMNIVO_BENCH_BENCH_OPTIONS_H
#define SOMNIVO_BENCH_BENCH_OPTIONS_H

#include <string>

struct Config {
    int holdRepetitions = 30;
    int latencyCount = 1000;
    int startupRepetitions = 10;
    int idleSeconds = 10;
    int idleRepetitions = 3;
    int cycles = 1000;
    int warmupCycles = 10;
    // How long a ratio figure may take in all, in seconds, while its
    // interval still straddles the goal: rounds are added until it decides
    // or this runs out.
    int holdBudgetSeconds = 120;
    int latencyBudgetSeconds = 30;
    int startupBudgetSeconds = 120;
};

// Sets the fields named by the arguments; false, with error saying which
// argument and why, when one of them is not a known NAME=VALUE with a whole
// number in its range.
bool ReadOptions(int count, char *const arguments[], Config &config, std::string &error);

#endif
