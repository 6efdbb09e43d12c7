/*
 * Routes each message of the settings window to its handler; the taskbar's recreation is matched
 * outside the switch, and everything else gets the default handling.
 */
#include "power/power_broadcast.h"
#include "ui/resource.h"
#include "ui/settings_window.h"
#include "ui/tray_icon.h"
#include "ui/window_classes.h"
#include "ui/window_layout.h"

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnSettingsCreate(window);
    case WM_DESTROY:
        return OnSettingsDestroy(window);
    case WM_CLOSE:
        return OnSettingsClose(window);
    case WM_ENDSESSION:
        return OnSettingsEndSession(window, wParam);
    case WM_GETMINMAXINFO:
        return OnMinMaxInfo(window);
    case WM_COMMAND:
        return OnSettingsCommand(window, wParam, lParam);
    case WM_SYSCOMMAND:
        return OnSettingsSystemCommand(window, wParam, lParam);
    case WM_TIMER:
        // Any timer is taken as the hide timer, as the identifier is not checked here.
        return OnHideTimer(window);
    case WM_POWERBROADCAST:
        // Power broadcasts from any sender reach the shared handler, and its result goes back to
        // that sender.
        return HandlePowerBroadcast(window, wParam);
    case WM_TRAYICON:
        return OnTrayIconMessage(window, lParam);
    case WM_DPICHANGED:
        return OnSettingsDpiChanged(window, wParam, lParam);
    case WM_NCDESTROY:
        return OnNcDestroy(window, wParam, lParam);
    default:
        // Registered at run time, so it cannot be a case of its own.
        if (IsTaskbarCreatedMessage(message))
            return OnTaskbarCreated(window);
        // Messages with no handler of their own, including any unmatched registered ones, fall
        // through to the default window procedure.
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
