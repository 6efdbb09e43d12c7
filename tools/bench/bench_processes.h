// Process control: starting a program, finding its window among the
// desktop's, and closing it the way a user would.
#ifndef SOMNIVO_BENCH_BENCH_PROCESSES_H
#define SOMNIVO_BENCH_BENCH_PROCESSES_H

#include <windows.h>

#include <string>

// Generous: a cold Wine may take seconds to start its first program.
const DWORD READY_TIMEOUT_MS = 30000;

struct Program {
    PROCESS_INFORMATION process;
    HWND window;
    const char *windowClass;
};

enum class Shown { Yes, No };

bool StartProgram(const std::string &exe, const std::string &folder, WORD showState,
                  const char *windowClass, Program &program, const char *arguments = nullptr);
// Ready means: the process has reached its message loop with nothing left
// to do (WaitForInputIdle), and its window exists in the wanted state.
bool WaitUntilReady(Program &program, Shown shown, DWORD &inputIdle);
// WM_CLOSE, then the process's end; terminated if it does not end.
bool StopProgram(Program &program, DWORD &exitCode);
// As StopProgram, with a note when the program did not end cleanly.
void StopAndCheck(Program &program, const char *what);

#endif
