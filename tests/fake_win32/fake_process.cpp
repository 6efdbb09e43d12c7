// The process part of the fake: this process, its modules and its threads,
// its clock, and waiting for and closing handles, the started processes',
// the threads', the tokens' and the files' alike.
#include "fake_state.h"

#include <strings.h>
#include <unistd.h>

namespace fake {

int OpenThreadAndTokenHandles() {
    return static_cast<int>(state().threadsAndTokens.size());
}

void AdvanceTickCount(DWORD milliseconds) {
    state().tickCount += milliseconds;
}

} // namespace fake

using namespace fake;

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    Record("GetModuleHandleA", moduleName);
    if (!moduleName)
        return static_cast<HMODULE>(SharedHandle("module"));
    // Loaded in every GUI program; nothing else is asked for.
    for (const char *loaded : {"kernel32", "user32"})
        if (strcasecmp(moduleName, (std::string(loaded) + ".dll").c_str()) == 0)
            return static_cast<HMODULE>(SharedHandle(loaded));
    return nullptr;
}

DWORD GetCurrentProcessId() {
    Record("GetCurrentProcessId");
    return static_cast<DWORD>(getpid());
}

DWORD GetLastError() {
    return state().lastError;
}

HANDLE GetCurrentProcess() {
    return SharedHandle("current process");
}

DWORD GetTickCount() {
    return state().tickCount;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId) {
    Record("CreateThread", stackSize, Presence{parameter != nullptr, "parameter"}, Hex(flags));
    HANDLE thread = reinterpret_cast<HANDLE>(NewHandle(NumberedName(HandleKind::Thread)));
    state().threadsAndTokens.insert(thread);
    if (threadId)
        *threadId = 1;
    start(parameter);
    return thread;
}

// Recorded, not slept: a test sees the pause without taking it.
void Sleep(DWORD milliseconds) {
    Record("Sleep", milliseconds);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    Record("WaitForSingleObject", handle, Named(milliseconds, {{INFINITE, "INFINITE"}}));
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE handle) {
    Record("CloseHandle", handle);
    if (CloseFakeFile(handle) || state().threadsAndTokens.erase(handle))
        return TRUE;
    if (!state().openProcesses.erase(handle)) {
        ++state().badCloses;
        return FALSE;
    }
    return TRUE;
}
