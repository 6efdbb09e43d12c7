// The windows' part of the fake: classes, top-level windows and controls
// made, shown, minimized and destroyed, and the names they go by.
#include "fake_state.h"

#include <algorithm>

namespace fake {

namespace {

// CreateWindowExA accepts these three class names without a prior RegisterClassExA, and windows
// made from them get no procedure.
bool IsSystemClass(const std::string &className) {
    return className == "EDIT" || className == "STATIC" || className == "BUTTON";
}

// A control with a parent and a nonzero id takes the parent's Name, a dot and the id, e.g. parent
// "Main" and id 3 give "Main.3". Anything else takes the class name, suffixed with one more than
// the number of live top-level windows of that class: none alive gives "Box", one alive gives
// "Box#2".
std::string NameForNewWindow(const std::string &className, HWND parent, int id) {
    if (parent && id)
        return Name(parent) + "." + std::to_string(id);
    // Destroyed windows and children don't count, so a class whose only window was destroyed hands
    // out the bare class name again.
    int alive = 0;
    for (const auto &entry : state().windows)
        if (!entry.second.destroyed && !(entry.second.style & WS_CHILD) &&
            entry.second.className == className)
            ++alive;
    return alive ? className + "#" + std::to_string(alive + 1) : className;
}

// Declared ahead because it and DestroyOwnedAndChildren call each other.
void DestroyTree(HWND window);

// Owned windows are top-level windows whose parent field is this window. Each goes through
// DestroyTree, so their own owned windows go first, depth first in creation order.
void DestroyOwnedAndChildren(HWND window) {
    // A copy, so a push_back onto creationOrder while the recursion delivers messages cannot
    // invalidate this loop's iterators.
    std::vector<HWND> order = state().creationOrder;
    for (HWND other : order) {
        // Every handle in creationOrder already has an entry, so operator[] inserts nothing here.
        Window &candidate = state().windows[other];
        if (!candidate.destroyed && candidate.parent == window && !(candidate.style & WS_CHILD))
            DestroyTree(other);
    }
}

// Owned windows go first, then the window gets WM_DESTROY while its
// children still exist, then the children go, then the window gets
// WM_NCDESTROY, its last message.
void DestroyTree(HWND window) {
    Window *target = FindWindow(window);
    // Unknown or already destroyed windows are ignored, so an owned window torn down earlier in
    // the recursion is skipped.
    if (!target || target->destroyed)
        return;
    DestroyOwnedAndChildren(window);
    Deliver(window, WM_DESTROY);
    // Only direct children are marked. They get no messages and keep their entries.
    for (HWND other : state().creationOrder) {
        Window &candidate = state().windows[other];
        if (candidate.parent == window && (candidate.style & WS_CHILD))
            candidate.destroyed = true;
    }
    Deliver(window, WM_NCDESTROY);
    // The window stays in the map with destroyed set, so later calls on the handle treat it as
    // dead rather than unknown.
    FindWindow(window)->destroyed = true;
    // Timers kept under this handle go with it.
    state().timers.erase(window);
}

// What ShowWindow does with a show command, unrecorded: every command but
// SW_HIDE shows the window. The window's former visibility.
BOOL ApplyShowCommand(HWND window, int showCommand) {
    Window *target = FindWindow(window);
    if (!target || target->destroyed)
        return FALSE;
    // The return value is this former visibility, not whether the command did anything.
    BOOL wasVisible = target->visible;
    switch (showCommand) {
    case SW_HIDE:
        target->visible = false;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // Skipped when already minimized, so WM_GETMINMAXINFO is delivered once per minimize.
        if (!target->iconic)
            Minimize(window);
        target->visible = true;
        break;
    // Only these commands clear iconic. The rectangle that SetWindowPos left alone while the
    // window was minimized then applies again.
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        target->visible = true;
        target->iconic = false;
        break;
    // SW_SHOW, SW_SHOWMAXIMIZED, SW_SHOWNA and any other value end here: the window becomes
    // visible with iconic unchanged, so a minimized window stays minimized.
    default:
        target->visible = true;
        break;
    }
    return wasVisible;
}

// Workspace coordinates start at the work area's top left.
RECT ToWorkspace(int x, int y, int width, int height) {
    const RECT work = WorkArea();
    // Example: with the work area at (0, 40), a 300 by 200 window at (100, 140) gives {100, 100,
    // 400, 300}. SetWindowPlacement adds the offset back.
    return {x - work.left, y - work.top, x - work.left + width, y - work.top + height};
}

} // namespace

// Destroyed windows are still found, so callers check destroyed themselves. Null means the handle
// was never made here.
Window *FindWindow(HWND window) {
    auto found = state().windows.find(window);
    return found != state().windows.end() ? &found->second : nullptr;
}

// Unknown handles read as a default Window, so queries such as IsIconic return its defaults
// instead of failing.
const Window &Get(HWND window) {
    static const Window none;
    Window *found = FindWindow(window);
    return found ? *found : none;
}

// Returns the live top-level windows of one class in the order they were made. FindWindowExA
// searches this list.
std::vector<HWND> WindowsOfClass(const std::string &className) {
    std::vector<HWND> found;
    for (HWND window : state().creationOrder) {
        const Window &candidate = state().windows[window];
        if (!candidate.destroyed && !(candidate.style & WS_CHILD) &&
            candidate.className == className)
            found.push_back(window);
    }
    return found;
}

// Makes a visible top-level window directly, without a registered class, a Record, WM_CREATE or a
// procedure. Its DPI is the system's.
HWND AddWindow(const std::string &className) {
    HWND window = reinterpret_cast<HWND>(NewHandle(NameForNewWindow(className, nullptr, 0)));
    Window &created = state().windows[window];
    created.name = Name(window);
    created.className = className;
    created.visible = true;
    created.dpi = state().systemDpi;
    state().creationOrder.push_back(window);
    return window;
}

// Controls made this way are named parent.id and styled WS_CHILD | WS_VISIBLE. Each takes its
// parent's DPI, or the default Window's if the parent is unknown.
HWND AddControl(HWND parent, int id, const std::string &className, const std::string &text) {
    HWND control = reinterpret_cast<HWND>(NewHandle(NameForNewWindow(className, parent, id)));
    Window &created = state().windows[control];
    created.name = Name(control);
    created.className = className;
    created.text = text;
    created.parent = parent;
    created.id = id;
    created.style = WS_CHILD | WS_VISIBLE;
    created.visible = true;
    created.dpi = Get(parent).dpi;
    state().creationOrder.push_back(control);
    return control;
}

// Makes a top-level window and stores the given answering function under its handle.
HWND AddWindowOfAnotherProgram(const std::string &className,
                               std::function<LRESULT(UINT, WPARAM, LPARAM)> answer) {
    HWND window = AddWindow(className);
    state().otherProgramsAnswers[window] = std::move(answer);
    return window;
}

// From then on RegisterClassExA returns 0 for this class name.
void FailRegisterClass(const std::string &className) {
    state().failingClasses.insert(className);
}
// From then on CreateWindowExA returns null for top-level windows of this class. Children are
// failed by id instead.
void FailCreateWindow(const std::string &className) {
    state().failingWindowClasses.insert(className);
}

// The handle must name a window in the map, because FindWindow's result is used as is.
void Minimize(HWND window) {
    Window *target = FindWindow(window);
    target->iconic = true;
    target->visible = true;
    // The system asks for the size limits once the window counts as minimized.
    MINMAXINFO limits = {};
    Deliver(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
}

} // namespace fake

using namespace fake;

ATOM RegisterClassExA(const WNDCLASSEXA *windowClass) {
    // A null class name registers under the empty name.
    std::string name = windowClass->lpszClassName ? windowClass->lpszClassName : "";
    Record("RegisterClassExA", Field("cbSize", windowClass->cbSize),
           Field("style", Hex(windowClass->style)),
           Field("extra",
                 Literal(Format(windowClass->cbClsExtra) + "/" + Format(windowClass->cbWndExtra))),
           Field("instance", windowClass->hInstance), Field("icon", windowClass->hIcon),
           Field("cursor", windowClass->hCursor),
           Field("background", Hex(reinterpret_cast<uintptr_t>(windowClass->hbrBackground))),
           Field("menu", windowClass->lpszMenuName), Field("class", name.c_str()),
           Field("smallIcon", windowClass->hIconSm));
    // A class on the failing list, or one already registered, gets 0 and stores nothing. A second
    // registration of the same name therefore fails.
    if (state().failingClasses.count(name) || state().classes.count(name))
        return 0;
    state().classes[name] = *windowClass;
    // The atom is 0xC000 plus the number of classes after this one is added, so the first gives
    // 0xC001 and the second 0xC002.
    return static_cast<ATOM>(0xC000 + state().classes.size());
}

HWND CreateWindowExA(DWORD extendedStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID parameter) {
    const bool child = (style & WS_CHILD) != 0;
    // For a child, menu 5 gives id 5. Top-level windows get id 0, and their menu is only recorded.
    const int id = child ? static_cast<int>(reinterpret_cast<uintptr_t>(menu)) : 0;
    // A child's menu argument carries its identifier.
    Record("CreateWindowExA", Hex(extendedStyle), className, windowName, Hex(style), x, y, width,
           height, parent, Literal(child ? Format(id) : Format(menu)), instance,
           OnlyIfGiven{parameter != nullptr, "parameter"});
    std::string name = className ? className : "";
    auto registered = state().classes.find(name);
    // Children fail by id and top-level windows by class name. A class that is neither registered
    // nor EDIT, STATIC or BUTTON also fails. Nothing is added in any of these cases.
    if ((child ? state().failingControls.count(id) : state().failingWindowClasses.count(name)) ||
        (registered == state().classes.end() && !IsSystemClass(name)))
        return nullptr;

    HWND window = reinterpret_cast<HWND>(NewHandle(NameForNewWindow(name, parent, id)));
    Window &created = state().windows[window];
    created.name = Name(window);
    created.className = name;
    created.text = windowName ? windowName : "";
    created.extendedStyle = extendedStyle;
    created.style = style;
    created.x = x;
    created.y = y;
    created.width = width;
    created.height = height;
    created.parent = parent;
    created.id = id;
    created.instance = instance;
    // The window is visible only with WS_VISIBLE, unlike windows from AddWindow and AddControl.
    created.visible = (style & WS_VISIBLE) != 0;
    created.dpi = DpiOfNewWindow(parent, child);
    // System classes have no registered entry, so their windows keep no procedure.
    if (registered != state().classes.end())
        created.procedure = registered->second.lpfnWndProc;
    // Added before WM_CREATE, so handlers running during it can find the window.
    state().creationOrder.push_back(window);

    // A WM_CREATE answer of -1 refuses the window. It stays in the map marked destroyed, without
    // WM_DESTROY or WM_NCDESTROY, and the call returns null.
    if (Deliver(window, WM_CREATE) == -1) {
        FindWindow(window)->destroyed = true;
        return nullptr;
    }
    return window;
}

BOOL DestroyWindow(HWND window) {
    // Recorded before the check, so failing calls appear in the record too.
    Record("DestroyWindow", window);
    Window *target = FindWindow(window);
    // A second DestroyWindow on the same handle returns FALSE.
    if (!target || target->destroyed)
        return FALSE;
    DestroyTree(window);
    return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand) {
    Record("ShowWindow", window, showCommand);
    return ApplyShowCommand(window, showCommand);
}

// Returns TRUE for any handle ever made, destroyed ones included.
BOOL UpdateWindow(HWND window) {
    Record("UpdateWindow", window);
    return FindWindow(window) != nullptr;
}

BOOL IsIconic(HWND window) {
    Record("IsIconic", window);
    return Get(window).iconic;
}

BOOL IsWindowVisible(HWND window) {
    Record("IsWindowVisible", window);
    return Get(window).visible;
}

// The handle is not checked; the focus moves to it whatever it is.
HWND SetFocus(HWND window) {
    Record("SetFocus", window);
    HWND previous = state().focus;
    state().focus = window;
    return previous;
}

// insertAfter and flags are only recorded, and the rectangle is taken whatever they say.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Record("SetWindowPos", window, insertAfter, x, y, width, height, Hex(flags));
    Window *target = FindWindow(window);
    if (!target || target->destroyed)
        return FALSE;
    // Only the minimized stand-in moves; the rectangle to restore to stays.
    if (target->iconic)
        return TRUE;
    target->x = x;
    target->y = y;
    target->width = width;
    target->height = height;
    return TRUE;
}

// A top-level window's frame and caption take their share of its outer
// size; a minimized window has no client area.
BOOL GetClientRect(HWND window, RECT *rect) {
    Record("GetClientRect", window);
    const Window *target = FindWindow(window);
    if (!target || target->destroyed)
        return FALSE;
    if (target->iconic) {
        *rect = {0, 0, 0, 0};
        return TRUE;
    }
    // Example: if FrameAround gives a frame 16 wide and 39 tall, a 300 by 200 window reports a 284
    // by 161 client area.
    const RECT frame = FrameAround(target->style, FrameDpi(*target));
    *rect = {0, 0, target->width - (frame.right - frame.left),
             target->height - (frame.bottom - frame.top)};
    return TRUE;
}

LONG GetWindowLongA(HWND window, int index) {
    Record("GetWindowLongA", window,
           Named(index, {{GWL_STYLE, "GWL_STYLE"}, {GWL_EXSTYLE, "GWL_EXSTYLE"}}));
    const Window &found = Get(window);
    if (index == GWL_STYLE)
        return static_cast<LONG>(found.style);
    // Any other index returns 0, as does an unknown handle through Get's defaults.
    return index == GWL_EXSTYLE ? static_cast<LONG>(found.extendedStyle) : 0;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT *placement) {
    Record("GetWindowPlacement", window);
    const Window *target = FindWindow(window);
    // The caller must set length to sizeof(WINDOWPLACEMENT) first, or the call fails.
    if (!target || target->destroyed || placement->length != sizeof *placement)
        return FALSE;
    placement->flags = 0;
    // Only two show states come back, so a hidden window still reports SW_SHOWNORMAL.
    placement->showCmd = target->iconic ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    placement->rcNormalPosition = ToWorkspace(target->x, target->y, target->width, target->height);
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT *placement) {
    const RECT &normal = placement->rcNormalPosition;
    Record("SetWindowPlacement", window, Field("showCmd", placement->showCmd),
           Field("rcNormalPosition", normal));
    Window *target = FindWindow(window);
    // Same length rule as GetWindowPlacement, and the call is recorded even when it fails.
    if (!target || target->destroyed || placement->length != sizeof *placement)
        return FALSE;
    // This inverts ToWorkspace by adding back the work area's top left. Unlike SetWindowPos, it
    // moves a minimized window's stored rectangle too.
    const RECT work = WorkArea();
    target->x = static_cast<int>(normal.left + work.left);
    target->y = static_cast<int>(normal.top + work.top);
    target->width = static_cast<int>(normal.right - normal.left);
    target->height = static_cast<int>(normal.bottom - normal.top);
    // The show command runs after the move, so a restore brings back the new rectangle.
    ApplyShowCommand(window, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT *rect, BOOL erase) {
    Record("InvalidateRect", window, Presence{rect != nullptr, "rect"}, erase);
    return FindWindow(window) != nullptr;
}

BOOL SetPropA(HWND window, LPCSTR name, HANDLE data) {
    Record("SetPropA", window, name, data);
    if (!FindWindow(window))
        return FALSE;
    // Destroyed windows accept properties too; only unknown handles fail. Setting a name again
    // replaces its data.
    state().properties[window][name] = data;
    return TRUE;
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
    Record("RemovePropA", window, name);
    // operator[] adds an empty property set for a handle that had none, so unknown handles return
    // null.
    auto &properties = state().properties[window];
    auto found = properties.find(name);
    if (found == properties.end())
        return nullptr;
    HANDLE data = found->second;
    properties.erase(found);
    return data;
}

// Top-level windows only, in the order they were made.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    Record("FindWindowExA", parent, childAfter, className, windowName);
    // parent is ignored, and a null class name searches the empty name.
    std::vector<HWND> found = WindowsOfClass(className ? className : "");
    // If childAfter is not in the list, after is end and the loop finds nothing. A null childAfter
    // starts at the first window.
    auto after = std::find(found.begin(), found.end(), childAfter);
    // Adding the bool steps one past childAfter when it was found. With windows A, B and C and
    // childAfter A, the search begins at B.
    for (auto next = childAfter ? after + (after != found.end()) : found.begin();
         next != found.end(); ++next)
        if (!windowName || Get(*next).text == windowName)
            return *next;
    return nullptr;
}
