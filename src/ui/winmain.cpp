/*
 * Starts the program: it limits the DLL search, reads the screen size, loads the settings,
 * registers both window classes, creates and shows the settings window, and pumps messages until
 * WM_QUIT. A failed registration or creation shows a warning box and returns 0.
 */
#include "platform/system_dlls.h"
#include "settings/settings.h"
#include "ui/resource.h"
#include "ui/settings_window.h"
#include "ui/window_classes.h"

#include <commctrl.h>
#include <string.h>

namespace {

bool RegisterWindowClasses(HINSTANCE instance) {
    WNDCLASSEXA settingsClass = WindowClass(instance, SETTINGS_WINDOW_CLASS, MainWndProc,
                                            LoadIconA(instance, MAKEINTRESOURCEA(IDI_APPICON)));
    WNDCLASSEXA aboutClass = WindowClass(instance, ABOUT_WINDOW_CLASS, AboutWndProc, nullptr);
    // Both classes must exist before any window of either is made; if the first registration
    // fails, the second is not tried.
    return RegisterClassExA(&settingsClass) && RegisterClassExA(&aboutClass);
}

int ShowStartupFailure(const char *text) {
    MessageBoxA(nullptr, text, "Error!", MB_ICONWARNING | MB_OK);
    return 0;
}

int RunMessageLoop() {
    // Zeroed, so a loop that fails before its first message ends with 0.
    MSG message;
    memset(&message, 0, sizeof message);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // After WM_QUIT, wParam holds the code given to PostQuitMessage, which is 0 from the settings
    // window's destruction.
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showState) {
    // Before anything can load a DLL on the program's behalf.
    SearchDllsInSystem32Only();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    InitCommonControls();
    LoadSettings();
    if (!RegisterWindowClasses(instance))
        return ShowStartupFailure("Window Registration Failed!");
    HWND window = CreateSettingsWindow(instance, screenWidth, screenHeight);
    if (!window)
        return ShowStartupFailure("Window Creation Failed!");
    // The start-up show state may be minimized, and OnMinMaxInfo turns that into hiding in the
    // tray.
    ShowWindow(window, showState);
    UpdateWindow(window);
    return RunMessageLoop();
}
