// The child controls of the program's windows, each made from one row of a
// table in the same four steps, at the window's DPI.
#ifndef SOMNIVO_UI_CHILD_CONTROLS_H
#define SOMNIVO_UI_CHILD_CONTROLS_H

#include <windows.h>

#include <stddef.h>

// The style of every text label of the program's windows.
const DWORD LABEL_STYLE = WS_CHILD | WS_VISIBLE;

// A rectangle in the parent's client area.
struct Bounds {
    int x, y, width, height;
};

// Text grows faster than the figures as the DPI rises; above 96 DPI a label
// or a check box is made as wide as its text needs.
enum class Fit { Fixed, Text, TextAndCheckMark };

struct ChildControl {
    int id;
    const char *className;
    DWORD extendedStyle;
    DWORD style;
    Bounds at96;
    Fit fit;
    const char *text;           // null: the creator gives it (the edit boxes)
    const char *failureMessage; // null: a failed creation goes unreported
};

// What a window's controls are drawn at: its DPI, the font for it, and the
// width of its client area, which no control is widened past.
struct ControlScale {
    int dpi;
    HFONT font;
    int clientWidth;
};

// The control's rectangle at the scale: its figures scaled, and above 96 DPI
// widened to its text, though never past the client area's right edge.
Bounds LaidOut(HWND parent, const ChildControl &control, const ControlScale &scale);

// Creates the control, reports a failed creation in a message box owned by
// the parent, gives it the font and sets its text (the row's, unless text is
// given). Returns the control, or null when it could not be created; the
// parent goes on without it.
HWND CreateChildControl(HWND parent, HINSTANCE instance, const ChildControl &control,
                        const ControlScale &scale, const char *text = nullptr);

// Gives the parent's controls their rectangles and font at a new scale.
void LayOutControls(HWND parent, const ChildControl *controls, size_t count,
                    const ControlScale &scale);

#endif
