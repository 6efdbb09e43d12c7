/*
 * Fills a class record for RegisterClassExA with only the procedure, module, icon, arrow cursor
 * and button-face background set, and every other field zero.
 */
#include "ui/window_classes.h"

#include <string.h>

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(WNDCLASSEXA) == 48, "the 32-bit window class record is 48 bytes");
#endif

WNDCLASSEXA WindowClass(HINSTANCE instance, const char *name, WNDPROC procedure, HICON icon) {
    WNDCLASSEXA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour goes in as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = name;
    return windowClass;
}
