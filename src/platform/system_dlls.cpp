#include "platform/system_dlls.h"

#include <string.h>

namespace {

typedef BOOL(WINAPI *SetDefaultDllDirectoriesFunction)(DWORD directories);

} // namespace

void SearchDllsInSystem32Only() {
    SetDefaultDllDirectoriesFunction setDefaultDllDirectories =
        DllFunction<SetDefaultDllDirectoriesFunction>(GetModuleHandleA("kernel32.dll"),
                                                      "SetDefaultDllDirectories");
    if (setDefaultDllDirectories)
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystem32Dll(const char *name) {
    HMODULE dll = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (dll)
        return dll;
    // A Windows that does not know the flag refuses it: the full path then,
    // and the DLL's own folder, System32, first for what it loads in turn.
    char path[MAX_PATH];
    const size_t nameLength = strlen(name);
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 1 + nameLength >= MAX_PATH)
        return nullptr;
    path[length] = '\\';
    memcpy(path + length + 1, name, nameLength + 1);
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
