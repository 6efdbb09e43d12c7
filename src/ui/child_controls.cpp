/*
 * Makes and re-lays the program's child controls from table rows: LaidOut scales a row's 96-DPI
 * rectangle and, above 96 DPI, widens text-fitted controls to their measured text.
 * CreateChildControl applies it once at creation and LayOutControls again at a new DPI, each also
 * giving the control the scale's font.
 */
#include "ui/child_controls.h"

#include "ui/display_scale.h"

#include <string.h>

namespace {

// Between a check box's box and its text, at 96 DPI.
const int CHECK_GAP = 4;

// Measures in the given font on the parent's device context and puts the old font back before
// releasing it; the width stays 0 if measuring fails.
int TextWidth(HWND parent, HFONT font, const char *text) {
    HDC context = GetDC(parent);
    HGDIOBJ previous = SelectObject(context, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(context, text, static_cast<int>(strlen(text)), &size);
    SelectObject(context, previous);
    ReleaseDC(parent, context);
    return size.cx;
}

// The box a check box draws before its text, and the gap after it; the
// system's figure is for the system's DPI.
int CheckMarkWidth(int dpi) {
    // The check metric is at the system DPI, so it is rescaled: 16 at 96 drawn at 144 gives 24,
    // plus a 6-pixel gap, 30.
    return MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpi, SystemDpi()) + Scaled(CHECK_GAP, dpi);
}

} // namespace

Bounds LaidOut(HWND parent, const ChildControl &control, const ControlScale &scale) {
    Bounds at = {Scaled(control.at96.x, scale.dpi), Scaled(control.at96.y, scale.dpi),
                 Scaled(control.at96.width, scale.dpi), Scaled(control.at96.height, scale.dpi)};
    // At or below 96 DPI, or for fixed rows, the scaled table rectangle is used unmeasured.
    if (scale.dpi <= BASE_DPI || control.fit == Fit::Fixed)
        return at;
    int needed = TextWidth(parent, scale.font, control.text);
    if (control.fit == Fit::TextAndCheckMark)
        needed += CheckMarkWidth(scale.dpi);
    // Text that already fits keeps the table's width.
    if (needed <= at.width)
        return at;
    // Widens only when more room than the table width lies to the right, never past the client
    // edge: needed 320, x 10, client 300, width 270 gives 290.
    int room = scale.clientWidth - at.x;
    if (room > at.width)
        at.width = needed < room ? needed : room;
    return at;
}

HWND CreateChildControl(HWND parent, HINSTANCE instance, const ChildControl &control,
                        const ControlScale &scale, const char *text) {
    Bounds at = LaidOut(parent, control, scale);
    HWND child = CreateWindowExA(control.extendedStyle, control.className, "", control.style, at.x,
                                 at.y, at.width, at.height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                 instance, nullptr);
    if (!child && control.failureMessage)
        MessageBoxA(parent, control.failureMessage, "Serious Braindamage", MB_ICONERROR);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(scale.font), FALSE);
    // Edit-box rows have null text, so their creator passes it here.
    SetDlgItemTextA(parent, control.id, text ? text : control.text);
    return child;
}

void LayOutControls(HWND parent, const ChildControl *controls, size_t count,
                    const ControlScale &scale) {
    for (size_t i = 0; i < count; ++i) {
        HWND child = GetDlgItem(parent, controls[i].id);
        // A control whose creation failed has no window and is skipped.
        if (!child)
            continue;
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(scale.font), FALSE);
        Bounds at = LaidOut(parent, controls[i], scale);
        SetWindowPos(child, nullptr, at.x, at.y, at.width, at.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
