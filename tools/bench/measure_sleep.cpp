// Figure 7: how soon somnivo-sleep.exe asks Windows to sleep once Somnivo's
// suspend command has ended, against the design's floor, a bare pair of
// programs doing the same steps, and against the floor that any answer
// across processes has, a WM_NULL round trip to Somnivo's window.
//
// The command is end_when_told.exe, which ends when the bench says so; the
// system notes the moment it ended, the moment its handle is signalled for
// Somnivo's wait. SetSuspendState is the stand-in
// powrprof.dll's, in System32 of the bench's Wine prefix for somnivo-sleep.exe
// and the bare asker alone: it writes down the moment of its call and sleeps
// nothing.
#include <windows.h>
#include <tlhelp32.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_rounds.h"
#include "bench_stats.h"
#include "end_when_told.h"
#include "measurements.h"
#include "native_powrprof.h"
#include "stand_in_environment.h"
#include "process_windows.h"
#include "somnivo_under_test.h"

namespace {

const Goal SLEEP_GOAL = {"<= %.1f", 1.2};
// As the hold's against its bare launcher: the same work on both sides.
const Goal BARE_PAIR_GOAL = {"<= %.2f", 1.10};
const char BARE_PAIR_FIGURE[] = "7 sleep call after the command (vs a bare pair)";
const char FIGURE[] = "7 sleep call after the command (vs WM_NULL after as long a wait)";
const char HOT_FIGURE[] = "7 sleep call after the command (vs WM_NULL back to back)";
const char COMMAND_NAME[] = "end_when_told.exe";
const char SLEEP_EXE[] = "somnivo-sleep.exe";
const char BARE_ASKER_EXE[] = "bare_sleep_asker.exe";
// How long every party has waited when the command ends, and when the floor
// is taken: a thread woken after a wait answers slower than one kept busy.
const DWORD IDLE_MS = 200;
// WM_NULL round trips taken back to back for each round, their median kept.
const int BACK_TO_BACK_TRIPS = 9;

HANDLE CreateCommandEvent(const std::string &run, const char *what, BOOL manualReset) {
    char name[128];
    return CreateEventA(nullptr, manualReset, FALSE, CommandEventName(name, run.c_str(), what));
}

// The running suspend command: the program of that name that the answering
// program started. The bench waits on it as that program does.
HANDLE OpenCommandProcess(DWORD answererId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    HANDLE command = nullptr;
    for (BOOL more = Process32First(snapshot, &entry); more && !command;
         more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == answererId && _stricmp(entry.szExeFile, COMMAND_NAME) == 0)
            command =
                OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, entry.th32ProcessID);
    CloseHandle(snapshot);
    return command;
}

double RoundTrip(HWND somnivo) {
    LONGLONG start = Now();
    SendMessageA(somnivo, WM_NULL, 0, 0);
    return Microseconds(Now() - start);
}

// After IDLE_MS of nothing, as the answer to the companion comes.
double RoundTripAfterAWait(HWND somnivo) {
    Sleep(IDLE_MS);
    return RoundTrip(somnivo);
}

double BackToBackRoundTrip(HWND somnivo) {
    std::vector<double> trips;
    for (int trip = 0; trip < BACK_TO_BACK_TRIPS; ++trip)
        trips.push_back(RoundTrip(somnivo));
    return Summarize(trips).median;
}

// The system time of the stand-in's call, in 100 ns units; 0 when it was
// not called.
unsigned long long CallTime(const std::string &log) {
    HANDLE file = CreateFileA(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    char line[256] = "";
    DWORD read = 0;
    ReadFile(file, line, sizeof line - 1, &read, nullptr);
    CloseHandle(file);
    line[read] = '\0';
    const char *time = strstr(line, "ft=");
    return time ? _strtoui64(time + 3, nullptr, 10) : 0;
}

// The system time the process ended at, in 100 ns units, as the system
// noted it: the moment its handle was signalled, whoever was waiting.
unsigned long long ExitTime(HANDLE process) {
    FILETIME creation, exit, kernel, user;
    if (!GetProcessTimes(process, &creation, &exit, &kernel, &user))
        return 0;
    return static_cast<unsigned long long>(exit.dwHighDateTime) << 32 | exit.dwLowDateTime;
}

// What every run of an asker shares: its working folder, the command's
// events and the stand-in's log.
struct SleepStage {
    std::string folder;
    HANDLE started;
    HANDLE release;
    std::string log;
};

struct SleepCall {
    double afterEnd; // us from the command's end to the call; NaN when it failed
    DWORD exitCode;
};

// One run of an asker (somnivo-sleep.exe, or the bare asker) against the
// program that answers it, waiting with the command it started.
SleepCall CallAfterTheCommand(const std::string &askerExe, const Program &answerer,
                              const SleepStage &stage) {
    SleepCall result = {NAN, STILL_ACTIVE};
    // The run's call is then the log's one line.
    DeleteFileA(stage.log.c_str());
    PROCESS_INFORMATION asker;
    if (!StartProcess(askerExe, "", stage.folder, SW_SHOWNOACTIVATE, asker))
        return result;
    HANDLE command = nullptr;
    if (WaitForSingleObject(stage.started, COMMAND_STEP_TIMEOUT_MS) == WAIT_OBJECT_0)
        command = OpenCommandProcess(answerer.process.dwProcessId);
    if (command) {
        // The asker waits on its answer, and nothing else runs.
        Sleep(IDLE_MS);
        SetEvent(stage.release);
        // Waiting on the asker, which ends after its call, not on the
        // command: the bench wakes after the moment measured, not within it.
        if (WaitForSingleObject(asker.hProcess, COMMAND_STEP_TIMEOUT_MS) == WAIT_OBJECT_0 &&
            WaitForSingleObject(command, COMMAND_STEP_TIMEOUT_MS) == WAIT_OBJECT_0) {
            GetExitCodeProcess(asker.hProcess, &result.exitCode);
            unsigned long long ended = ExitTime(command);
            unsigned long long called = CallTime(stage.log);
            if (ended && called)
                result.afterEnd = (static_cast<double>(called) - static_cast<double>(ended)) / 10.0;
        }
        CloseHandle(command);
    } else {
        SetEvent(stage.release);
    }
    if (WaitForSingleObject(asker.hProcess, COMMAND_STEP_TIMEOUT_MS) != WAIT_OBJECT_0)
        TerminateProcess(asker.hProcess, 1);
    // Released for this run alone, every command that waited with it.
    ResetEvent(stage.release);
    CloseHandle(asker.hProcess);
    CloseHandle(asker.hThread);
    return result;
}

bool Failed(const SleepCall &call) {
    return call.exitCode != 0 || isnan(call.afterEnd);
}

} // namespace

void MeasureSleep(const Config &config, const Paths &paths) {
    Progress("sleep: somnivo-sleep.exe against Somnivo and a bare asker against a bare window, "
             "with end_when_told.exe as the suspend command, %d rounds, more while unsure for up "
             "to %d s",
             config.holdRepetitions, config.holdBudgetSeconds);
    const std::string sleepExe = Beside(paths.somnivo, SLEEP_EXE);
    const std::string askerExe = Beside(paths.bareWindow, BARE_ASKER_EXE);
    const std::string command = Beside(paths.exitAtOnce, COMMAND_NAME);
    StandInPowrprof standIn(RunnablePath(STAND_IN_POWRPROF_BUILT_PATH), SLEEP_EXE);
    NativePowrprofFirst askerTakesStandIn(BARE_ASKER_EXE);
    // Named for this run of the bench, which the command learns from the
    // environment it inherits through Somnivo or the bare window: a command
    // left over from an earlier run can neither be released nor report in
    // this one's place.
    const std::string run = Format("%lu", GetCurrentProcessId());
    SetEnvironmentVariableA(COMMAND_RUN_VARIABLE, run.c_str());
    const std::string folder = Folder(paths, "sleep");
    const SleepStage stage = {folder, CreateCommandEvent(run, "started", FALSE),
                              CreateCommandEvent(run, "release", TRUE), folder + "\\stand-in.log"};
    SetEnvironmentVariableA(STAND_IN_LOG_VARIABLE, stage.log.c_str());
    Program somnivo = {}, bare = {};
    if (!standIn.Installed() || !stage.started || !stage.release ||
        !StartSomnivo(paths, "sleep", command, "", false, somnivo)) {
        Progress("sleep: %s", standIn.Installed() ? "Somnivo did not start"
                                                  : "no stand-in powrprof.dll in System32");
        UnmeasuredRow(BARE_PAIR_FIGURE, BARE_PAIR_GOAL);
        UnmeasuredRow(FIGURE, SLEEP_GOAL);
    } else {
        // Somnivo's part of the design without Somnivo: the same launch and
        // wait at the same message, asked for by the same steps.
        DWORD inputIdle;
        bool barePairReady =
            askerTakesStandIn.Set() &&
            StartProgram(paths.bareWindow, Folder(paths, "sleep-bare"), SW_SHOWNORMAL, BARE_CLASS,
                         bare, (PART_LAUNCHER + command).c_str()) &&
            WaitUntilReady(bare, Shown::Yes, inputIdle);
        std::vector<double> afterEnd, afterWait, backToBack, bareAfterEnd;
        int failed = 0, bareFailed = 0;
        auto round = [&](int index) {
            const int turns = barePairReady ? 2 : 1;
            for (int turn = 0; turn < turns; ++turn) {
                if (WhoseTurn(index, turn, turns) == 0) {
                    double wait = RoundTripAfterAWait(somnivo.window);
                    double hot = BackToBackRoundTrip(somnivo.window);
                    SleepCall call = CallAfterTheCommand(sleepExe, somnivo, stage);
                    // The sleep was only asked for: Somnivo is readied again
                    // as by a wake.
                    SendPowerEvent(somnivo.window, PBT_APMRESUMEAUTOMATIC);
                    failed += Failed(call);
                    if (index >= 0) {
                        afterEnd.push_back(call.afterEnd);
                        afterWait.push_back(wait);
                        backToBack.push_back(hot);
                    }
                } else {
                    // Nothing to ready: the bare window keeps no flag, and
                    // would launch the command again at any other code.
                    SleepCall call = CallAfterTheCommand(askerExe, bare, stage);
                    bareFailed += Failed(call);
                    if (index >= 0)
                        bareAfterEnd.push_back(call.afterEnd);
                }
            }
        };
        auto ratio = [&] { return MedianWithInterval(PairedRatios(afterEnd, afterWait)); };
        auto bareRatio = [&] { return MedianWithInterval(PairedRatios(afterEnd, bareAfterEnd)); };
        auto unsure = [&] {
            return Judge(ratio(), SLEEP_GOAL.limit) == Verdict::Unsure ||
                   (barePairReady && Judge(bareRatio(), BARE_PAIR_GOAL.limit) == Verdict::Unsure);
        };
        const int warmup = 2;
        RoundsTaken taken =
            RunRounds(warmup, config.holdRepetitions, 10, config.holdBudgetSeconds, round, unsure);
        StopAndCheck(somnivo, "somnivo.exe (sleep)");
        StopAndCheck(bare, "bare_window.exe launch= (sleep)");
        std::string companion = RangeCell(Summarize(afterEnd), "us", 1);
        if (barePairReady)
            RatioRow(BARE_PAIR_FIGURE, companion, RangeCell(Summarize(bareAfterEnd), "us", 1),
                     bareRatio(), BARE_PAIR_GOAL);
        else
            UnmeasuredRow(BARE_PAIR_FIGURE, BARE_PAIR_GOAL);
        RatioRow(FIGURE, companion, RangeCell(Summarize(afterWait), "us", 1), ratio(), SLEEP_GOAL);
        UnjudgedRatioRow(HOT_FIGURE, companion, RangeCell(Summarize(backToBack), "us", 1),
                         MedianWithInterval(PairedRatios(afterEnd, backToBack)));
        Note(Format("sleep: from the suspend command's exit time as the system notes it "
                    "(GetProcessTimes), the moment its handle is signalled, to the system time the "
                    "stand-in SetSuspendState takes at its call in somnivo-sleep.exe "
                    "(GetSystemTimePreciseAsFileTime, the same clock); the path is Somnivo's wait "
                    "ending, its answer to code 0 reaching the companion's asking thread, and the "
                    "call. Every party has waited %lu ms when the command ends, and the WM_NULL "
                    "floor is one round trip to Somnivo's window after a %lu ms wait of the "
                    "bench's, in the same round: a thread woken after a wait answers slower than "
                    "one kept busy. The back-to-back floor, the median of %d round trips one after "
                    "the other as the latency figure takes them, is shown beside it.",
                    static_cast<unsigned long>(IDLE_MS), static_cast<unsigned long>(IDLE_MS),
                    BACK_TO_BACK_TRIPS));
        Note(Format("sleep: the bare pair is the design's steps with no Somnivo code: "
                    "bare_window.exe launch= with the same end_when_told.exe in its box, which "
                    "starts it with ShellExecuteExA at WM_POWERBROADCAST, waits for it and answers "
                    "1 to code 0, and bare_sleep_asker.exe, which finds that window by its class, "
                    "sends it code 0 with SendMessageA from a worker thread and then calls "
                    "SetSuspendState of the same stand-in, loaded from System32. Both pairs run in "
                    "every round, each first in every other round, timed the same way after the "
                    "same %lu ms.",
                    static_cast<unsigned long>(IDLE_MS)));
        if (!barePairReady)
            Note("sleep: the bare pair did not start (bare_window.exe launch=, or the stand-in "
                 "for bare_sleep_asker.exe).");
        Note(RoundsNote("sleep", taken, config.holdRepetitions, config.holdBudgetSeconds));
        if (failed)
            Note(Format("sleep: %d runs of somnivo-sleep.exe did not end with 0 and a call.",
                        failed));
        if (bareFailed)
            Note(Format("sleep: %d runs of bare_sleep_asker.exe did not end with 0 and a call.",
                        bareFailed));
    }
    SetEnvironmentVariableA(STAND_IN_LOG_VARIABLE, nullptr);
    SetEnvironmentVariableA(COMMAND_RUN_VARIABLE, nullptr);
    if (stage.started)
        CloseHandle(stage.started);
    if (stage.release)
        CloseHandle(stage.release);
}
