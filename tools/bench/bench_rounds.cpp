/*
 * Runs a ratio figure's rounds through callbacks the caller gives and reports how many it took.
 * RunRounds drives the round callback and asks unsure between batches; RoundsNote turns the
 * resulting RoundsTaken into a note.
 */
#include "bench_rounds.h"

#include "bench_clock.h"
#include "bench_report.h"

RoundsTaken RunRounds(int warmup, int firstRounds, int moreRounds, int budgetSeconds,
                      const std::function<void(int round)> &round,
                      const std::function<bool()> &unsure) {
    LONGLONG start = Now();
    // Warm-ups count against the budget too, since the clock starts before them.
    LONGLONG deadline = start + TicksPerSecond() * budgetSeconds;
    RoundsTaken taken = {0, 0.0, false};
    for (int index = -warmup; index < firstRounds; ++index)
        round(index);
    taken.rounds = firstRounds;
    while (unsure()) {
        if (Now() >= deadline) {
            taken.budgetEnded = true;
            break;
        }
        // The budget is checked only between batches, so a figure can overrun it by up to one
        // batch of moreRounds.
        for (int more = 0; more < moreRounds; ++more)
            round(taken.rounds++);
    }
    taken.seconds = Microseconds(Now() - start) / 1e6;
    return taken;
}

std::string RoundsNote(const char *figure, const RoundsTaken &taken, int firstRounds,
                       int budgetSeconds) {
    std::string note = Format("%s: %d rounds in %.0f s", figure, taken.rounds, taken.seconds);
    if (taken.rounds > firstRounds)
        note += Format(", %d of them added while unsure", taken.rounds - firstRounds);
    if (taken.budgetEnded)
        note += Format("; its budget of %d s ended before the interval left the goal: unsure",
                       budgetSeconds);
    return note + ".";
}
