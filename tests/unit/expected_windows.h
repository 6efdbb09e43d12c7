// The settings window and the About window as they must look, the one table
// of each for every unit test: written from what the user must see, not from
// the program's own tables, so that a change there is caught here. Windows
// are placed by the middle of the screen; every rectangle is given at each
// display scale, on the 1024x768 screen the fake starts with.
#ifndef SOMNIVO_TESTS_EXPECTED_WINDOWS_H
#define SOMNIVO_TESTS_EXPECTED_WINDOWS_H

#include "expected_calls.h"
#include "somnivo_version.h"
#include "window_rect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int DPIS[] = {96, 120, 144, 192};
inline constexpr size_t DPI_COUNT = std::size(DPIS);

// The column of a DPI in the tables below.
inline size_t DpiColumn(int dpi) {
    for (size_t column = 0; column < DPI_COUNT; ++column)
        if (DPIS[column] == dpi)
            return column;
    ADD_FAILURE() << "no column for " << dpi << " DPI";
    return 0;
}

struct ExpectedControl {
    const char *what;
    int id;
    const char *className;
    DWORD extendedStyle;
    DWORD style;
    Rect at[DPI_COUNT];
    const char *text;           // null: an edit box, which shows a command
    const char *failureMessage; // null: a failed creation is not reported
};

inline void PrintTo(const ExpectedControl &control, std::ostream *out) {
    *out << control.what;
}

struct ExpectedWindow {
    const char *what;
    const char *className;
    const char *title;
    DWORD extendedStyle;
    DWORD style;
    int leftOfMiddle, aboveMiddle;
    Rect at[DPI_COUNT];
    std::vector<ExpectedControl> controls;

    // The row of the control with that identifier.
    const ExpectedControl &Control(int id) const {
        for (const ExpectedControl &control : controls)
            if (control.id == id)
                return control;
        ADD_FAILURE() << what << " has no control " << id;
        return controls.front();
    }

    // Where it comes up, at 96 DPI, on a screen of that size.
    Rect OnScreen(int screenWidth, int screenHeight) const {
        return {screenWidth / 2 - leftOfMiddle, screenHeight / 2 - aboveMiddle, at[0].width,
                at[0].height};
    }
};

inline void PrintTo(const ExpectedWindow &window, std::ostream *out) {
    *out << window.what;
}

// clang-format off
inline const ExpectedWindow SETTINGS_WINDOW = {
    "settings window", "myWindowClass", "Somnivo", 0x0, 0x4a0000, 150, 60,
    //  96                     120                    144                    192
    {{362, 324, 300, 150}, {324, 309, 375, 188}, {287, 294, 450, 225}, {212, 264, 600, 300}},
    {
        {"suspend box", 101, "EDIT", 0x200, 0x50000080,
         {{ 10,  25, 270,  20}, { 13,  31, 338,  25}, { 15,  38, 405,  30}, { 20,  50, 540,  40}},
         nullptr, "Couldn't create textbox"},
        {"resume box", 102, "EDIT", 0x200, 0x50000080,
         {{ 10,  65, 270,  20}, { 13,  81, 338,  25}, { 15,  98, 405,  30}, { 20, 130, 540,  40}},
         nullptr, "Couldn't create textbox2"},
        {"suspend label", 104, "STATIC", 0, 0x50000000,
         {{ 10,  10, 220,  15}, { 13,  13, 275,  19}, { 15,  15, 330,  23}, { 20,  20, 440,  30}},
         "Path to what you want executed on Suspend:", "Couldn't create static"},
        {"resume label", 105, "STATIC", 0, 0x50000000,
         {{ 10,  47, 220,  15}, { 13,  59, 275,  19}, { 15,  71, 330,  23}, { 20,  94, 440,  30}},
         "Path to what you want executed on Resume:", "Couldn't create second static"},
        {"check box", 106, "BUTTON", 0, 0x50000003,
         {{ 10,  95, 200,  20}, { 13, 119, 250,  25}, { 15, 143, 300,  30}, { 20, 190, 400,  40}},
         "Make this program minimized at startup", "Couldn't create checkbox"},
    },
};

inline const ExpectedWindow ABOUT_WINDOW = {
    "About window", "AboutWindow", "About Somnivo", 0x10001, 0x480000, 142, 90,
    {{370, 294, 285, 179}, {334, 271, 356, 224}, {299, 249, 428, 269}, {228, 204, 570, 358}},
    {
        {"name label", 106, "STATIC", 0, 0x50000000,
         {{ 64,  10, 200,  15}, { 80,  13, 250,  19}, { 96,  15, 300,  23}, {128,  20, 400,  30}},
         "Somnivo v" SOMNIVO_VERSION, "Failed to create appname"},
        {"author label", 107, "STATIC", 0, 0x50000000,
         {{ 87,  50, 150,  15}, {109,  63, 188,  19}, {131,  75, 225,  23}, {174, 100, 300,  30}},
         "by the Somnivo developers", "Failed to create author label"},
        {"copyright label", 108, "STATIC", 0, 0x50000000,
         {{ 10,  65, 300,  15}, { 13,  81, 375,  19}, { 15,  98, 450,  23}, { 20, 130, 600,  30}},
         SOMNIVO_COPYRIGHT, "Failed to create copyright label"},
        {"website label", 109, "STATIC", 0, 0x50000000,
         {{ 40,  80, 300,  15}, { 50, 100, 375,  19}, { 60, 120, 450,  23}, { 80, 160, 600,  30}},
         "https://somnivo.example.org/", "Failed to create website label"},
        {"OK button", 110, "BUTTON", 0, 0x50000001,
         {{102, 110,  75,  22}, {128, 138,  94,  28}, {153, 165, 113,  33}, {204, 220, 150,  44}},
         "OK", nullptr},
    },
};

// The icon the About window paints at its top left.
inline const Rect ABOUT_ICON[DPI_COUNT] = {
    {10, 10, 32, 32}, {13, 13, 40, 40}, {15, 15, 48, 48}, {20, 20, 64, 64}};
// clang-format on

inline std::string Hex(DWORD bits) {
    char hex[16];
    snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(bits));
    return hex;
}

inline std::string Figures(const Rect &at) {
    return std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.width) +
           ", " + std::to_string(at.height);
}

// The record's line for the window's creation at `at`, owned by `owner`.
inline std::string CreationCall(const ExpectedWindow &window, const Rect &at, const char *owner) {
    return "CreateWindowExA(" + Hex(window.extendedStyle) + ", \"" + window.className + "\", \"" +
           window.title + "\", " + Hex(window.style) + ", " + Figures(at) + ", " + owner +
           ", NULL, module)";
}

// The window's controls made at 96 DPI, each in the same three steps: made
// with no text, given the stock font, and given its text by identifier: the
// row's, or else the next of `texts`.
inline Calls ControlsMadeAt96(const ExpectedWindow &window, const char *parent,
                              const std::vector<std::string> &texts) {
    Calls made;
    size_t nextText = 0;
    for (const ExpectedControl &control : window.controls) {
        const std::string child = std::string(parent) + "." + std::to_string(control.id);
        std::string text = control.text ? control.text : texts.at(nextText++);
        made.push_back("CreateWindowExA(" + Hex(control.extendedStyle) + ", \"" +
                       control.className + "\", \"\", " + Hex(control.style) + ", " +
                       Figures(control.at[0]) + ", " + parent + ", " + std::to_string(control.id) +
                       ", module)");
        made.push_back("SendMessageA(" + child + ", WM_SETFONT, DEFAULT_GUI_FONT, 0x0)");
        made.push_back("SetDlgItemTextA(" + std::string(parent) + ", " +
                       std::to_string(control.id) + ", \"" + text + "\")");
    }
    return made;
}

#endif
