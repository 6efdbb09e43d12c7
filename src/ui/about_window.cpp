#include "ui/about_window.h"

#include "somnivo_version.h"
#include "ui/child_controls.h"
#include "ui/display_scale.h"
#include "ui/resource.h"
#include "ui/window_classes.h"
#include "ui/window_layout.h"

#include <iterator>

namespace {

#define NAME_PREFIX "Somnivo v"
// The version follows the "v" directly.
const char NAME[] = NAME_PREFIX SOMNIVO_VERSION;

const DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;

// The OK button goes without a failure message: the window can still be
// closed through its caption, so a missing button is not worth one.
// Each row: identifier, class, extended style, style, {x, y, width, height}
// at 96 DPI, fit, text, failure message.
// clang-format off
const ChildControl CONTROLS[] = {
    {IDC_ABOUT_NAME,      "STATIC", 0, LABEL_STYLE,  { 64,  10, 200, 15}, Fit::Text,  NAME,                                        "Failed to create appname"},
    {IDC_ABOUT_AUTHOR,    "STATIC", 0, LABEL_STYLE,  { 87,  50, 150, 15}, Fit::Text,  "by the Somnivo developers",                 "Failed to create author label"},
    {IDC_ABOUT_COPYRIGHT, "STATIC", 0, LABEL_STYLE,  { 10,  65, 300, 15}, Fit::Text,  SOMNIVO_COPYRIGHT,                           "Failed to create copyright label"},
    {IDC_ABOUT_WEBSITE,   "STATIC", 0, LABEL_STYLE,  { 40,  80, 300, 15}, Fit::Text,  "https://somnivo.example.org/",              "Failed to create website label"},
    {IDC_ABOUT_OK,        "BUTTON", 0, BUTTON_STYLE, {102, 110,  75, 22}, Fit::Fixed, "OK",                                        nullptr},
};
// clang-format on

// By the screen's middle, with the icon at the top left.
const WindowLayout LAYOUT = {
    .leftOfMiddle = 142,
    .aboveMiddle = 90,
    .width = 285,
    .height = 179,
    .controls = CONTROLS,
    .controlCount = std::size(CONTROLS),
};
const int ICON_PLACE = 10;
const int ICON_SIZE = 32;

LRESULT OnAboutCreate(HWND window) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ControlScale scale = SystemScale(window);
    for (const ChildControl &control : CONTROLS)
        CreateChildControl(window, instance, control, scale);
    return 0;
}

// Loaded at the size it is drawn at, so a size drawn for that grid is
// chosen rather than another stretched.
LRESULT OnAboutPaint(HWND window) {
    int dpi = WindowDpi(window);
    int place = Scaled(ICON_PLACE, dpi);
    int size = Scaled(ICON_SIZE, dpi);
    HICON icon =
        static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APPICON),
                                      IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window, &paint);
    DrawIconEx(context, place, place, icon, size, size, 0, nullptr, DI_NORMAL);
    EndPaint(window, &paint);
    if (icon)
        DestroyIcon(icon);
    return 0;
}

LRESULT OnAboutCommand(HWND window, WPARAM wParam) {
    // Whatever the notification code: a click, or Enter on the default button.
    if (LOWORD(wParam) == IDC_ABOUT_OK)
        DestroyWindow(window);
    return 0;
}

LRESULT OnAboutClose(HWND window) {
    DestroyWindow(window);
    return 0;
}

LRESULT OnAboutDpiChanged(HWND window, WPARAM dpis, LPARAM suggested) {
    return OnDpiChanged(window, LAYOUT, dpis, suggested);
}

} // namespace

LRESULT CALLBACK AboutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnAboutCreate(window);
    case WM_PAINT:
        return OnAboutPaint(window);
    case WM_COMMAND:
        return OnAboutCommand(window, wParam);
    case WM_CLOSE:
        return OnAboutClose(window);
    case WM_DPICHANGED:
        return OnAboutDpiChanged(window, wParam, lParam);
    case WM_NCDESTROY:
        return OnNcDestroy(window, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Not modal: every About command opens one more, centred on the screen as it
// measures now.
void OpenAboutWindow(HWND owner) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int dpi = SystemDpi();
    RECT rect = PlacedOnScreen(LAYOUT, screenWidth, screenHeight, dpi);
    HWND about = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, ABOUT_WINDOW_CLASS,
                                 ABOUT_WINDOW_TITLE, WS_DLGFRAME | WS_SYSMENU, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    FitToOwnDpi(about, LAYOUT, dpi, screenWidth, screenHeight);
    ShowWindow(about, SW_SHOW);
    UpdateWindow(about);
}
