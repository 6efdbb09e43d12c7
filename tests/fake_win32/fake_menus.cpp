// The menus' part of the fake: a window's system menu, standard until the
// program changes it.
#include "fake_state.h"

#include <iterator>

namespace fake {

namespace {

// "-" stands for a separator, both here and in SystemMenu's answer.
const char *const STANDARD_SYSTEM_MENU[] = {"Restore",  "Move", "Size", "Minimize",
                                            "Maximize", "-",    "Close"};

std::vector<MenuItem> *MenuOf(HMENU menu) {
    // Undoes GetSystemMenu's handle, which is the window's value plus one, to find the window's
    // items.
    HWND window = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(menu) - 1);
    auto found = state().systemMenus.find(window);
    return found != state().systemMenus.end() ? &found->second : nullptr;
}

} // namespace

std::vector<std::string> SystemMenu(HWND window) {
    std::vector<std::string> entries;
    auto found = state().systemMenus.find(window);
    // A window whose menu was never asked for reports the standard entries, since the program
    // cannot have changed them.
    if (found == state().systemMenus.end())
        return std::vector<std::string>(std::begin(STANDARD_SYSTEM_MENU),
                                        std::end(STANDARD_SYSTEM_MENU));
    for (const MenuItem &item : found->second) {
        std::string entry = (item.flags & MF_SEPARATOR) ? "-" : item.text;
        // Items the program appended carry their command, e.g. "About =100" for an item with id
        // 100.
        if (item.addedByProgram)
            entry += " =" + std::to_string(item.id);
        entries.push_back(entry);
    }
    return entries;
}

} // namespace fake

using namespace fake;

HMENU GetSystemMenu(HWND window, BOOL revert) {
    Record("GetSystemMenu", window, revert);
    if (!FindWindow(window))
        return nullptr;
    // The first call copies the standard entries, marked as not the program's. Later calls keep
    // any changes.
    if (!state().systemMenus.count(window))
        for (const char *text : STANDARD_SYSTEM_MENU)
            state().systemMenus[window].push_back(
                {std::string(text) == "-" ? MF_SEPARATOR : MF_STRING, 0, text, false});
    // The handle is derived from the window rather than made by NewHandle, so every call for one
    // window returns the same menu.
    uintptr_t handle = reinterpret_cast<uintptr_t>(window) + 1;
    NameHandle(reinterpret_cast<void *>(handle), OwnedName(HandleKind::Menu, Name(window)));
    return reinterpret_cast<HMENU>(handle);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Record("DeleteMenu", menu, position, Hex(flags));
    std::vector<MenuItem> *items = MenuOf(menu);
    // Only deletion by position is handled. For example, position 6 of the seven standard entries
    // removes "Close", and position 7 fails.
    if (!items || !(flags & MF_BYPOSITION) || position >= items->size())
        return FALSE;
    items->erase(items->begin() + position);
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    Record("AppendMenuA", menu, Hex(flags), id, text);
    std::vector<MenuItem> *items = MenuOf(menu);
    if (!items)
        return FALSE;
    // A separator keeps no text, and a null text is stored as empty.
    items->push_back({flags, id, (flags & MF_SEPARATOR) ? "" : (text ? text : ""), true});
    return TRUE;
}
