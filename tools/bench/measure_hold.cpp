// Figure 1: how long Somnivo holds its answer to code 4 while the suspend
// command runs, against a bare window that does the same on the same
// message, and against the bench starting the same command itself.
#include <windows.h>
#include <shellapi.h>

#include <string.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_rounds.h"
#include "bench_stats.h"
#include "measurements.h"
#include "somnivo_under_test.h"

namespace {

// A suspend command that exits at once never takes this long; a hold that
// does is a hang, and the benchmark should say so rather than wait forever.
const DWORD COMMAND_TIMEOUT_MS = 30000;

const Goal HOLD_GOAL = {"<= %.2f", 1.10};

// Somnivo's launch without Somnivo: the same request fields, the same wait.
double TimeDirectLaunch(const std::string &command, bool &ok) {
    SHELLEXECUTEINFOA request;
    memset(&request, 0, sizeof request);
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_NOCLOSEPROCESS;
    request.lpVerb = "open";
    request.lpFile = command.c_str();
    request.nShow = SW_SHOWNORMAL;
    LONGLONG start = Now();
    ok = ShellExecuteExA(&request) != FALSE;
    if (ok && request.hProcess)
        ok = WaitForSingleObject(request.hProcess, COMMAND_TIMEOUT_MS) == WAIT_OBJECT_0;
    double elapsed = Microseconds(Now() - start);
    if (request.hProcess)
        CloseHandle(request.hProcess);
    return elapsed;
}

} // namespace

void MeasureHold(const Config &config, const Paths &paths) {
    const char figure[] = "1 hold, code 4 (vs a bare window launching it)";
    const char directFigure[] = "1 hold, code 4 (vs direct launch from the bench)";
    Progress("hold: code 4 with exit_at_once.exe as the suspend command against a direct launch "
             "and a bare window launching it, %d rounds, more while unsure for up to %d s",
             config.holdRepetitions, config.holdBudgetSeconds);
    Program somnivo = {}, launcher = {};
    if (!StartSomnivo(paths, "hold", paths.exitAtOnce, "", false, somnivo)) {
        UnmeasuredRow(figure, HOLD_GOAL);
        return;
    }
    // The same launch and wait, asked for by a message to another process
    // that reads the command from a box: all of Somnivo's part but Somnivo.
    DWORD inputIdle;
    bool launcherReady =
        StartProgram(paths.bareWindow, Folder(paths, "hold-launcher"), SW_SHOWNORMAL, BARE_CLASS,
                     launcher, (PART_LAUNCHER + paths.exitAtOnce).c_str()) &&
        WaitUntilReady(launcher, Shown::Yes, inputIdle);
    std::vector<double> held, direct, relayed;
    int wrongAnswers = 0, failedLaunches = 0;
    auto round = [&](int index) {
        const int turns = launcherReady ? 3 : 2;
        for (int turn = 0; turn < turns; ++turn) {
            int whose = WhoseTurn(index, turn, turns);
            LRESULT answer = 0;
            double elapsed;
            if (whose == 0) {
                elapsed = TimePowerEvent(somnivo.window, PBT_APMSUSPEND, answer);
                // The flag would make the next code 4 run nothing; this clears it
                // and runs nothing itself.
                SendPowerEvent(somnivo.window, PBT_APMRESUMEAUTOMATIC);
            } else if (whose == 1) {
                bool ok;
                elapsed = TimeDirectLaunch(paths.exitAtOnce, ok);
                if (!ok)
                    ++failedLaunches;
            } else {
                elapsed = TimePowerEvent(launcher.window, PBT_APMSUSPEND, answer);
            }
            if (answer != 0)
                ++wrongAnswers;
            if (index >= 0)
                (whose == 0 ? held : whose == 1 ? direct : relayed).push_back(elapsed);
        }
    };
    // Judged like with like: a launch asked for by a message to a windowed
    // process, which reads the command from its box. A launch by the bench
    // itself, a console program with no window, is slower or faster by more
    // than Somnivo's whole part from one run to the next, as Wine's process
    // start goes.
    auto ratio = [&] {
        return MedianWithInterval(PairedRatios(held, launcherReady ? relayed : direct));
    };
    // The first launches of a program fill Wine's caches; they say nothing
    // about the ones after.
    const int warmup = 2;
    RoundsTaken taken =
        RunRounds(warmup, config.holdRepetitions, 10, config.holdBudgetSeconds, round,
                  [&] { return Judge(ratio(), HOLD_GOAL.limit) == Verdict::Unsure; });
    StopAndCheck(somnivo, "somnivo.exe (hold)");
    StopAndCheck(launcher, "bare_window.exe launch= (hold)");
    std::string somnivoCell = RangeCell(Summarize(Milliseconds(held)), "ms", 1);
    std::string directCell = RangeCell(Summarize(Milliseconds(direct)), "ms", 1);
    if (launcherReady) {
        RatioRow(figure, somnivoCell, RangeCell(Summarize(Milliseconds(relayed)), "ms", 1), ratio(),
                 HOLD_GOAL);
        UnjudgedRatioRow(directFigure, somnivoCell, directCell,
                         MedianWithInterval(PairedRatios(held, direct)));
    } else {
        RatioRow(directFigure, somnivoCell, directCell, ratio(), HOLD_GOAL);
        Note("hold: bare_window.exe launch= did not start; Somnivo is judged against the direct "
             "launch alone.");
    }
    // The difference within a round, in milliseconds, shows Somnivo's own
    // share beside the launch it waits for.
    std::vector<double> differences;
    for (size_t index = 0; index < held.size() && index < direct.size(); ++index)
        differences.push_back((held[index] - direct[index]) / 1000.0);
    MedianInterval difference = MedianWithInterval(differences);
    Note(Format("hold: baseline = ShellExecuteExA \"open\" of the same exit_at_once.exe from the "
                "bench plus WaitForSingleObject; Somnivo minus it within a round: median "
                "%+.1f ms [95 %% interval %+.1f to %+.1f]. The bare window launching it is "
                "bare_window.exe launch=: sent code 4, it reads the command from its box and "
                "starts and waits for it as Somnivo does; the goal is judged against it.",
                difference.median, difference.lowerBound, difference.upperBound));
    Note(RoundsNote("hold", taken, config.holdRepetitions, config.holdBudgetSeconds));
    if (wrongAnswers)
        Note(Format("hold: %d answers to code 4 were not 0.", wrongAnswers));
    if (failedLaunches)
        Note(Format("hold: %d direct launches failed or timed out.", failedLaunches));
}
