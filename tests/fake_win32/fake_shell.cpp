// The shell32 part of the fake: launching commands and the notification
// area's icons.
#include "fake_state.h"

#include <string.h>

namespace fake {

// Holds for every later ShellExecuteExA until Reset.
void SetShellAnswer(ShellAnswer answer) {
    state().shellAnswer = answer;
}
const std::vector<ShellRequest> &ShellRequests() {
    return state().shellRequests;
}

std::vector<HANDLE> OpenProcessHandles() {
    // A copy, ordered by handle value, so it stays unchanged when CloseHandle later erases from
    // the set.
    return std::vector<HANDLE>(state().openProcesses.begin(), state().openProcesses.end());
}

int BadCloses() {
    return state().badCloses;
}

std::vector<TrayIcon> TrayIcons() {
    return state().trayIcons;
}
void ShellRefusesIcons() {
    state().shellRefusesIcons = true;
}
int LiveLoadedIcons() {
    // Counts the entries of loadedIcons, the handle-to-image map that NIM_ADD copies images from.
    return static_cast<int>(state().loadedIcons.size());
}

} // namespace fake

using namespace fake;

namespace {

std::string Text(LPCSTR text) {
    // "(null)" keeps an absent verb or file apart from an empty one in ShellRequest.
    return text ? text : "(null)";
}

bool OtherFieldsZero(const SHELLEXECUTEINFOA &request) {
    // hProcess is included, so a request that still carries a handle from an earlier call reports
    // false.
    return !request.hInstApp && !request.lpIDList && !request.lpClass && !request.hkeyClass &&
           !request.dwHotKey && !request.hIconOrMonitor && !request.hProcess;
}

std::vector<TrayIcon>::iterator FindIcon(HWND window, UINT id) {
    // An icon is identified by its window and id together; end() means none.
    auto &icons = state().trayIcons;
    for (auto icon = icons.begin(); icon != icons.end(); ++icon)
        if (icon->window == window && icon->id == id)
            return icon;
    return icons.end();
}

} // namespace

BOOL ShellExecuteExA(SHELLEXECUTEINFOA *request) {
    Record("ShellExecuteExA", Field("cbSize", request->cbSize), Field("fMask", Hex(request->fMask)),
           Field("hwnd", request->hwnd), Field("verb", request->lpVerb),
           Field("file", request->lpFile), Field("parameters", request->lpParameters),
           Field("directory", request->lpDirectory), Field("nShow", request->nShow));
    // Parameters and directory are kept only as present or absent; their text exists only in the
    // recorded line.
    state().shellRequests.push_back(
        {request->cbSize, request->fMask, request->hwnd, Text(request->lpVerb),
         Text(request->lpFile), request->lpParameters != nullptr, request->lpDirectory != nullptr,
         request->nShow, OtherFieldsZero(*request)});
    switch (state().shellAnswer) {
    case ShellAnswer::StartsProcess:
        // A new process#N handle stays in openProcesses until CloseHandle erases it.
        request->hProcess = reinterpret_cast<HANDLE>(NewHandle(NumberedName(HandleKind::Process)));
        state().openProcesses.insert(request->hProcess);
        return TRUE;
    case ShellAnswer::StartsNoProcess:
        // Succeeds and leaves hProcess as the caller set it.
        return TRUE;
    case ShellAnswer::Refuses:
        break;
    }
    return FALSE;
}

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA *data) {
    // Indexed by message, since NIM_ADD, NIM_MODIFY and NIM_DELETE are 0, 1 and 2; any other
    // message is shown as "?".
    const char *names[] = {"NIM_ADD", "NIM_MODIFY", "NIM_DELETE"};
    // szTip need not be terminated, so strnlen stops at the array's size.
    std::string tip(data->szTip, strnlen(data->szTip, sizeof data->szTip));
    Record("Shell_NotifyIconA", Literal(message < 3 ? names[message] : "?"),
           Field("cbSize", data->cbSize), Field("hWnd", data->hWnd), Field("uID", data->uID),
           Field("uFlags", data->uFlags), Field("callback", Hex(data->uCallbackMessage)),
           Field("hIcon", data->hIcon), Field("tip", tip.c_str()));
    // Checked after recording, so refused requests still appear in the record; only the version 1
    // size is accepted.
    if (state().shellRefusesIcons || data->cbSize != NOTIFYICONDATAA_V1_SIZE)
        return FALSE;
    auto existing = FindIcon(data->hWnd, data->uID);
    switch (message) {
    case NIM_ADD: {
        // Adding a window and id pair that is already there fails.
        if (existing != state().trayIcons.end())
            return FALSE;
        // The shell keeps a copy of the image, not the handle.
        auto image = state().loadedIcons.find(data->hIcon);
        state().trayIcons.push_back(
            {data->hWnd, data->uID, data->uFlags, data->uCallbackMessage,
             image != state().loadedIcons.end() ? image->second : Name(data->hIcon), tip});
        return TRUE;
    }
    case NIM_DELETE:
        if (existing == state().trayIcons.end())
            return FALSE;
        state().trayIcons.erase(existing);
        return TRUE;
    case NIM_MODIFY:
        // Changes nothing stored; it only reports whether the icon exists.
        return existing != state().trayIcons.end();
    default:
        return FALSE;
    }
}
