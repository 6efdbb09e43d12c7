#include "platform/system_dlls.h"

#include "platform/windows_version.h"

#include <string.h>

namespace {

typedef BOOL(WINAPI *SetDefaultDllDirectoriesFunction)(DWORD directories);

// The LOAD_LIBRARY_SEARCH flags came with AddDllDirectory (Windows 8, and
// Vista and 7 with KB2533623), and its presence is how Microsoft says to tell
// them there. Elsewhere a flag Windows does not know is refused (7) or, as
// reported of XP, ignored, and an ignored one loads by name: from the exe's
// folder first.
bool KnowsSystem32Search() {
    return SystemFunction<FARPROC>("kernel32.dll", "AddDllDirectory") != nullptr;
}

// The full path, and the DLL's own folder, System32, first for what it loads
// in turn.
HMODULE LoadFromSystem32Path(const char *name) {
    char path[MAX_PATH];
    const size_t nameLength = strlen(name);
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 1 + nameLength >= MAX_PATH)
        return nullptr;
    path[length] = '\\';
    memcpy(path + length + 1, name, nameLength + 1);
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace

void SearchDllsInSystem32Only() {
    SetDefaultDllDirectoriesFunction setDefaultDllDirectories =
        SystemFunction<SetDefaultDllDirectoriesFunction>("kernel32.dll",
                                                         "SetDefaultDllDirectories");
    // On Vista with the update, CoCreateInstance of the shell's link object
    // is reported to fail after this call, and the shell goes through COM to
    // start a shortcut and many a document: a command could silently not run.
    if (setDefaultDllDirectories && !IsWindowsVista())
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystem32Dll(const char *name) {
    if (KnowsSystem32Search())
        return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return LoadFromSystem32Path(name);
}
