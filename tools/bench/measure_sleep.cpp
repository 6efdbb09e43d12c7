// Figure 7: how soon somnivo-sleep.exe asks Windows to sleep once Somnivo's
// suspend command has ended, against the floor that any answer across
// processes has, a WM_NULL round trip to Somnivo's window.
//
// The command is end_when_told.exe, which ends when the bench says so; the
// system notes the moment it ended, the moment its handle is signalled for
// Somnivo's wait. SetSuspendState is the stand-in
// powrprof.dll's, in System32 of the bench's Wine prefix for somnivo-sleep.exe
// alone: it writes down the moment of its call and sleeps nothing.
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
#include "process_windows.h"
#include "somnivo_under_test.h"

namespace {

const Goal SLEEP_GOAL = {"<= %.1f", 1.2};
const char FIGURE[] = "7 sleep call after the command (vs WM_NULL after as long a wait)";
const char HOT_FIGURE[] = "7 sleep call after the command (vs WM_NULL back to back)";
const char COMMAND_NAME[] = "end_when_told.exe";
const DWORD STEP_TIMEOUT_MS = 30000;
// How long every party has waited when the command ends, and when the floor
// is taken: a thread woken after a wait answers slower than one kept busy.
const DWORD IDLE_MS = 200;
// WM_NULL round trips taken back to back for each round, their median kept.
const int BACK_TO_BACK_TRIPS = 9;

std::string CommandEventName(const std::string &run, const char *what) {
    return std::string(COMMAND_EVENT_PREFIX) + run + "-" + what;
}

std::string FolderOf(const std::string &path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

// The running suspend command: the program of that name that Somnivo
// started. The bench waits on it as Somnivo does.
HANDLE OpenCommandProcess(DWORD somnivoId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    HANDLE command = nullptr;
    for (BOOL more = Process32First(snapshot, &entry); more && !command;
         more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == somnivoId && _stricmp(entry.szExeFile, COMMAND_NAME) == 0)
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

struct SleepRound {
    double afterEnd;   // us from the command's end to the call; NaN when it failed
    double afterWait;  // us, a WM_NULL round trip after IDLE_MS
    double backToBack; // us, the median of WM_NULL round trips back to back
    DWORD exitCode;
};

// One run of somnivo-sleep.exe against the waiting Somnivo.
SleepRound RunOnce(const std::string &sleepExe, const std::string &folder, const Program &somnivo,
                   HANDLE started, HANDLE release, const std::string &log) {
    SleepRound result = {NAN, RoundTripAfterAWait(somnivo.window),
                         BackToBackRoundTrip(somnivo.window), STILL_ACTIVE};
    // The round's call is then the log's one line.
    DeleteFileA(log.c_str());
    PROCESS_INFORMATION sleep;
    if (!StartProcess(sleepExe, "", folder, SW_SHOWNOACTIVATE, sleep))
        return result;
    HANDLE command = nullptr;
    if (WaitForSingleObject(started, STEP_TIMEOUT_MS) == WAIT_OBJECT_0)
        command = OpenCommandProcess(somnivo.process.dwProcessId);
    if (command) {
        // The companion waits on its answer, and nothing else runs.
        Sleep(IDLE_MS);
        SetEvent(release);
        // Waiting on the companion, which ends after its call, not on the
        // command: the bench wakes after the moment measured, not within it.
        if (WaitForSingleObject(sleep.hProcess, STEP_TIMEOUT_MS) == WAIT_OBJECT_0 &&
            WaitForSingleObject(command, STEP_TIMEOUT_MS) == WAIT_OBJECT_0) {
            GetExitCodeProcess(sleep.hProcess, &result.exitCode);
            unsigned long long ended = ExitTime(command);
            unsigned long long called = CallTime(log);
            if (ended && called)
                result.afterEnd = (static_cast<double>(called) - static_cast<double>(ended)) / 10.0;
        }
        CloseHandle(command);
    } else {
        SetEvent(release);
    }
    if (WaitForSingleObject(sleep.hProcess, STEP_TIMEOUT_MS) != WAIT_OBJECT_0)
        TerminateProcess(sleep.hProcess, 1);
    // Released for this round alone, every command that waited with it.
    ResetEvent(release);
    CloseHandle(sleep.hProcess);
    CloseHandle(sleep.hThread);
    // The sleep was only asked for: Somnivo is readied again as by a wake.
    SendPowerEvent(somnivo.window, PBT_APMRESUMEAUTOMATIC);
    return result;
}

} // namespace

void MeasureSleep(const Config &config, const Paths &paths) {
    Progress("sleep: somnivo-sleep.exe against Somnivo with end_when_told.exe as the suspend "
             "command, %d rounds, more while unsure for up to %d s",
             config.holdRepetitions, config.holdBudgetSeconds);
    const std::string built = FolderOf(paths.somnivo);
    const std::string sleepExe = built + "somnivo-sleep.exe";
    const std::string command = FolderOf(paths.exitAtOnce) + COMMAND_NAME;
    StandInPowrprof standIn(built + "tools\\powrprof_stand_in\\powrprof.dll", "somnivo-sleep.exe");
    // Named for this run of the bench, which the command learns from the
    // environment it inherits through Somnivo: a command left over from an
    // earlier run can neither be released nor report in this one's place.
    const std::string run = Format("%lu", GetCurrentProcessId());
    SetEnvironmentVariableA(COMMAND_RUN_VARIABLE, run.c_str());
    HANDLE started = CreateEventA(nullptr, FALSE, FALSE, CommandEventName(run, "started").c_str());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, CommandEventName(run, "release").c_str());
    const std::string folder = Folder(paths, "sleep");
    const std::string log = folder + "\\stand-in.log";
    SetEnvironmentVariableA("SOMNIVO_STAND_IN_LOG", log.c_str());
    Program somnivo = {};
    if (!standIn.Installed() || !started || !release ||
        !StartSomnivo(paths, "sleep", command, "", false, somnivo)) {
        Progress("sleep: %s", standIn.Installed() ? "Somnivo did not start"
                                                  : "no stand-in powrprof.dll in System32");
        UnmeasuredRow(FIGURE, SLEEP_GOAL);
    } else {
        std::vector<double> afterEnd, afterWait, backToBack;
        int failed = 0;
        auto round = [&](int index) {
            SleepRound once = RunOnce(sleepExe, folder, somnivo, started, release, log);
            if (once.exitCode != 0 || isnan(once.afterEnd))
                ++failed;
            if (index >= 0) {
                afterEnd.push_back(once.afterEnd);
                afterWait.push_back(once.afterWait);
                backToBack.push_back(once.backToBack);
            }
        };
        auto ratio = [&] { return MedianWithInterval(PairedRatios(afterEnd, afterWait)); };
        const int warmup = 2;
        RoundsTaken taken =
            RunRounds(warmup, config.holdRepetitions, 10, config.holdBudgetSeconds, round,
                      [&] { return Judge(ratio(), SLEEP_GOAL.limit) == Verdict::Unsure; });
        StopAndCheck(somnivo, "somnivo.exe (sleep)");
        std::string companion = RangeCell(Summarize(afterEnd), "us", 1);
        RatioRow(FIGURE, companion, RangeCell(Summarize(afterWait), "us", 1), ratio(), SLEEP_GOAL);
        UnjudgedRatioRow(HOT_FIGURE, companion, RangeCell(Summarize(backToBack), "us", 1),
                         MedianWithInterval(PairedRatios(afterEnd, backToBack)));
        Note("sleep: from the suspend command's exit time as the system notes it "
             "(GetProcessTimes), the moment its handle is signalled, to the system time the "
             "stand-in SetSuspendState takes at its call in somnivo-sleep.exe "
             "(GetSystemTimePreciseAsFileTime, the same clock); the path is Somnivo's wait "
             "ending, its answer to code 0 reaching the companion's asking thread, and the call. "
             "Every party has waited 200 ms when the command ends, and the floor judged against "
             "is one WM_NULL round trip to Somnivo's window after a 200 ms wait of the bench's, "
             "in the same round: a thread woken after a wait answers slower than one kept busy. "
             "The back-to-back floor, the median of 9 round trips one after the other as the "
             "latency figure takes them, is shown beside it.");
        Note(RoundsNote("sleep", taken, config.holdRepetitions, config.holdBudgetSeconds));
        if (failed)
            Note(Format("sleep: %d runs of somnivo-sleep.exe did not end with 0 and a call.",
                        failed));
    }
    SetEnvironmentVariableA("SOMNIVO_STAND_IN_LOG", nullptr);
    SetEnvironmentVariableA(COMMAND_RUN_VARIABLE, nullptr);
    if (started)
        CloseHandle(started);
    if (release)
        CloseHandle(release);
}
