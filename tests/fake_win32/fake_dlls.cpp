// The DLL part of the fake: the system DLLs the program reaches at run time,
// the functions it looks up in them, and where a DLL is looked for.
#include "fake_state.h"

#include <powrprof.h>

#include <string.h>
#include <strings.h>

namespace fake {

void WithoutSystem32Search() {
    state().withoutSystem32Search = true;
}
void WithoutPowrprof() {
    state().withoutPowrprof = true;
}
int LiveLoadedDlls() {
    return state().liveLoadedDlls;
}

} // namespace fake

using namespace fake;

namespace {

const char SYSTEM32[] = "C:\\WINDOWS\\system32";

// Through the generic function type, as the platform hands them out.
template <typename Function> FARPROC Address(Function *function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

bool FoundInSystem32(LPCSTR name, DWORD flags) {
    if (state().withoutPowrprof)
        return false;
    if (strcasecmp(name, (std::string(SYSTEM32) + "\\powrprof.dll").c_str()) == 0)
        return true;
    bool system32Only =
        (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) || (flags == 0 && state().searchesSystem32Only);
    return system32Only && strcasecmp(name, "powrprof.dll") == 0;
}

} // namespace

HMODULE LoadLibraryExA(LPCSTR name, HANDLE file, DWORD flags) {
    Record("LoadLibraryExA", name, file,
           Named(flags, {{LOAD_LIBRARY_SEARCH_SYSTEM32, "LOAD_LIBRARY_SEARCH_SYSTEM32"},
                         {LOAD_WITH_ALTERED_SEARCH_PATH, "LOAD_WITH_ALTERED_SEARCH_PATH"}}));
    if ((flags & LOAD_LIBRARY_SEARCH_SYSTEM32) && state().withoutSystem32Search) {
        state().lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    if (!FoundInSystem32(name, flags)) {
        state().lastError = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    ++state().liveLoadedDlls;
    return static_cast<HMODULE>(SharedHandle("powrprof"));
}

BOOL FreeLibrary(HMODULE module) {
    Record("FreeLibrary", module);
    if (module != SharedHandle("powrprof") || state().liveLoadedDlls == 0) {
        ++state().badCloses;
        return FALSE;
    }
    --state().liveLoadedDlls;
    return TRUE;
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
    Record("GetSystemDirectoryA", size);
    if (size < sizeof SYSTEM32)
        return sizeof SYSTEM32;
    memcpy(buffer, SYSTEM32, sizeof SYSTEM32);
    return sizeof SYSTEM32 - 1;
}

BOOL SetDefaultDllDirectories(DWORD directories) {
    Record("SetDefaultDllDirectories",
           Named(directories, {{LOAD_LIBRARY_SEARCH_SYSTEM32, "LOAD_LIBRARY_SEARCH_SYSTEM32"}}));
    state().searchesSystem32Only = directories == LOAD_LIBRARY_SEARCH_SYSTEM32;
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    Record("GetProcAddress", module, name);
    if (module == SharedHandle("kernel32") && !state().withoutSystem32Search &&
        strcmp(name, "SetDefaultDllDirectories") == 0)
        return Address(SetDefaultDllDirectories);
    if (module == SharedHandle("powrprof") && strcmp(name, "GetPwrCapabilities") == 0)
        return Address(GetPwrCapabilities);
    if (module == SharedHandle("powrprof") && strcmp(name, "SetSuspendState") == 0)
        return Address(SetSuspendState);
    if (module != SharedHandle("user32"))
        return nullptr;
    if (strcmp(name, "GetDpiForWindow") == 0 && !state().dpiForWindowMissing)
        return Address(GetDpiForWindow);
    if (state().suspendResumeFunctionsMissing)
        return nullptr;
    if (strcmp(name, "RegisterSuspendResumeNotification") == 0)
        return Address(RegisterSuspendResumeNotification);
    if (strcmp(name, "UnregisterSuspendResumeNotification") == 0)
        return Address(UnregisterSuspendResumeNotification);
    return nullptr;
}
