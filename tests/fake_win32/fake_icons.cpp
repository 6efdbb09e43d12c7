// The icons' part of the fake: shared icons and cursors from resources, and
// loaded images their owner must destroy.
#include "fake_state.h"

namespace fake {

int LiveLoadedIcons() {
    return static_cast<int>(state().loadedIcons.size());
}

} // namespace fake

using namespace fake;

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    Record("LoadIconA", instance, Resource{name});
    // Shared: the same handle every time, never to be destroyed.
    return static_cast<HICON>(SharedHandle(OwnedName(HandleKind::Icon, Format(Resource{name}))));
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    Record("LoadCursorA", instance, Resource{name});
    return static_cast<HCURSOR>(
        SharedHandle(OwnedName(HandleKind::Cursor, Format(Resource{name}))));
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
    Record("LoadImageA", instance, Resource{name}, type, width, height, Hex(flags));
    // A fresh handle per call, which its owner must destroy.
    HICON icon = reinterpret_cast<HICON>(NewHandle(NumberedName(HandleKind::Icon)));
    state().loadedIcons[icon] = "icon " + Format(Resource{name}) + " " + std::to_string(width) +
                                "x" + std::to_string(height);
    return icon;
}

BOOL DestroyIcon(HICON icon) {
    Record("DestroyIcon", icon);
    return state().loadedIcons.erase(icon) ? TRUE : FALSE;
}
