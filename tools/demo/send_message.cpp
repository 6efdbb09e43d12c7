// send_message: the demo's stand-in for a user's clicks, posted to the
// program's own windows, found by the class and title its headers give:
//
//   send_message about         the settings window's system menu, About
//   send_message minimize      the settings window's minimize button
//   send_message close-about   the About window's close button
//   send_message raise-wait    a click on somnivo-sleep's waiting window, which
//                              brings it before the console of the suspend
//                              command; Wine's desktop shows a console opened
//                              later above it, topmost or not
//
// Posted, not sent: the window handles it in its own time, as it would a
// click.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "ui/resource.h"
#include "ui/window_classes.h"

namespace {

struct Click {
    const char *name;
    const char *windowClass;
    const char *windowTitle;
    UINT message;
    WPARAM wParam;
};

const Click CLICKS[] = {
    {"about", SETTINGS_WINDOW_CLASS, SETTINGS_WINDOW_TITLE, WM_SYSCOMMAND, IDM_ABOUT},
    {"minimize", SETTINGS_WINDOW_CLASS, SETTINGS_WINDOW_TITLE, WM_SYSCOMMAND, SC_MINIMIZE},
    {"close-about", ABOUT_WINDOW_CLASS, ABOUT_WINDOW_TITLE, WM_CLOSE, 0},
    // No message: the window is put at the top.
    {"raise-wait", SLEEP_WAIT_WINDOW_CLASS, SLEEP_WAIT_WINDOW_TITLE, WM_NULL, 0},
};

const Click *FindClick(const char *name) {
    for (const Click &click : CLICKS)
        if (std::strcmp(click.name, name) == 0)
            return &click;
    return nullptr;
}

} // namespace

int main(int argc, char *argv[]) {
    const Click *click = argc == 2 ? FindClick(argv[1]) : nullptr;
    if (!click) {
        std::fputs("usage: send_message about | minimize | close-about | raise-wait\n", stderr);
        return 2;
    }
    // Hidden windows count too: a window in the tray still takes messages.
    HWND window = FindWindowA(click->windowClass, click->windowTitle);
    if (!window) {
        std::fprintf(stderr, "send_message: no window \"%s\" of class %s\n", click->windowTitle,
                     click->windowClass);
        return 1;
    }
    if (click->message == WM_NULL) {
        if (SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE))
            return 0;
        std::fprintf(stderr, "send_message: could not raise window \"%s\"\n", click->windowTitle);
        return 1;
    }
    if (!PostMessageA(window, click->message, click->wParam, 0)) {
        std::fprintf(stderr, "send_message: could not post to window \"%s\"\n", click->windowTitle);
        return 1;
    }
    return 0;
}
