// Where the fake holds a window: its rectangle, comparable and printable.
#ifndef SOMNIVO_TESTS_WINDOW_RECT_H
#define SOMNIVO_TESTS_WINDOW_RECT_H

#include "fake_win32.h"

#include <ostream>

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect &other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

inline std::ostream &operator<<(std::ostream &out, const Rect &rect) {
    return out << "(" << rect.x << ", " << rect.y << ") " << rect.width << "x" << rect.height;
}

// The rectangle by its edges, as the platform takes it.
inline RECT EdgesOf(const Rect &rect) {
    return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

// A top-level window's outer rectangle on the screen, or a control's in its
// parent's client area.
inline Rect RectOf(HWND window) {
    const fake::Window &shown = fake::Get(window);
    return {shown.x, shown.y, shown.width, shown.height};
}

#endif
