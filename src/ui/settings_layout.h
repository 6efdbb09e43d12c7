// The settings window's style, its figures at 96 DPI and its five controls,
// in the order they are made. The window is made, laid out and moved from these
// alone, and the bench's bare window copies them, as it must match the
// program.
#ifndef SOMNIVO_UI_SETTINGS_LAYOUT_H
#define SOMNIVO_UI_SETTINGS_LAYOUT_H

#include "ui/child_controls.h"
#include "ui/resource.h"
#include "ui/window_layout.h"

#include <iterator>

inline constexpr DWORD EDIT_STYLE = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
inline constexpr DWORD CHECK_STYLE = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;

// The edit boxes have no text of their own: they show the loaded commands.
// Each row: identifier, class, extended style, style, {x, y, width, height}
// at 96 DPI, fit, text, failure message.
// clang-format off
inline constexpr ChildControl SETTINGS_CONTROLS[] = {
    {IDC_SUSPEND_EDIT,   "EDIT",   WS_EX_CLIENTEDGE, EDIT_STYLE,  {10, 25, 270, 20}, Fit::Fixed,            nullptr,                                      "Couldn't create textbox"},
    {IDC_RESUME_EDIT,    "EDIT",   WS_EX_CLIENTEDGE, EDIT_STYLE,  {10, 65, 270, 20}, Fit::Fixed,            nullptr,                                      "Couldn't create textbox2"},
    {IDC_SUSPEND_LABEL,  "STATIC", 0,                LABEL_STYLE, {10, 10, 220, 15}, Fit::Text,             "Path to what you want executed on Suspend:", "Couldn't create static"},
    {IDC_RESUME_LABEL,   "STATIC", 0,                LABEL_STYLE, {10, 47, 220, 15}, Fit::Text,             "Path to what you want executed on Resume:",  "Couldn't create second static"},
    {IDC_MINIMIZE_CHECK, "BUTTON", 0,                CHECK_STYLE, {10, 95, 200, 20}, Fit::TextAndCheckMark, "Make this program minimized at startup",     "Couldn't create checkbox"},
};
// clang-format on

// A frame that can be moved, minimized and closed, not sized or maximized.
inline constexpr DWORD SETTINGS_WINDOW_STYLE = WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;

// 15 pixels below the screen's middle.
inline constexpr WindowLayout SETTINGS_LAYOUT = {
    .leftOfMiddle = 150,
    .aboveMiddle = 60,
    .width = 300,
    .height = 150,
    .controls = SETTINGS_CONTROLS,
    .controlCount = std::size(SETTINGS_CONTROLS),
};

#endif
