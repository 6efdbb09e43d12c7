/*
 * Starts a program, waits until its window of the wanted class exists in the wanted visibility,
 * and closes it with WM_CLOSE, terminating it if that fails. A Program carries the process handles
 * from StartProgram into WaitUntilReady, which fills in its window, and into StopProgram, which
 * posts to that window, closes the handles and zeroes them. StopAndCheck skips a Program whose
 * process handle is null, so it may be called on a program that never started or has already been
 * stopped.
 */
#include "bench_processes.h"

#include <string.h>

#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "process_windows.h"

namespace {

// By process, not by title: other programs' windows in the same desktop must
// never answer in Somnivo's place.
HWND FindProcessWindow(const Program &program) {
    // The first window TopLevelWindows lists is taken, so a program with several windows of the
    // class answers through that one.
    std::vector<HWND> windows = TopLevelWindows(program.process.dwProcessId, program.windowClass);
    return windows.empty() ? nullptr : windows.front();
}

} // namespace

bool StartProgram(const std::string &exe, const std::string &folder, WORD showState,
                  const char *windowClass, Program &program, const char *arguments) {
    // Zeroed first so that a failed start leaves null handles, which StopProgram and StopAndCheck
    // treat as nothing to stop.
    memset(&program, 0, sizeof program);
    program.windowClass = windowClass;
    if (!StartProcess(exe, arguments ? arguments : "", folder, showState, program.process)) {
        Progress("could not start %s (error %lu)", exe.c_str(), GetLastError());
        return false;
    }
    return true;
}

bool WaitUntilReady(Program &program, Shown shown, DWORD &inputIdle) {
    // Set before WaitForInputIdle, so the whole wait, that call included, stays near
    // READY_TIMEOUT_MS; at 10 MHz this is 10,000,000 × 30000 / 1000 = 300,000,000 ticks,
    // multiplied before dividing so no precision is lost.
    LONGLONG deadline = Now() + TicksPerSecond() * READY_TIMEOUT_MS / 1000;
    inputIdle = WaitForInputIdle(program.process.hProcess, READY_TIMEOUT_MS);
    for (;;) {
        program.window = FindProcessWindow(program);
        if (program.window && (IsWindowVisible(program.window) != FALSE) == (shown == Shown::Yes))
            return true;
        // An exited process can never show its window, so the wait ends at once instead of running
        // to the deadline.
        if (WaitForSingleObject(program.process.hProcess, 0) == WAIT_OBJECT_0 || Now() > deadline)
            return false;
        Sleep(1);
    }
}

bool StopProgram(Program &program, DWORD &exitCode) {
    exitCode = STILL_ACTIVE;
    if (!program.process.hProcess)
        return false;
    if (program.window)
        PostMessageA(program.window, WM_CLOSE, 0, 0);
    bool ended = WaitForSingleObject(program.process.hProcess, 10000) == WAIT_OBJECT_0;
    if (!ended) {
        Progress("process %lu did not end after WM_CLOSE; terminating it",
                 program.process.dwProcessId);
        TerminateProcess(program.process.hProcess, 1);
        WaitForSingleObject(program.process.hProcess, 5000);
    }
    GetExitCodeProcess(program.process.hProcess, &exitCode);
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    // Zeroed so that a later StopAndCheck returns at once rather than closing the same handles
    // again.
    memset(&program.process, 0, sizeof program.process);
    return ended;
}

void StopAndCheck(Program &program, const char *what) {
    if (!program.process.hProcess)
        return;
    DWORD exitCode;
    bool ended = StopProgram(program, exitCode);
    if (!ended || exitCode != 0)
        Note(Format("%s did not end cleanly on WM_CLOSE (exit code %lu).", what, exitCode));
}
