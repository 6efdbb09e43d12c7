#include "sleep/wait_window.h"

#include "sleep/sleep_program.h"
#include "ui/child_controls.h"
#include "ui/display_scale.h"
#include "ui/resource.h"
#include "ui/window_classes.h"
#include "ui/window_layout.h"

#include <atomic>
#include <iterator>

namespace {

const DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// In the ANSI code page the ellipsis is a character in some and missing in
// others: the text goes to the label as Unicode.
const wchar_t WAIT_TEXT[] = L"Running the suspend command before sleep\u2026";

// The labels are as wide as the window, which leaves room for their texts
// at every scale.
// Each row: identifier, class, extended style, style, {x, y, width, height}
// at 96 DPI, fit, text, failure message.
// clang-format off
const ChildControl CONTROLS[] = {
    {IDC_SLEEP_WAIT_TEXT, "STATIC", 0, LABEL_STYLE,  { 10, 12, 270, 16}, Fit::Fixed, "",       nullptr},
    {IDC_SLEEP_ELAPSED,   "STATIC", 0, LABEL_STYLE,  { 10, 32, 270, 16}, Fit::Fixed, "0 s",    nullptr},
    {IDCANCEL,            "BUTTON", 0, BUTTON_STYLE, {107, 56,  75, 23}, Fit::Fixed, "Cancel", nullptr},
};
// clang-format on

// As wide as the settings window, and as far below the screen's middle.
const WindowLayout LAYOUT = {
    .leftOfMiddle = 150,
    .aboveMiddle = 42,
    .width = 300,
    .height = 115,
    .controls = CONTROLS,
    .controlCount = std::size(CONTROLS),
};

// Set on the window's thread, read by the thread that asks the instances.
std::atomic<bool> cancelled(false);
DWORD waitStarted = 0;

LRESULT OnWaitCreate(HWND window) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ControlScale scale = SystemScale(window);
    for (const ChildControl &control : CONTROLS)
        CreateChildControl(window, instance, control, scale);
    SetDlgItemTextW(window, IDC_SLEEP_WAIT_TEXT, WAIT_TEXT);
    waitStarted = GetTickCount();
    SetTimer(window, ELAPSED_TIMER_ID, ELAPSED_TIMER_MS, nullptr);
    return 0;
}

LRESULT OnElapsedTimer(HWND window) {
    char text[32];
    wsprintfA(text, "%lu s", static_cast<unsigned long>((GetTickCount() - waitStarted) / 1000));
    SetDlgItemTextA(window, IDC_SLEEP_ELAPSED, text);
    return 0;
}

// Stops the waiting only: the command runs on, and the thread that asked
// readies Somnivo again once its answer has come.
LRESULT CancelWait(HWND window) {
    cancelled = true;
    KillTimer(window, ELAPSED_TIMER_ID);
    ShowWindow(window, SW_HIDE);
    return 0;
}

// Whatever the notification code: a click, Esc, or Enter on the button.
LRESULT OnWaitCommand(HWND window, WPARAM wParam) {
    if (LOWORD(wParam) == IDCANCEL)
        CancelWait(window);
    return 0;
}

LRESULT OnWaitDpiChanged(HWND window, WPARAM dpis, LPARAM suggested) {
    return OnDpiChanged(window, LAYOUT, dpis, suggested);
}

} // namespace

HWND CreateWaitWindow(HINSTANCE instance, int screenWidth, int screenHeight) {
    cancelled = false;
    int dpi = SystemDpi();
    RECT rect = PlacedOnScreen(LAYOUT, screenWidth, screenHeight, dpi);
    // Above the windows the suspend commands open, a console among them: the
    // window tells why the machine does not sleep yet, and holds the Cancel.
    HWND window =
        CreateWindowExA(WS_EX_TOPMOST, SLEEP_WAIT_WINDOW_CLASS, SLEEP_WAIT_WINDOW_TITLE,
                        WS_CAPTION | WS_SYSMENU, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    FitToOwnDpi(window, LAYOUT, dpi, screenWidth, screenHeight);
    return window;
}

bool WaitCancelled() {
    return cancelled;
}

LRESULT CALLBACK WaitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnWaitCreate(window);
    case WM_TIMER:
        return OnElapsedTimer(window);
    case WM_COMMAND:
        return OnWaitCommand(window, wParam);
    case WM_CLOSE:
        return CancelWait(window);
    case WM_DPICHANGED:
        return OnWaitDpiChanged(window, wParam, lParam);
    case WM_SLEEP_DONE:
        return OnSleepDone(window, wParam);
    case WM_NCDESTROY:
        return OnNcDestroy(window, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
