// Figure 3: from the start of somnivo.exe until its window waits for input,
// against a bare window built the same way.
#include <windows.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_stats.h"
#include "measurements.h"
#include "somnivo_under_test.h"

namespace {

const Goal STARTUP_GOAL = {"<= %.1f", 1.5};

struct StartupSample {
    double milliseconds;
    DWORD inputIdle;
    bool ready;
};

StartupSample TimeStartup(const std::string &exe, const char *arguments, const std::string &folder,
                          const char *windowClass, const char *what) {
    StartupSample sample = {0.0, WAIT_FAILED, false};
    Program program = {};
    LONGLONG start = Now();
    if (!StartProgram(exe, folder, SW_SHOWNORMAL, windowClass, program, arguments))
        return sample;
    sample.ready = WaitUntilReady(program, Shown::Yes, sample.inputIdle);
    sample.milliseconds = Microseconds(Now() - start) / 1000.0;
    StopAndCheck(program, what);
    return sample;
}

} // namespace

void MeasureStartup(const Config &config, const Paths &paths) {
    const char figure[] = "3 start-up (vs bare_window)";
    Progress("start-up: somnivo.exe against bare_window.exe, %d times each, alternated",
             config.startupRepetitions);
    std::string folder = Folder(paths, "startup");
    if (!WriteSettings(folder, "", "", false)) {
        UnmeasuredRow(figure, STARTUP_GOAL);
        return;
    }
    struct Contender {
        const std::string &exe;
        const char *arguments;
        const char *windowClass;
        const char *what;
        std::vector<double> times;
    };
    // The third is not a figure but a clue: a bare window that first loads
    // the DLLs Somnivo adds shows how much of the difference is theirs.
    Contender contenders[] = {
        {paths.somnivo, nullptr, SETTINGS_WINDOW_CLASS, "somnivo.exe", {}},
        {paths.bareWindow, nullptr, BARE_CLASS, "bare_window.exe", {}},
        {paths.bareWindow, "with-dlls", BARE_CLASS, "bare_window.exe with-dlls", {}},
    };
    const int contenderCount = 3;
    int notReady = 0, noInputIdle = 0;
    const int warmup = 1;
    for (int round = -warmup; round < config.startupRepetitions; ++round) {
        // Each takes every place in the order in turn.
        for (int turn = 0; turn < contenderCount; ++turn) {
            Contender &contender = contenders[(round + warmup + turn) % contenderCount];
            StartupSample sample = TimeStartup(contender.exe, contender.arguments, folder,
                                               contender.windowClass, contender.what);
            if (!sample.ready)
                ++notReady;
            else if (sample.inputIdle != 0)
                ++noInputIdle;
            if (round >= 0 && sample.ready)
                contender.times.push_back(sample.milliseconds);
        }
    }
    Summary somnivo = Summarize(contenders[0].times, SpreadKind::MinToMax);
    Summary bare = Summarize(contenders[1].times, SpreadKind::MinToMax);
    Summary bareWithDlls = Summarize(contenders[2].times, SpreadKind::MinToMax);
    if (somnivo.count == 0 || bare.count == 0) {
        UnmeasuredRow(figure, STARTUP_GOAL);
    } else {
        double ratio = somnivo.median / bare.median;
        Row(figure, Cell(somnivo, "ms", 1), Cell(bare, "ms", 1), Ratio(ratio), STARTUP_GOAL, ratio);
    }
    Note(Format("start-up: %d starts each, alternated, after one warm-up each; measured from "
                "just before CreateProcessA until WaitForInputIdle has returned (the program "
                "waits in its message loop) and a visible top-level window of its class belongs "
                "to the new process; baseline = bare_window.exe, one class and one window of the "
                "same size and style.",
                somnivo.count));
    if (bareWithDlls.count > 0)
        Note(Format("start-up: bare_window.exe loading comctl32.dll and shell32.dll before its "
                    "window, timed in the same rounds: %s (ratio %.2f to the bare window).",
                    Cell(bareWithDlls, "ms", 1).c_str(), bareWithDlls.median / bare.median));
    if (notReady)
        Note(Format("start-up: %d starts never showed a window within %lu s.", notReady,
                    READY_TIMEOUT_MS / 1000));
    if (noInputIdle)
        Note(Format("start-up: WaitForInputIdle failed %d times; those starts were timed by "
                    "polling the window alone.",
                    noInputIdle));
}
