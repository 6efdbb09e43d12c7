/*
 * Finds the child control, measures its text and copies it into a zero-filled global block one
 * byte longer, for the terminator. Each early return leaves *text untouched.
 */
#include "platform/control_text.h"

ControlText ReadControlText(HWND parent, int id, char **text) {
    HWND control = GetDlgItem(parent, id);
    if (!control)
        return ControlText::Missing;
    int length = GetWindowTextLengthA(control);
    if (length <= 0)
        return ControlText::Empty;
    char *buffer = static_cast<char *>(GlobalAlloc(GMEM_ZEROINIT, length + 1));
    if (!buffer)
        return ControlText::NoMemory;
    GetDlgItemTextA(parent, id, buffer, length + 1);
    *text = buffer;
    return ControlText::Read;
}
