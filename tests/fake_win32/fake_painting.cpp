// The painting part of the fake: the screen's size and the system's
// metrics, painting's device contexts and drawing.
#include "fake_state.h"

#include <string.h>

namespace fake {

void SetScreenSize(int width, int height) {
    state().screenWidth = width;
    state().screenHeight = height;
}

// From then on WorkArea answers this rectangle instead of the whole screen.
void SetWorkArea(const RECT &area) {
    state().workArea = area;
    state().workAreaSet = true;
}

RECT WorkArea() {
    if (state().workAreaSet)
        return state().workArea;
    // When no work area was set, it is the whole screen as SetScreenSize last gave it.
    return {0, 0, state().screenWidth, state().screenHeight};
}

} // namespace fake

using namespace fake;

// The icon sizes and the check box's mark follow the system's DPI.
int GetSystemMetrics(int index) {
    Record("GetSystemMetrics", Named(index, {{SM_CXSCREEN, "SM_CXSCREEN"},
                                             {SM_CYSCREEN, "SM_CYSCREEN"},
                                             {SM_CXICON, "SM_CXICON"},
                                             {SM_CYICON, "SM_CYICON"},
                                             {SM_CXSMICON, "SM_CXSMICON"},
                                             {SM_CYSMICON, "SM_CYSMICON"},
                                             {SM_CXMENUCHECK, "SM_CXMENUCHECK"}}));
    const int dpi = state().systemDpi;
    switch (index) {
    case SM_CXSCREEN:
        return state().screenWidth;
    case SM_CYSCREEN:
        return state().screenHeight;
    case SM_CXICON:
    case SM_CYICON:
        // Integer division rounds down. At 144 DPI the icons are 48 and 24 and the check mark is
        // 19, because 13*144/96 is 19.5. At 120 DPI the mark is 16.
        return 32 * dpi / 96;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16 * dpi / 96;
    case SM_CXMENUCHECK:
        return 13 * dpi / 96;
    default:
        // An index not listed answers 0.
        return 0;
    }
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Record("BeginPaint", window);
    memset(paint, 0, sizeof *paint);
    // Every call makes a new handle named after the window, and EndPaint does not free it.
    paint->hdc =
        reinterpret_cast<HDC>(NewHandle(OwnedName(HandleKind::DeviceContext, Name(window))));
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT *paint) {
    Record("EndPaint", window, paint->hdc);
    return TRUE;
}

BOOL DrawIcon(HDC context, int x, int y, HICON icon) {
    Record("DrawIcon", context, x, y, icon);
    // Fails only for a null icon. Nothing is drawn; the call is only recorded.
    return icon != nullptr;
}

BOOL DrawIconEx(HDC context, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFreeBrush, UINT flags) {
    Record("DrawIconEx", context, x, y, icon, width, height, step, flickerFreeBrush, Hex(flags));
    return icon != nullptr;
}
