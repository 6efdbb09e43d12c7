// A powrprof.dll such as anyone could leave beside somnivo.exe in a download
// folder, standing for any code planted so. Loaded into a process, it leaves
// an empty file beside itself, named after it with ".loaded" added, and it
// offers the one function a program asks powrprof for.
#include <windows.h>

#include <string.h>

extern "C" __declspec(dllexport) BOOLEAN WINAPI GetPwrCapabilities(void *) {
    return FALSE;
}

BOOL WINAPI DllMain(HINSTANCE dll, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    const char suffix[] = ".loaded";
    char marker[MAX_PATH + sizeof suffix];
    DWORD length = GetModuleFileNameA(dll, marker, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    memcpy(marker + length, suffix, sizeof suffix);
    HANDLE file = CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return TRUE;
}
