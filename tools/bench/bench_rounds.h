// The rounds of a ratio figure: warm-ups, a first count, then more while
// the figure's interval still straddles its goal, until its time budget has
// gone.
#ifndef SOMNIVO_BENCH_BENCH_ROUNDS_H
#define SOMNIVO_BENCH_BENCH_ROUNDS_H

#include <functional>
#include <string>

struct RoundsTaken {
    // Counted rounds, warm-ups left out.
    int rounds;
    double seconds;
    // The figure was still unsure when its budget ran out.
    bool budgetEnded;
};

// Who of count contenders goes at place `place` of round `round` (negative
// for a warm-up): each takes every place in the order in turn, so that a
// drift in the machine's speed weighs on all alike.
inline int WhoseTurn(int round, int place, int count) {
    return ((round + place) % count + count) % count;
}

// round is called with -warmup, ..., -1 first (to be run and not counted),
// then 0, 1, .... After firstRounds, and after every moreRounds further,
// unsure is asked; the figure stops once it answers false, or once
// budgetSeconds have passed since the first call.
RoundsTaken RunRounds(int warmup, int firstRounds, int moreRounds, int budgetSeconds,
                      const std::function<void(int round)> &round,
                      const std::function<bool()> &unsure);

// A note for the figure: how many rounds and seconds it took, and whether
// its budget ended before its verdict.
std::string RoundsNote(const char *figure, const RoundsTaken &taken, int firstRounds,
                       int budgetSeconds);

#endif
