// The painting part of the fake: the screen's size, device contexts, the
// stock font and drawing.
#include "fake_state.h"

#include <string.h>

namespace fake {

void SetScreenSize(int width, int height) {
    state().screenWidth = width;
    state().screenHeight = height;
}

} // namespace fake

using namespace fake;

int GetSystemMetrics(int index) {
    Record("GetSystemMetrics",
           Named(index, {{SM_CXSCREEN, "SM_CXSCREEN"}, {SM_CYSCREEN, "SM_CYSCREEN"}}));
    if (index == SM_CXSCREEN)
        return state().screenWidth;
    if (index == SM_CYSCREEN)
        return state().screenHeight;
    return 0;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Record("BeginPaint", window);
    memset(paint, 0, sizeof *paint);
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
    return icon != nullptr;
}

HGDIOBJ GetStockObject(int object) {
    Record("GetStockObject", Named(object, {{DEFAULT_GUI_FONT, "DEFAULT_GUI_FONT"}}));
    return SharedHandle("DEFAULT_GUI_FONT");
}
