// The system DLLs the program reaches at run time instead of importing them:
// functions newer than the oldest Windows it starts on, and powrprof.dll and
// shcore.dll. Windows looks for a DLL that is not one of its "KnownDLLs"
// beside the exe first, and a portable exe often runs from a download folder,
// where anyone could have left a DLL of that name; these come from System32
// only.
#ifndef SOMNIVO_PLATFORM_SYSTEM_DLLS_H
#define SOMNIVO_PLATFORM_SYSTEM_DLLS_H

#include <windows.h>

// From now on every DLL loaded by name, also by the system's own DLLs on the
// program's behalf, is looked for in System32 only. Where Windows cannot
// (before 8, and Vista and 7 without their update) nothing changes, and on
// Vista nothing changes either: there the narrowed search breaks the shell.
void SearchDllsInSystem32Only();

// The DLL of that name from System32, and from nowhere else, on every
// Windows from XP on; null when it cannot be had. Released with FreeLibrary.
HMODULE LoadSystem32Dll(const char *name);

// The named function of a loaded DLL, or null when the DLL or the function is
// missing. Through the generic function type, which converts to any other
// without a warning.
template <typename Function> Function DllFunction(HMODULE dll, const char *name) {
    return dll ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)))
               : nullptr;
}

// The named function of a system DLL every GUI program has loaded (kernel32,
// user32), or null on a Windows that has not got it yet.
template <typename Function> Function SystemFunction(const char *dll, const char *name) {
    return DllFunction<Function>(GetModuleHandleA(dll), name);
}

#endif
