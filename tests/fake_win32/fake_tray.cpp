// The notification area's part of the fake: the icons the shell shows for
// the program, with the image copied from the handle it was given.
#include "fake_state.h"

#include <string.h>

namespace fake {

namespace {

std::vector<TrayIcon>::iterator FindIcon(HWND window, UINT id) {
    auto &icons = state().trayIcons;
    for (auto icon = icons.begin(); icon != icons.end(); ++icon)
        if (icon->window == window && icon->id == id)
            return icon;
    return icons.end();
}

} // namespace

std::vector<TrayIcon> TrayIcons() {
    return state().trayIcons;
}
void ShellRefusesIcons() {
    state().shellRefusesIcons = true;
}

} // namespace fake

using namespace fake;

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA *data) {
    const char *names[] = {"NIM_ADD", "NIM_MODIFY", "NIM_DELETE"};
    std::string tip(data->szTip, strnlen(data->szTip, sizeof data->szTip));
    Record("Shell_NotifyIconA", Literal(message < 3 ? names[message] : "?"),
           Field("cbSize", data->cbSize), Field("hWnd", data->hWnd), Field("uID", data->uID),
           Field("uFlags", data->uFlags), Field("callback", Hex(data->uCallbackMessage)),
           Field("hIcon", data->hIcon), Field("tip", tip.c_str()));
    if (state().shellRefusesIcons || data->cbSize != NOTIFYICONDATAA_V1_SIZE)
        return FALSE;
    auto existing = FindIcon(data->hWnd, data->uID);
    switch (message) {
    case NIM_ADD: {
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
        return existing != state().trayIcons.end();
    default:
        return FALSE;
    }
}
