// The fake's state, and the kernel32, gdi32 and comctl32 parts of the fake.
#include "fake_state.h"

#include <commctrl.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

namespace fake {

State &state() {
    static State instance;
    return instance;
}

void Reset() {
    for (auto &open : state().openFiles)
        close(open.second.descriptor);
    state() = State();
}

int LiveGlobalBlocks() {
    return static_cast<int>(state().globalBlocks.size());
}
void FailGlobalAlloc() {
    state().globalAllocFails = true;
}
void FailMoveFile() {
    state().moveFileFails = true;
}

} // namespace fake

using namespace fake;

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    Record("GetModuleHandleA", moduleName);
    if (!moduleName)
        return static_cast<HMODULE>(SharedHandle("module"));
    // Every GUI program has user32 loaded; nothing else is asked for.
    if (strcasecmp(moduleName, "user32.dll") == 0)
        return static_cast<HMODULE>(SharedHandle("user32"));
    return nullptr;
}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    Record("GlobalAlloc", Hex(flags), bytes);
    if (state().globalAllocFails)
        return nullptr;
    // Garbage unless asked for zeros, so a missing GMEM_ZEROINIT shows.
    void *block = malloc(bytes);
    memset(block, (flags & GMEM_ZEROINIT) ? 0 : 0xA5, bytes);
    state().globalBlocks.insert(block);
    NameHandle(block, NumberedName(HandleKind::Block));
    return block;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    Record("GlobalFree", memory);
    if (!state().globalBlocks.erase(memory))
        return memory; // not ours: the platform's failure
    free(memory);
    return nullptr;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    Record("WaitForSingleObject", handle, Named(milliseconds, {{INFINITE, "INFINITE"}}));
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE handle) {
    Record("CloseHandle", handle);
    if (CloseFakeFile(handle))
        return TRUE;
    if (!state().openProcesses.erase(handle)) {
        ++state().badCloses;
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags) {
    Record("MoveFileExA", existingName, newName, Hex(flags));
    if (state().moveFileFails)
        return FALSE;
    // Like the platform, replacing a directory fails; rename(2) refuses too.
    return rename(existingName, newName) == 0;
}

DWORD GetCurrentProcessId() {
    Record("GetCurrentProcessId");
    return static_cast<DWORD>(getpid());
}

HGDIOBJ GetStockObject(int object) {
    Record("GetStockObject", Named(object, {{DEFAULT_GUI_FONT, "DEFAULT_GUI_FONT"}}));
    return SharedHandle("DEFAULT_GUI_FONT");
}

void InitCommonControls() {
    Record("InitCommonControls");
}
