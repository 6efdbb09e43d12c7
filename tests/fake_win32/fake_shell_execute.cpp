// The shell's launching part of the fake: how the shell answers a request
// to run a command, and the process handles it hands out.
#include "fake_state.h"

namespace fake {

namespace {

std::string Text(LPCSTR text) {
    return text ? text : "(null)";
}

bool OtherFieldsZero(const SHELLEXECUTEINFOA &request) {
    return !request.hInstApp && !request.lpIDList && !request.lpClass && !request.hkeyClass &&
           !request.dwHotKey && !request.hIconOrMonitor && !request.hProcess;
}

} // namespace

void SetShellAnswer(ShellAnswer answer) {
    state().shellAnswer = answer;
}
const std::vector<ShellRequest> &ShellRequests() {
    return state().shellRequests;
}
void DuringNextShellExecute(std::function<void()> action) {
    state().duringShellExecute = std::move(action);
}

std::vector<HANDLE> OpenProcessHandles() {
    return std::vector<HANDLE>(state().openProcesses.begin(), state().openProcesses.end());
}

int BadCloses() {
    return state().badCloses;
}

} // namespace fake

using namespace fake;

BOOL ShellExecuteExA(SHELLEXECUTEINFOA *request) {
    Record("ShellExecuteExA", Field("cbSize", request->cbSize), Field("fMask", Hex(request->fMask)),
           Field("hwnd", request->hwnd), Field("verb", request->lpVerb),
           Field("file", request->lpFile), Field("parameters", request->lpParameters),
           Field("directory", request->lpDirectory), Field("nShow", request->nShow));
    state().shellRequests.push_back(
        {request->cbSize, request->fMask, request->hwnd, Text(request->lpVerb),
         Text(request->lpFile), request->lpParameters != nullptr, request->lpDirectory != nullptr,
         request->nShow, OtherFieldsZero(*request)});
    // Taken first: a command started from inside the action is a call of its own.
    std::function<void()> meanwhile = std::move(state().duringShellExecute);
    state().duringShellExecute = nullptr;
    if (meanwhile)
        meanwhile();
    switch (state().shellAnswer) {
    case ShellAnswer::StartsProcess:
        request->hProcess = reinterpret_cast<HANDLE>(NewHandle(NumberedName(HandleKind::Process)));
        state().openProcesses.insert(request->hProcess);
        return TRUE;
    case ShellAnswer::StartsNoProcess:
        return TRUE;
    case ShellAnswer::Refuses:
        break;
    }
    return FALSE;
}
