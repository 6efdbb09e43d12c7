// The controls' part of the fake: what the system's own controls do with
// their messages, and the calls that reach a control through its parent.
#include "fake_state.h"

#include <algorithm>
#include <commctrl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace fake {

namespace {

HWND Child(HWND parent, int id) {
    for (HWND window : state().creationOrder) {
        const Window &candidate = state().windows[window];
        if (!candidate.destroyed && candidate.parent == parent && candidate.id == id &&
            (candidate.style & WS_CHILD))
            return window;
    }
    return nullptr;
}

} // namespace

LRESULT BuiltInControl(Window &control, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_SETFONT:
        control.font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case BM_SETCHECK:
        control.check = wParam;
        return 0;
    case BM_GETCHECK:
        return static_cast<LRESULT>(control.check);
    default:
        return 0;
    }
}

void SetControlText(HWND parent, int id, const std::string &text) {
    FindWindow(Child(parent, id))->text = text;
}

std::string ControlText(HWND parent, int id) {
    return Get(Child(parent, id)).text;
}

WPARAM CheckState(HWND parent, int id) {
    return Get(Child(parent, id)).check;
}

void FailCreateControl(int id) {
    state().failingControls.insert(id);
}

} // namespace fake

using namespace fake;

HWND GetDlgItem(HWND dialog, int id) {
    Record("GetDlgItem", dialog, id);
    return Child(dialog, id);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    Record("SetDlgItemTextA", dialog, id, text);
    Window *control = FindWindow(Child(dialog, id));
    if (!control)
        return FALSE;
    control->text = text ? text : "";
    return TRUE;
}

// BM_SETCHECK to the button with that identifier, when there is one.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    Record("CheckDlgButton", dialog, id, check);
    Window *button = FindWindow(Child(dialog, id));
    if (!button)
        return FALSE;
    BuiltInControl(*button, BM_SETCHECK, check);
    return TRUE;
}

// Kept as UTF-8, so a test compares it with a literal of its own. The host's
// wchar_t holds a whole code point.
BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t *text) {
    std::string utf8;
    for (const wchar_t *at = text; at && *at; ++at) {
        unsigned long code = static_cast<unsigned long>(*at);
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    Record("SetDlgItemTextW", dialog, id, utf8.c_str());
    Window *control = FindWindow(Child(dialog, id));
    if (!control)
        return FALSE;
    control->text = utf8;
    return TRUE;
}

// Within user32's limit of 1024 characters.
int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(buffer, 1024, format, arguments);
    va_end(arguments);
    return written;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize) {
    // The buffer is memory, named like a handle, not text.
    Record("GetDlgItemTextA", dialog, id, static_cast<const void *>(buffer), bufferSize);
    if (bufferSize <= 0)
        return 0;
    const std::string text = Get(Child(dialog, id)).text;
    // Like an edit box: the text ends at its first NUL.
    size_t length = std::min(strlen(text.c_str()), static_cast<size_t>(bufferSize - 1));
    memcpy(buffer, text.c_str(), length);
    buffer[length] = '\0';
    return static_cast<UINT>(length);
}

int GetWindowTextLengthA(HWND window) {
    Record("GetWindowTextLengthA", window);
    return static_cast<int>(strlen(Get(window).text.c_str()));
}

void InitCommonControls() {
    Record("InitCommonControls");
}
