// Figure 3: from the start of somnivo.exe until its window waits for input,
// against the floor of the design: a bare window doing the start-up work of
// the design that costs time, and nothing else. The plain bare window is
// timed in the same rounds and shown beside it.
#include <windows.h>

#include <math.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_rounds.h"
#include "bench_stats.h"
#include "measurements.h"
#include "somnivo_under_test.h"

namespace {

// The goal is a limit on a ratio: somnivo.exe's start-up time over the design floor's, paired
// round by round, must stay at or below 1.10, and the format string is how that limit is printed.
const Goal STARTUP_GOAL = {"<= %.2f", 1.10};

// One launch's result: inputIdle keeps what WaitUntilReady reports for WaitForInputIdle and starts
// as WAIT_FAILED, and ready says whether the launch came to a window of its class.
struct StartupSample {
    double milliseconds;
    DWORD inputIdle;
    bool ready;
};

StartupSample TimeStartup(const std::string &exe, const std::string &arguments,
                          const std::string &folder, const char *windowClass, const char *what) {
    StartupSample sample = {0.0, WAIT_FAILED, false};
    // The clock starts before StartProgram, so process creation is part of the time, and it stops
    // once WaitUntilReady returns, before StopAndCheck, so shutting down is not timed; a failed
    // launch returns ready false and 0 ms.
    Program program = {};
    LONGLONG start = Now();
    if (!StartProgram(exe, folder, SW_SHOWNORMAL, windowClass, program, arguments.c_str()))
        return sample;
    sample.ready = WaitUntilReady(program, Shown::Yes, sample.inputIdle);
    sample.milliseconds = Microseconds(Now() - start) / 1000.0;
    StopAndCheck(program, what);
    return sample;
}

// One program under test: how to launch it, the window class that marks it ready, the name used in
// messages, and the times gathered over the counted rounds.
struct Contender {
    std::string exe;
    std::string arguments;
    const char *windowClass;
    const char *what;
    // NaN for a start that never became ready: the statistics leave it out.
    std::vector<double> times;
};

} // namespace

void MeasureStartup(const Config &config, const Paths &paths) {
    const char figure[] = "3 start-up (vs the design's floor)";
    const char bareFigure[] = "3 start-up (vs bare_window)";
    Contender somnivo = {paths.somnivo, "", SETTINGS_WINDOW_CLASS, "somnivo.exe", {}};
    // Its manifest asks for version 6 of the common controls, as
    // somnivo.exe's does; the words add InitCommonControls and the five
    // controls to its one window.
    std::string floorParts = std::string(PART_COMCTL32) + " " + PART_CONTROLS;
    // The floor is the styled bare window, given the words PART_COMCTL32 and PART_CONTROLS, joined
    // by one space, as its arguments.
    Contender designFloor = {
        paths.bareWindowStyled, floorParts, BARE_CLASS, "the design's floor", {}};
    Contender bare = {paths.bareWindow, "", BARE_CLASS, "bare_window.exe", {}};
    // Pointers let each round visit the three contenders in the order WhoseTurn picks while each
    // keeps its own times; count comes out as 3.
    Contender *const contenders[] = {&somnivo, &designFloor, &bare};
    const int count = sizeof contenders / sizeof contenders[0];
    Progress("start-up: somnivo.exe against the design's floor, with bare_window.exe beside them, "
             "%d rounds, more while unsure for up to %d s",
             config.startupRepetitions, config.startupBudgetSeconds);
    // All three run in one shared folder whose settings have empty suspend and resume paths and
    // are not minimized; if writing them fails, no round runs and the goal row is printed as
    // unmeasured.
    std::string folder = Folder(paths, "startup");
    if (!WriteSettings(folder, "", "", false)) {
        UnmeasuredRow(figure, STARTUP_GOAL);
        return;
    }
    // These counts cover every round, the warm-up included, and only feed the closing notes.
    int notReady = 0, noInputIdle = 0;
    auto round = [&](int index) {
        for (int turn = 0; turn < count; ++turn) {
            Contender &contender = *contenders[WhoseTurn(index, turn, count)];
            StartupSample sample = TimeStartup(contender.exe, contender.arguments, folder,
                                               contender.windowClass, contender.what);
            // An unready start counts only as notReady, while a ready start whose inputIdle is
            // nonzero counts as a failed WaitForInputIdle.
            if (!sample.ready)
                ++notReady;
            else if (sample.inputIdle != 0)
                ++noInputIdle;
            // Rounds with a negative index run but record nothing; every recorded round pushes
            // exactly one value per contender, NaN when unready, so the vectors stay the same
            // length and PairedRatios can pair them by round.
            if (index >= 0)
                contender.times.push_back(sample.ready ? sample.milliseconds : nan(""));
        }
    };
    // Recomputed from the current times on each call, so it always reflects every round recorded
    // so far.
    auto ratio = [&] { return MedianWithInterval(PairedRatios(somnivo.times, designFloor.times)); };
    const int warmup = 1;
    // RunRounds is given one warm-up round, the configured count, 10, the time budget and the
    // round, plus a test that asks for more rounds while Judge finds the ratio unsure against the
    // limit.
    RoundsTaken taken =
        RunRounds(warmup, config.startupRepetitions, 10, config.startupBudgetSeconds, round,
                  [&] { return Judge(ratio(), STARTUP_GOAL.limit) == Verdict::Unsure; });
    std::string somnivoCell = RangeCell(Summarize(somnivo.times), "ms", 1);
    // A count of 0 means no usable pair of somnivo and floor times was left, for example when
    // every start of one of them was unready, so nothing is judged.
    if (ratio().count == 0) {
        UnmeasuredRow(figure, STARTUP_GOAL);
    } else {
        RatioRow(figure, somnivoCell, RangeCell(Summarize(designFloor.times), "ms", 1), ratio(),
                 STARTUP_GOAL);
        // The ratio against the plain bare window is printed beside the goal row but gets no
        // verdict.
        UnjudgedRatioRow(bareFigure, somnivoCell, RangeCell(Summarize(bare.times), "ms", 1),
                         MedianWithInterval(PairedRatios(somnivo.times, bare.times)));
    }
    Note("start-up: alternated, after one warm-up round; measured from just before "
         "CreateProcessA until WaitForInputIdle has returned (the program waits in its message "
         "loop) and a visible top-level window of its class belongs to the new process. The "
         "design's floor is bare_window_styled.exe comctl32 controls: somnivo.exe's manifest "
         "(version 6 of the common controls), InitCommonControls, one window of the settings "
         "window's size and style, and five controls like its own, each given the default GUI "
         "font and a text; the goal is judged against it. bare_window.exe, the window alone, is "
         "shown beside it.");
    Note(RoundsNote("start-up", taken, config.startupRepetitions, config.startupBudgetSeconds));
    // READY_TIMEOUT_MS divided by 1000 gives the timeout in whole seconds for the note.
    if (notReady)
        Note(Format("start-up: %d starts never showed a window within %lu s.", notReady,
                    READY_TIMEOUT_MS / 1000));
    if (noInputIdle)
        Note(Format("start-up: WaitForInputIdle failed %d times; those starts were timed by "
                    "polling the window alone.",
                    noInputIdle));
}
