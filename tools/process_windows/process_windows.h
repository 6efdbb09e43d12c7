// Other processes and their windows, seen from outside as a user or the
// system sees them: starting a process, finding its top-level windows, and
// the parts of a message box. Shared by the end-to-end driver, the Windows
// unit tests and the bench.
#ifndef SOMNIVO_PROCESS_WINDOWS_H
#define SOMNIVO_PROCESS_WINDOWS_H

#include <windows.h>

#include <string>
#include <vector>

// The visible or hidden top-level windows of a process with that class (and
// title, when one is given), in the desktop's order.
std::vector<HWND> TopLevelWindows(DWORD processId, const char *className,
                                  const char *title = nullptr);

// Starts exe in folder (an empty one: the caller's current folder), with the
// arguments after its quoted path on the command line. showState is what the
// program's first ShowWindow is told, or negative to leave it to the program.
// On success the caller closes both handles of started.
bool StartProcess(const std::string &exe, const std::string &arguments, const std::string &folder,
                  int showState, PROCESS_INFORMATION &started);

// Ends the process if it still runs and waits up to timeoutMs for it to be
// gone, so that a failed case leaves no program behind; the caller keeps the
// handle, which needs PROCESS_TERMINATE and SYNCHRONIZE.
void EndProcess(HANDLE process, DWORD timeoutMs);

// A process started for a check: ended, should it still run, and let go of
// when this goes, so that a failed case leaves no program behind.
class StartedProcess {
  public:
    // endTimeoutMs: how long the end waits for the process to be gone.
    explicit StartedProcess(DWORD endTimeoutMs) : endTimeoutMs_(endTimeoutMs) {}
    ~StartedProcess();
    StartedProcess(const StartedProcess &) = delete;
    StartedProcess &operator=(const StartedProcess &) = delete;

    // As StartProcess; false when it did not start, GetLastError saying why.
    bool Start(const std::string &exe, const std::string &arguments, const std::string &folder,
               int showState);
    HANDLE Handle() const { return process_; }
    DWORD Id() const { return id_; }
    bool Running() const;
    // The exit code once it has ended, or STILL_ACTIVE after the timeout.
    DWORD WaitForExit(DWORD timeoutMs) const;

  private:
    DWORD endTimeoutMs_;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// A file of the build tree as a path that CreateProcess takes. CMake knows the
// build's files by the paths of the build machine: under Wine those are Unix
// paths, which Wine itself turns into Windows paths; on Windows they are
// Windows paths already, only with forward slashes.
std::string RunnablePath(const char *builtPath);

// Wine shows some things its own way; a few checks differ there.
bool UnderWine();

// The window class of every message box, and the id of its text.
extern const char MESSAGE_BOX_CLASS[];
const int MESSAGE_BOX_TEXT_ID = 0xFFFF;
// The control that shows a message box's icon, or null when it has none.
HWND MessageBoxIconControl(HWND box);

#endif
