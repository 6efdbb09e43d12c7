// Figure 5: Somnivo's handles and private memory before and after a run of
// suspend and resume cycles that each start both commands.
#include <windows.h>
#include <psapi.h>

#include <string.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_stats.h"
#include "measurements.h"
#include "somnivo_under_test.h"
#include "system_tables.h"

namespace {

// Handle growth must be exactly zero, printed with a sign.
const Goal HANDLES_GOAL = {"%+.0f", 0.0};
// Private memory may grow by at most 64 KiB over the cycles.
const Goal MEMORY_GOAL = {"<= %+.0f KiB", 64.0};

// One reading of a process. The first two fields are the judged figures, and the rest are the
// plain API results shown for comparison.
struct Footprint {
    // Negative when the system handle table could not be read, as checked in MeasureLeaks.
    long handles;
    double privateBytes;
    // What the plain calls report, shown so the reader can see why they are
    // not the figures.
    DWORD handleCountCall;
    SIZE_T privateUsageCall;
    SIZE_T pagefileUsageCall;
};

Footprint ReadFootprint(const Program &program) {
    Footprint footprint;
    footprint.handles = CountHandles(program.process.dwProcessId);
    footprint.privateBytes = PrivateCommittedBytes(program.process.hProcess);
    footprint.handleCountCall = 0;
    // A failed call is stored as DWORD -1, so it prints as 4294967295 in the note instead of 0.
    if (!GetProcessHandleCount(program.process.hProcess, &footprint.handleCountCall))
        footprint.handleCountCall = static_cast<DWORD>(-1);
    PROCESS_MEMORY_COUNTERS_EX memory;
    // Zeroed first, so the plain-call fields read 0 if GetProcessMemoryInfo fills nothing.
    memset(&memory, 0, sizeof memory);
    memory.cb = sizeof memory;
    // The EX structure is passed through the base pointer type with its own size in cb, so
    // PrivateUsage is filled as well.
    GetProcessMemoryInfo(program.process.hProcess,
                         reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory), sizeof memory);
    footprint.privateUsageCall = memory.PrivateUsage;
    footprint.pagefileUsageCall = memory.PagefileUsage;
    return footprint;
}

double KiB(double bytes) {
    return bytes / 1024.0;
}

} // namespace

// Runs suspend and resume cycles against a Somnivo whose two commands both exit at once. It
// compares handles and private bytes read before and after, with periodic checkpoints in between.
void MeasureLeaks(const Config &config, const Paths &paths) {
    Progress("leaks: %d suspend/resume cycles with exit_at_once.exe as both commands",
             config.cycles);
    std::string handleFigure = Format("5 handles after %d cycles (vs before)", config.cycles);
    std::string memoryFigure = Format("5 private bytes after %d cycles (vs before)", config.cycles);
    Program somnivo = {};
    // exitAtOnce serves as both the suspend and the resume command.
    if (!StartSomnivo(paths, "cycles", paths.exitAtOnce, paths.exitAtOnce, false, somnivo)) {
        UnmeasuredRow(handleFigure, HANDLES_GOAL);
        UnmeasuredRow(memoryFigure, MEMORY_GOAL);
        return;
    }
    // Counts every answer other than 0, to either code.
    int wrongAnswers = 0;
    std::vector<double> holds;
    std::string checkpoints;
    // A cycle sends code 4, which is timed, then code 7. Only timed cycles keep the hold time.
    auto cycle = [&](bool timed) {
        LRESULT answer;
        double held = TimePowerEvent(somnivo.window, PBT_APMSUSPEND, answer);
        if (answer != 0)
            ++wrongAnswers;
        if (SendPowerEvent(somnivo.window, PBT_APMRESUMESUSPEND) != 0)
            ++wrongAnswers;
        if (timed)
            holds.push_back(held);
    };
    // The resume command is started and not waited for; the last ones get
    // time to end, so the handles counted are not those of a launch in flight.
    const DWORD settleMs = 1000;
    // Warm-up cycles settle any first-use allocations before the baseline is read.
    for (int index = 0; index < config.warmupCycles; ++index)
        cycle(false);
    Sleep(settleMs);
    Footprint before = ReadFootprint(somnivo);
    LONGLONG start = Now();
    // Gives ten checkpoints when there are at least 10 cycles. For example, 250 cycles are read at
    // 25, 50, and so on up to 250. Fewer than 10 cycles are read after every cycle.
    const int checkpointEvery = config.cycles >= 10 ? config.cycles / 10 : 1;
    for (int index = 1; index <= config.cycles; ++index) {
        cycle(true);
        if (index % checkpointEvery == 0) {
            Footprint now = ReadFootprint(somnivo);
            // Each checkpoint appends " cycles:handles/KiB", for example " 25:118/2048".
            checkpoints += Format(" %d:%ld/%.0f", index, now.handles, KiB(now.privateBytes));
            Progress("leaks: %d cycles, %ld handles, %.0f KiB private", index, now.handles,
                     KiB(now.privateBytes));
        }
    }
    // This span also includes the checkpoint reads.
    double seconds = Microseconds(Now() - start) / 1e6;
    Sleep(settleMs);
    // Read after the same settle delay as the baseline, so both readings come from the same state.
    Footprint after = ReadFootprint(somnivo);
    // A known growth, to show the memory reading is not blind to one: the
    // edit box keeps a text sent to it in Somnivo's heap.
    std::string text(64 * 1024, 'x');
    // Sent after the after reading, so the known growth stays out of the judged figure.
    SendMessageA(GetDlgItem(somnivo.window, IDC_RESUME_EDIT), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
    double withText = PrivateCommittedBytes(somnivo.process.hProcess);
    StopAndCheck(somnivo, "somnivo.exe (cycles)");
    if (before.handles < 0 || after.handles < 0) {
        UnmeasuredRow(handleFigure, HANDLES_GOAL);
        Note("leaks: NtQuerySystemInformation(SystemExtendedHandleInformation) failed.");
    } else {
        // For example, 118 handles before and 119 after gives +1, which misses the goal of 0.
        long growth = after.handles - before.handles;
        Row(handleFigure, Format("%ld", after.handles), Format("%ld", before.handles),
            Format("%+ld", growth), HANDLES_GOAL, static_cast<double>(growth),
            Format("%d", config.cycles));
    }
    // For example, 2048 KiB before and 2112 KiB after gives +64 KiB, exactly at the limit.
    double growth = KiB(after.privateBytes - before.privateBytes);
    Row(memoryFigure, Format("%.0f KiB", KiB(after.privateBytes)),
        Format("%.0f KiB", KiB(before.privateBytes)), Format("%+.0f KiB", growth), MEMORY_GOAL,
        growth, Format("%d", config.cycles));
    Spread hold = Summarize(Milliseconds(holds));
    Note(Format("leaks: %d cycles (code 4, then code 7) after %d warm-up cycles took %.1f s, "
                "%.1f ms per cycle; code 4 held %.1f ms [IQR %.1f-%.1f] in them. Before and "
                "after are read %lu ms after the last cycle; their \"ratio\" cell is the growth.",
                config.cycles, config.warmupCycles, seconds, seconds * 1000.0 / config.cycles,
                hold.median, hold.lowerQuartile, hold.upperQuartile, settleMs));
    Note("leaks: handles are the entries of the system handle table "
         "(NtQuerySystemInformation, SystemExtendedHandleInformation) owned by somnivo.exe; "
         "private bytes are its committed MEM_PRIVATE regions (VirtualQueryEx).");
    // Measured against the after reading, so only the 64 KiB text's effect is shown.
    Note(Format("leaks: check of the memory reading: a 64 KiB text sent to the Resume box "
                "after the cycles moved it by %+.0f KiB.",
                KiB(withText - after.privateBytes)));
    Note(Format("leaks: the plain calls, before -> after: GetProcessHandleCount %lu -> %lu, "
                "PrivateUsage %.0f -> %.0f KiB, PagefileUsage %.0f -> %.0f KiB.",
                before.handleCountCall, after.handleCountCall,
                KiB(static_cast<double>(before.privateUsageCall)),
                KiB(static_cast<double>(after.privateUsageCall)),
                KiB(static_cast<double>(before.pagefileUsageCall)),
                KiB(static_cast<double>(after.pagefileUsageCall))));
    Note("leaks: cycles:handles/private KiB, read right after the cycle:" + checkpoints);
    if (wrongAnswers)
        Note(Format("leaks: %d answers were not 0.", wrongAnswers));
}
