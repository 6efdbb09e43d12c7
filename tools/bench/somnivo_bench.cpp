// somnivo_bench: the Windows half of `make bench`. It runs somnivo.exe and a
// baseline for each figure in the same Wine session, alternating them, and
// prints one tab-separated line per figure (ROW) and per remark (NOTE) for
// tools/bench/bench.sh to lay out. Progress goes to stderr.
//
//   somnivo_bench SOMNIVO.EXE BARE_WINDOW.EXE EXIT_AT_ONCE.EXE WORK_DIR [NAME=VALUE...]
//
// The names and their defaults are in bench_options.h; smaller counts make
// a quick run while the figures are being worked on.
#include <windows.h>

#include <stdio.h>

#include <string>

#include "bench_clock.h"
#include "bench_options.h"
#include "bench_report.h"
#include "measurements.h"

int main(int argc, char *argv[]) {
    if (argc < 5) {
        fputs("usage: somnivo_bench SOMNIVO.EXE BARE_WINDOW.EXE EXIT_AT_ONCE.EXE WORK_DIR "
              "[NAME=VALUE...]\n",
              stderr);
        return 2;
    }
    Config config;
    std::string error;
    if (!ReadOptions(argc - 5, argv + 5, config, error)) {
        fprintf(stderr, "somnivo_bench: %s\n", error.c_str());
        return 2;
    }
    Paths paths = {argv[1], argv[2], Beside(argv[2], "bare_window_styled.exe"), argv[3], argv[4]};
    StartClock();
    CreateDirectoryA(paths.work.c_str(), nullptr);
    SetCurrentDirectoryA(paths.work.c_str());

    // With a console of its own, the bench's launches would skip the
    // console that Wine makes for a console command started from
    // somnivo.exe, which has none.
    Note(Format("bench: %s console of its own; QueryPerformanceCounter runs at %lld Hz.",
                GetConsoleWindow() ? "has a" : "has no", TicksPerSecond()));
    MeasureHold(config, paths);
    MeasureLatency(config, paths);
    MeasureStartup(config, paths);
    MeasureIdle(config, paths);
    MeasureLeaks(config, paths);
    MeasureSleep(config, paths);
    return 0;
}
