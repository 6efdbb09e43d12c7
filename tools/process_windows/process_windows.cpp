/*
 * Win32 helpers for starting processes and finding their windows. TopLevelWindows passes a
 * WindowSearch through EnumWindows' LPARAM and collects the matches. StartProcess and EndProcess
 * wrap CreateProcessA and TerminateProcess, and StartedProcess owns one process handle from Start
 * until it is destroyed, when the process is ended and the handle closed. RunnablePath and
 * UnderWine both look for an export that only Wine has.
 */
#include "process_windows.h"

#include <algorithm>
#include <string.h>

namespace {

// Windows numbers a message box's icon 0x14, Wine 0x440.
const int MESSAGE_BOX_ICON_IDS[] = {0x14, 0x440};

// The filter and the result in one object, so one pointer carries both through EnumWindows.
struct WindowSearch {
    DWORD processId;
    const char *className;
    const char *title;
    std::vector<HWND> found;
};

// Always returns TRUE, so the enumeration covers every top-level window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM searchParam) {
    WindowSearch &search = *reinterpret_cast<WindowSearch *>(searchParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId)
        return TRUE;
    char className[256] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, search.className) != 0)
        return TRUE;
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    // A null title accepts any title.
    if (!search.title || strcmp(title, search.title) == 0)
        search.found.push_back(window);
    return TRUE;
}

} // namespace

const char MESSAGE_BOX_CLASS[] = "#32770";

std::vector<HWND> TopLevelWindows(DWORD processId, const char *className, const char *title) {
    WindowSearch search = {processId, className, title, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool StartProcess(const std::string &exe, const std::string &arguments, const std::string &folder,
                  int showState, PROCESS_INFORMATION &started) {
    // The path is quoted so that a folder with spaces stays one argument; CreateProcessA takes the
    // command line as a writable buffer, hence the non-const string.
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    // A negative showState leaves dwFlags 0, so the program chooses its own first show state.
    if (showState >= 0) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(showState);
    }
    return CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &started) != FALSE;
}

void EndProcess(HANDLE process, DWORD timeoutMs) {
    // A process that has already ended is not terminated again.
    if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT)
        return;
    TerminateProcess(process, 1);
    // Waits so that, up to timeoutMs, the process is gone before the caller goes on.
    WaitForSingleObject(process, timeoutMs);
}

StartedProcess::~StartedProcess() {
    if (!process_)
        return;
    EndProcess(process_, endTimeoutMs_);
    CloseHandle(process_);
}

bool StartedProcess::Start(const std::string &exe, const std::string &arguments,
                           const std::string &folder, int showState) {
    PROCESS_INFORMATION started;
    if (!StartProcess(exe, arguments, folder, showState, started))
        return false;
    // Only the process handle is kept; the thread handle is closed at once.
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    id_ = started.dwProcessId;
    return true;
}

bool StartedProcess::Running() const {
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

DWORD StartedProcess::WaitForExit(DWORD timeoutMs) const {
    // STILL_ACTIVE is returned unchanged when there is no handle or the wait times out.
    DWORD exitCode = STILL_ACTIVE;
    if (process_ && WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_, &exitCode);
    return exitCode;
}

std::string RunnablePath(const char *builtPath) {
    using ToDosName = WCHAR *(CDECL *)(const char *);
    FARPROC found = GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name");
    // Only absolute Unix paths, starting with '/', go through Wine's conversion.
    if (found && builtPath[0] == '/') {
        // Through the generic function type, which GCC accepts for any function.
        ToDosName toDosName = reinterpret_cast<ToDosName>(reinterpret_cast<void (*)()>(found));
        WCHAR *dosName = toDosName(builtPath);
        if (dosName) {
            char path[MAX_PATH * 2] = "";
            WideCharToMultiByte(CP_ACP, 0, dosName, -1, path, sizeof path, nullptr, nullptr);
            // The returned buffer is freed with HeapFree on the process heap once it has been
            // converted.
            HeapFree(GetProcessHeap(), 0, dosName);
            return path;
        }
    }
    std::string path = builtPath;
    // Elsewhere only the separators change, e.g. "C:/build/x.exe" becomes "C:\build\x.exe".
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool UnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

HWND MessageBoxIconControl(HWND box) {
    HWND icon = nullptr;
    // The first id that yields a control wins; the Windows id is tried before Wine's.
    for (int id : MESSAGE_BOX_ICON_IDS)
        if (!icon)
            icon = GetDlgItem(box, id);
    return icon;
}
