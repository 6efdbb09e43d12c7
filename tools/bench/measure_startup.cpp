// Figure 3: from the start of somnivo.exe until its window waits for input,
// against a bare window built the same way; and beside them, the bare
// window with one part of Somnivo's start-up added at a time, so the
// difference can be taken apart.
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

const Goal STARTUP_GOAL = {"<= %.2f", 1.25};

struct StartupSample {
    double milliseconds;
    DWORD inputIdle;
    bool ready;
};

StartupSample TimeStartup(const std::string &exe, const std::string &arguments,
                          const std::string &folder, const char *windowClass, const char *what) {
    StartupSample sample = {0.0, WAIT_FAILED, false};
    Program program = {};
    LONGLONG start = Now();
    if (!StartProgram(exe, folder, SW_SHOWNORMAL, windowClass, program, arguments.c_str()))
        return sample;
    sample.ready = WaitUntilReady(program, Shown::Yes, sample.inputIdle);
    sample.milliseconds = Microseconds(Now() - start) / 1000.0;
    StopAndCheck(program, what);
    return sample;
}

std::string Words(std::initializer_list<const char *> words) {
    std::string joined;
    for (const char *word : words)
        joined += std::string(joined.empty() ? "" : " ") + word;
    return joined;
}

struct Contender {
    std::string exe;
    std::string arguments;
    const char *windowClass;
    const char *what;
    // NaN for a start that never became ready: the statistics leave it out.
    std::vector<double> times;
};

enum ContenderIndex {
    Somnivo,
    Bare,
    WithComctl32,
    WithShell32,
    WithPowrprof,
    WithSettingsFile,
    WithControls,
    WithManifest,
    AllParts,
    AllButShell32,
    AllButPowrprof,
    AllButBoth,
    ContenderCount
};

std::vector<Contender> Contenders(const Paths &paths) {
    const std::string &bare = paths.bareWindow;
    const std::string &styled = paths.bareWindowStyled;
    std::string allButBoth = Words({PART_COMCTL32, PART_SETTINGS_FILE, PART_CONTROLS});
    std::string shell32 = std::string(" ") + PART_SHELL32;
    std::string powrprof = std::string(" ") + PART_POWRPROF;
    // In ContenderIndex's order.
    return {
        {paths.somnivo, "", SETTINGS_WINDOW_CLASS, "somnivo.exe", {}},
        {bare, "", BARE_CLASS, "bare_window.exe", {}},
        {bare, PART_COMCTL32, BARE_CLASS, "comctl32.dll and InitCommonControls", {}},
        {bare, PART_SHELL32, BARE_CLASS, "shell32.dll", {}},
        {bare, PART_POWRPROF, BARE_CLASS, "powrprof.dll and GetPwrCapabilities", {}},
        {bare, PART_SETTINGS_FILE, BARE_CLASS, "reading suspend.ini", {}},
        {bare, PART_CONTROLS, BARE_CLASS, "the five controls", {}},
        {styled, "", BARE_CLASS, "the manifest", {}},
        {styled, allButBoth + shell32 + powrprof, BARE_CLASS, "all of them (the six above)", {}},
        {styled, allButBoth + powrprof, BARE_CLASS, "all but shell32", {}},
        {styled, allButBoth + shell32, BARE_CLASS, "all but powrprof", {}},
        {styled, allButBoth, BARE_CLASS, "all but shell32 and powrprof", {}},
    };
}

// "+12.3 ms [8.1 to 15.0], 1.09 [1.05-1.12]": the median difference and the
// median ratio within a round, each with its interval.
std::string Comparison(const std::vector<double> &times, const std::vector<double> &reference) {
    std::vector<double> differences;
    for (size_t index = 0; index < times.size() && index < reference.size(); ++index)
        differences.push_back(times[index] - reference[index]);
    Summary difference = MedianWithInterval(differences);
    std::string milliseconds = isinf(difference.low)
                                   ? Format("%+.1f ms [too few]", difference.median)
                                   : Format("%+.1f ms [%+.1f to %+.1f]", difference.median,
                                            difference.low, difference.high);
    return milliseconds + ", " + RatioCell(MedianWithInterval(PairedRatios(times, reference)));
}

// Where Somnivo's start-up goes: each part alone against the bare window,
// and what leaving shell32 or powrprof out of all the parts would save.
void NoteParts(const std::vector<Contender> &contenders, int rounds) {
    const std::vector<double> &bare = contenders[Bare].times;
    const std::vector<double> &all = contenders[AllParts].times;
    std::string parts = Format("start-up, taken apart in the first %d rounds (median difference "
                               "within a round [95 %% interval], median ratio [95 %% interval]), "
                               "against the bare window:",
                               rounds);
    for (int index = WithComctl32; index <= AllParts; ++index)
        parts += Format(" %s %s;", contenders[index].what,
                        Comparison(contenders[index].times, bare).c_str());
    parts += Format(" somnivo.exe against all of them: %s.",
                    Comparison(contenders[Somnivo].times, all).c_str());
    Note(parts);
    std::string levers = "start-up, what leaving a DLL out of all of them would save (all of "
                         "them against the variant without it):";
    for (int index = AllButShell32; index <= AllButBoth; ++index)
        levers += Format(" %s %s;", contenders[index].what,
                         Comparison(all, contenders[index].times).c_str());
    levers += Format(" all but shell32 and powrprof against the bare window: %s.",
                     Comparison(contenders[AllButBoth].times, bare).c_str());
    Note(levers);
}

} // namespace

void MeasureStartup(const Config &config, const Paths &paths) {
    const char figure[] = "3 start-up (vs bare_window)";
    std::vector<Contender> contenders = Contenders(paths);
    Progress("start-up: somnivo.exe against bare_window.exe, %d rounds, more while unsure for up "
             "to %d s; %d variants of bare_window.exe in the first %d",
             config.startupRepetitions, config.startupBudgetSeconds, ContenderCount - 2,
             config.startupPartsRounds);
    std::string folder = Folder(paths, "startup");
    if (!WriteSettings(folder, "", "", false)) {
        UnmeasuredRow(figure, STARTUP_GOAL);
        return;
    }
    int notReady = 0, noInputIdle = 0;
    auto round = [&](int index) {
        // The variants take part in the first rounds only: the other rounds
        // are for the figure alone, six times as many in the same time.
        bool withParts = config.startupPartsRounds > 0 && index < config.startupPartsRounds;
        int count = withParts ? ContenderCount : Bare + 1;
        // Each takes every place in the order in turn.
        for (int turn = 0; turn < count; ++turn) {
            Contender &contender = contenders[(index + count + turn) % count];
            StartupSample sample = TimeStartup(contender.exe, contender.arguments, folder,
                                               contender.windowClass, contender.what);
            if (!sample.ready)
                ++notReady;
            else if (sample.inputIdle != 0)
                ++noInputIdle;
            if (index >= 0)
                contender.times.push_back(sample.ready ? sample.milliseconds : nan(""));
        }
    };
    auto ratio = [&] {
        return MedianWithInterval(PairedRatios(contenders[Somnivo].times, contenders[Bare].times));
    };
    const int warmup = 1;
    RoundsTaken taken =
        RunRounds(warmup, config.startupRepetitions, 10, config.startupBudgetSeconds, round,
                  [&] { return Judge(ratio(), STARTUP_GOAL.limit) == Verdict::Unsure; });
    Summary somnivo = Summarize(contenders[Somnivo].times, SpreadKind::MinToMax);
    Summary bare = Summarize(contenders[Bare].times, SpreadKind::MinToMax);
    if (ratio().count == 0)
        UnmeasuredRow(figure, STARTUP_GOAL);
    else
        RatioRow(figure, Cell(somnivo, "ms", 1), Cell(bare, "ms", 1), ratio(), STARTUP_GOAL);
    Note("start-up: alternated, after one warm-up round; measured from just before "
         "CreateProcessA until WaitForInputIdle has returned (the program waits in its message "
         "loop) and a visible top-level window of its class belongs to the new process; "
         "baseline = bare_window.exe, one class and one window of the same size and style.");
    Note(RoundsNote("start-up", taken, config.startupRepetitions, config.startupBudgetSeconds));
    if (config.startupPartsRounds > 0)
        NoteParts(contenders, config.startupPartsRounds);
    if (notReady)
        Note(Format("start-up: %d starts never showed a window within %lu s.", notReady,
                    READY_TIMEOUT_MS / 1000));
    if (noInputIdle)
        Note(Format("start-up: WaitForInputIdle failed %d times; those starts were timed by "
                    "polling the window alone.",
                    noInputIdle));
}
