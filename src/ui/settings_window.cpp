#include "ui/settings_window.h"

#include "platform/control_text.h"
#include "power/suspend_resume_registration.h"
#include "settings/settings.h"
#include "ui/about_window.h"
#include "ui/child_controls.h"
#include "ui/display_scale.h"
#include "ui/resource.h"
#include "ui/settings_layout.h"
#include "ui/tray_icon.h"
#include "ui/window_classes.h"
#include "ui/window_layout.h"

#include <string.h>

namespace {

// The edit boxes show the loaded commands; the other controls their rows' texts.
const char *InitialText(int id) {
    switch (id) {
    case IDC_SUSPEND_EDIT:
        return TextAsString(&Settings.suspendPath);
    case IDC_RESUME_EDIT:
        return TextAsString(&Settings.resumePath);
    default:
        return nullptr;
    }
}

// The window can be moved, minimized and closed, not restored, sized or
// maximized. On the standard menu (Restore, Move, Size, Minimize, Maximize,
// separator, Close) deleting positions 0, 1 and 2 leaves Move, Minimize,
// separator, Close; position 4 is then past the end.
void RebuildSystemMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    const UINT positions[] = {0, 1, 2, 4};
    for (UINT position : positions)
        DeleteMenu(menu, position, MF_BYPOSITION);
    AppendMenuA(menu, MF_SEPARATOR, IDM_ABOUT, "seperator");
    AppendMenuA(menu, MF_STRING, IDM_ABOUT, "&About");
}

// The tail of both command messages: the About entry opens an About
// window, anything else goes to the default handling of its own message.
LRESULT OpenAboutOrPassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam == IDM_ABOUT)
        OpenAboutWindow(window);
    else
        DefWindowProcA(window, message, wParam, lParam);
    return 0;
}

void StoreEditedPath(HWND window, int boxId, Text *path) {
    char *text = nullptr;
    switch (ReadControlText(window, boxId, &text)) {
    // A box whose creation failed never showed the loaded command, and a
    // text that could not be read was not erased: keep the loaded one.
    case ControlText::Missing:
    case ControlText::NoMemory:
        return;
    // An emptied box is an erased command, and stays erased.
    case ControlText::Empty:
        SetText(path, "", 0);
        return;
    case ControlText::Read:
        SetText(path, text, strlen(text));
        GlobalFree(text);
        return;
    }
}

void StoreEditedPaths(HWND window) {
    StoreEditedPath(window, IDC_SUSPEND_EDIT, &Settings.suspendPath);
    StoreEditedPath(window, IDC_RESUME_EDIT, &Settings.resumePath);
}

} // namespace

// A top-level window gets a caption from the system although the style
// names none; it has no maximize box and no sizing border. Sized at the
// system's DPI, the only one known before the window exists.
HWND CreateSettingsWindow(HINSTANCE instance, int screenWidth, int screenHeight) {
    int dpi = SystemDpi();
    RECT rect = PlacedOnScreen(SETTINGS_LAYOUT, screenWidth, screenHeight, dpi);
    HWND window = CreateWindowExA(
        0, SETTINGS_WINDOW_CLASS, SETTINGS_WINDOW_TITLE, SETTINGS_WINDOW_STYLE, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    FitToOwnDpi(window, SETTINGS_LAYOUT, dpi, screenWidth, screenHeight);
    return window;
}

LRESULT OnSettingsCreate(HWND window) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ControlScale scale = SystemScale(window);
    for (const ChildControl &control : SETTINGS_CONTROLS)
        CreateChildControl(window, instance, control, scale, InitialText(control.id));
    RebuildSystemMenu(window);
    WatchForTaskbarRestarts();
    RegisterSuspendResumeNotices(window);
    if (Settings.startMinimized) {
        CheckDlgButton(window, IDC_MINIMIZE_CHECK, BST_CHECKED);
        StartHidingToTray(window);
    }
    return 0;
}

LRESULT OnSettingsCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    // Only a click: other notifications of the check box carry a code in the
    // high word.
    if (wParam == IDC_MINIMIZE_CHECK)
        Settings.startMinimized = !Settings.startMinimized;
    return OpenAboutOrPassOn(window, WM_COMMAND, wParam, lParam);
}

LRESULT OnSettingsSystemCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    return OpenAboutOrPassOn(window, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT OnSettingsClose(HWND window) {
    DestroyWindow(window);
    return 0;
}

LRESULT OnSettingsDestroy(HWND window) {
    UnregisterSuspendResumeNotices();
    StoreEditedPaths(window);
    SaveSettings();
    // A window closed from outside while hidden would leave its icon behind.
    RemoveTrayIcon(window, TRAY_ICON_UID);
    PostQuitMessage(0);
    return 0;
}

// Windows ends the process after this without destroying the window, so the
// edits of a program that lives in the tray would be lost at every shut-down.
LRESULT OnSettingsEndSession(HWND window, WPARAM sessionEnds) {
    if (sessionEnds) {
        StoreEditedPaths(window);
        SaveSettings();
    }
    return 0;
}

LRESULT OnSettingsDpiChanged(HWND window, WPARAM dpis, LPARAM suggested) {
    return OnDpiChanged(window, SETTINGS_LAYOUT, dpis, suggested);
}
