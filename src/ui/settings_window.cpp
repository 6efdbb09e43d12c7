#include "ui/settings_window.h"

#include "power/suspend_resume_registration.h"
#include "settings/settings.h"
#include "ui/about_window.h"
#include "ui/child_controls.h"
#include "ui/control_text.h"
#include "ui/display_scale.h"
#include "ui/resource.h"
#include "ui/tray_icon.h"
#include "ui/window_classes.h"
#include "ui/window_layout.h"

#include <string.h>

namespace {

const DWORD EDIT_STYLE = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
const DWORD CHECK_STYLE = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;

// clang-format off
const ChildControl CONTROLS[] = {
    {IDC_SUSPEND_EDIT,   "EDIT",   WS_EX_CLIENTEDGE, EDIT_STYLE,  {10, 25, 270, 20}, Fit::Fixed,            nullptr,                                      "Couldn't create textbox"},
    {IDC_RESUME_EDIT,    "EDIT",   WS_EX_CLIENTEDGE, EDIT_STYLE,  {10, 65, 270, 20}, Fit::Fixed,            nullptr,                                      "Couldn't create textbox2"},
    {IDC_SUSPEND_LABEL,  "STATIC", 0,                LABEL_STYLE, {10, 10, 220, 15}, Fit::Text,             "Path to what you want executed on Suspend:", "Couldn't create static"},
    {IDC_RESUME_LABEL,   "STATIC", 0,                LABEL_STYLE, {10, 47, 220, 15}, Fit::Text,             "Path to what you want executed on Resume:",  "Couldn't create second static"},
    {IDC_MINIMIZE_CHECK, "BUTTON", 0,                CHECK_STYLE, {10, 95, 200, 20}, Fit::TextAndCheckMark, "Make this program minimized at startup",     "Couldn't create checkbox"},
};
// clang-format on
const ChildControl &SUSPEND_EDIT = CONTROLS[0];
const ChildControl &RESUME_EDIT = CONTROLS[1];
const ChildControl &SUSPEND_LABEL = CONTROLS[2];
const ChildControl &RESUME_LABEL = CONTROLS[3];
const ChildControl &MINIMIZE_CHECK = CONTROLS[4];

// 300 by 150, 15 pixels below the screen's middle.
const WindowLayout LAYOUT = {150, 60, 300, 150, CONTROLS, sizeof CONTROLS / sizeof CONTROLS[0]};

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
    RECT rect = PlacedOnScreen(LAYOUT, screenWidth, screenHeight, dpi);
    HWND window = CreateWindowExA(0, SETTINGS_WINDOW_CLASS, SETTINGS_WINDOW_TITLE,
                                  WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                  instance, nullptr);
    FitToOwnDpi(window, LAYOUT, dpi, screenWidth, screenHeight);
    return window;
}

LRESULT OnSettingsCreate(HWND window) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ControlScale scale = SystemScale(window);
    CreateChildControl(window, instance, SUSPEND_EDIT, scale, TextAsString(&Settings.suspendPath));
    CreateChildControl(window, instance, RESUME_EDIT, scale, TextAsString(&Settings.resumePath));
    CreateChildControl(window, instance, SUSPEND_LABEL, scale);
    CreateChildControl(window, instance, RESUME_LABEL, scale);
    HWND minimizeCheck = CreateChildControl(window, instance, MINIMIZE_CHECK, scale);
    RebuildSystemMenu(window);
    WatchForTaskbarRestarts();
    RegisterSuspendResumeNotices(window);
    if (Settings.startMinimized) {
        SendMessageA(minimizeCheck, BM_SETCHECK, BST_CHECKED, 0);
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
    return OnDpiChanged(window, LAYOUT, dpis, suggested);
}
