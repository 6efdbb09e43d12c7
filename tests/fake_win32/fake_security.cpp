// The security part of the fake: this process's token and the one privilege
// the program enables in it, which SetSuspendState asks for.
#include "fake_state.h"

#include <string.h>

using namespace fake;

namespace {

// The number Windows gives the shutdown privilege.
const DWORD SHUTDOWN_PRIVILEGE = 19;

} // namespace

BOOL OpenProcessToken(HANDLE process, DWORD access, PHANDLE token) {
    Record("OpenProcessToken", process, Hex(access));
    *token = reinterpret_cast<HANDLE>(NewHandle(NumberedName(HandleKind::Token)));
    state().threadsAndTokens.insert(*token);
    return TRUE;
}

BOOL LookupPrivilegeValueA(LPCSTR system, LPCSTR name, LUID *luid) {
    Record("LookupPrivilegeValueA", system, name);
    if (system || !name || strcmp(name, SE_SHUTDOWN_NAME) != 0)
        return FALSE;
    *luid = {SHUTDOWN_PRIVILEGE, 0};
    return TRUE;
}

// Only the shutdown privilege, enabled, is told apart; the record shows
// what was asked for.
BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState, DWORD,
                           PTOKEN_PRIVILEGES, LPDWORD) {
    const bool enablesShutdown = !disableAll && newState && newState->PrivilegeCount == 1 &&
                                 newState->Privileges[0].Luid.LowPart == SHUTDOWN_PRIVILEGE &&
                                 newState->Privileges[0].Luid.HighPart == 0 &&
                                 newState->Privileges[0].Attributes == SE_PRIVILEGE_ENABLED;
    Record("AdjustTokenPrivileges", token,
           Literal(enablesShutdown ? "SeShutdownPrivilege enabled" : "something else"));
    if (!state().threadsAndTokens.count(token))
        return FALSE;
    state().shutdownPrivilegeEnabled = state().shutdownPrivilegeEnabled || enablesShutdown;
    state().lastError = ERROR_SUCCESS;
    return TRUE;
}
