// bare_sleep_asker: the companion's side of the sleep figure's floor, with
// none of somnivo-sleep's code. It asks the bare window (bare_window.exe
// launch=) what somnivo-sleep asks Somnivo, the request of code 0, and once
// answered calls SetSuspendState: the steps the design asks of the
// companion, and nothing else. A windowed program, as the companion is, so
// Wine gives it no console.
//
// Exits with 0 when the window answered TRUE and the call succeeded, 1 when
// either did not, 2 when there was no window, no SetSuspendState or no
// thread to ask from.
#include <windows.h>
#include <powrprof.h>

#include "bare_window_parts.h"
#include "platform/system_dlls.h"

namespace {

typedef decltype(&SetSuspendState) SetSuspendStateFunction;

struct Asking {
    HWND window;
    SetSuspendStateFunction setSuspendState;
};

// On a thread of its own, as the companion asks: the answer wakes a thread
// that waits on its SendMessageA alone, not one in a message loop.
DWORD WINAPI AskThenSleep(LPVOID parameter) {
    const Asking *asking = static_cast<const Asking *>(parameter);
    LRESULT answer = SendMessageA(asking->window, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0);
    bool slept = asking->setSuspendState(FALSE, FALSE, FALSE) != FALSE;
    return answer == TRUE && slept ? 0 : 1;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // From System32 alone, and before asking, as the companion readies its
    // call before any answer can come.
    HMODULE powrprof = LoadLibraryExA("powrprof.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    Asking asking = {FindWindowA(BARE_CLASS, nullptr),
                     DllFunction<SetSuspendStateFunction>(powrprof, "SetSuspendState")};
    HANDLE thread = asking.window && asking.setSuspendState
                        ? CreateThread(nullptr, 0, AskThenSleep, &asking, 0, nullptr)
                        : nullptr;
    DWORD exitCode = 2;
    if (thread) {
        WaitForSingleObject(thread, INFINITE);
        GetExitCodeThread(thread, &exitCode);
        CloseHandle(thread);
    }
    if (powrprof)
        FreeLibrary(powrprof);
    return static_cast<int>(exitCode);
}
