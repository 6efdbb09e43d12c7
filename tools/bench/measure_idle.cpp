// Figure 4: the CPU time Somnivo uses while nothing happens, shown and
// hidden, beside a bare window idling through the same seconds.
#include <windows.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_stats.h"
#include "measurements.h"
#include "somnivo_under_test.h"
#include "system_tables.h"

namespace {

// Not one tick of the system's 10 ms CPU clock while idle.
const Goal IDLE_GOAL = {"%.0f ms", 0.0};

} // namespace

// Starts Somnivo shown and hidden and bare_window.exe shown and hidden, then samples all four
// processes' CPU time over the same repeated windows. It writes one row per window state, and
// writes unmeasured rows when any of the four failed to start.
void MeasureIdle(const Config &config, const Paths &paths) {
    Progress("idle: CPU time over %d s, %d times, somnivo.exe and bare_window.exe side by side, "
             "shown and hidden",
             config.idleSeconds, config.idleRepetitions);
    // All four at once: each pair lives through the same seconds of the machine.
    Program shownSomnivo = {}, hiddenSomnivo = {}, shownBare = {}, hiddenBare = {};
    DWORD inputIdle;
    // The new result is combined as "call && started", so every later start is still attempted
    // after an earlier one fails.
    bool started = StartSomnivo(paths, "idle-shown", "", "", false, shownSomnivo);
    started = StartSomnivo(paths, "idle-hidden", "", "", true, hiddenSomnivo) && started;
    // WaitUntilReady runs only when StartProgram succeeded, because of the short circuit.
    started = StartProgram(paths.bareWindow, Folder(paths, "idle-bare-shown"), SW_SHOWNORMAL,
                           BARE_CLASS, shownBare) &&
              WaitUntilReady(shownBare, Shown::Yes, inputIdle) && started;
    started = StartProgram(paths.bareWindow, Folder(paths, "idle-bare-hidden"), SW_HIDE, BARE_CLASS,
                           hiddenBare) &&
              WaitUntilReady(hiddenBare, Shown::No, inputIdle) && started;
    // Measures only when all four programs started and were ready.
    if (started) {
        // The report loop below depends on this order: index 0 and 1 are Somnivo shown and hidden,
        // and index 2 and 3 are the bare window in the same states.
        Program *programs[] = {&shownSomnivo, &hiddenSomnivo, &shownBare, &hiddenBare};
        // The hide timer, the tray icon's arrival and the first paints are
        // start-up work, not idling.
        Sleep(1000);
        // Read once, after the start-up second, for the closing note only.
        double startupCpu = CpuMilliseconds(shownSomnivo.process.dwProcessId);
        std::vector<double> used[4];
        // Each round reads all four counters, sleeps, and reads them again. For example, with
        // idleSeconds 10, a process at 120 ms before and 130 ms after adds 10 ms for that round.
        for (int round = 0; round < config.idleRepetitions; ++round) {
            double before[4];
            // All four are read back to back, so each program's window covers nearly the same
            // seconds.
            for (int index = 0; index < 4; ++index)
                before[index] = CpuMilliseconds(programs[index]->process.dwProcessId);
            Sleep(static_cast<DWORD>(config.idleSeconds) * 1000);
            for (int index = 0; index < 4; ++index)
                used[index].push_back(CpuMilliseconds(programs[index]->process.dwProcessId) -
                                      before[index]);
        }
        // states[state] labels Somnivo's index state, whose bare counterpart is at state + 2.
        const char *states[] = {"shown", "hidden"};
        for (int state = 0; state < 2; ++state) {
            Spread somnivo = Summarize(used[state]);
            Spread bare = Summarize(used[state + 2]);
            // The judged value is Somnivo's largest round, not its median, so a single 10 ms tick
            // in any round misses the 0 ms goal.
            Row(Format("4 idle CPU per %d s, %s (vs bare_window)", config.idleSeconds,
                       states[state]),
                RangeCell(somnivo, "ms", 0), RangeCell(bare, "ms", 0), "-", IDLE_GOAL,
                somnivo.maximum, Format("%d", somnivo.count));
        }
        // Checked after all rounds, so the note reports whether the hidden window stayed hidden
        // through the measurement.
        bool stillHidden = !IsWindowVisible(hiddenSomnivo.window);
        Note(Format("idle: %d windows of %d s each, all four programs at once; CPU time is user "
                    "+ kernel from the system's process table (NtQuerySystemInformation, "
                    "SystemProcessInformation), which Wine reads from Linux in steps of 10 ms; "
                    "the hidden Somnivo started with Minimize=YES and was measured from 1 s after "
                    "its window had gone (still hidden at the end: %s); baseline = "
                    "bare_window.exe shown, and started with SW_HIDE.",
                    config.idleRepetitions, config.idleSeconds, stillHidden ? "yes" : "no"));
        // Both readings are taken back to back. When they are equal, the note marks
        // GetProcessTimes as returning the caller's own times, which is why the figures come from
        // the process table instead.
        double onSomnivo = GetProcessTimesMilliseconds(shownSomnivo.process.hProcess);
        double onBench = GetProcessTimesMilliseconds(GetCurrentProcess());
        Note(Format("idle: the shown somnivo.exe had used %.0f ms of CPU 1 s after its window "
                    "appeared. GetProcessTimes said %.0f ms for somnivo.exe and %.0f ms for the "
                    "bench itself, read one after the other at the end%s.",
                    startupCpu, onSomnivo, onBench,
                    onSomnivo == onBench ? " (the caller's own times, whatever the process: "
                                           "not used)"
                                         : ""));
    } else {
        // Both rows are still written, so the table keeps its shape when a start fails.
        UnmeasuredRow("4 idle CPU, shown (vs bare_window)", IDLE_GOAL, "-");
        UnmeasuredRow("4 idle CPU, hidden (vs bare_window)", IDLE_GOAL, "-");
    }
    // Called for all four programs, whether or not each one started.
    StopAndCheck(shownSomnivo, "somnivo.exe (idle, shown)");
    StopAndCheck(hiddenSomnivo, "somnivo.exe (idle, hidden)");
    StopAndCheck(shownBare, "bare_window.exe (idle, shown)");
    StopAndCheck(hiddenBare, "bare_window.exe (idle, hidden)");
}
