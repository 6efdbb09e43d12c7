// The settings window and the About window as the user must see them, the
// one table of each for every end-to-end test: written from what the windows
// must look like, not from the program's own tables. Figures are at 96 DPI;
// the driver scales them to the screen's.
#ifndef SOMNIVO_TESTS_E2E_EXPECTED_WINDOWS_H
#define SOMNIVO_TESTS_E2E_EXPECTED_WINDOWS_H

#include "display_scale.h"
#include "somnivo_driver.h"
#include "somnivo_version.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace e2e {

struct ExpectedControl {
    int id;
    const char *className; // as the system registered it
    const char *text;      // as a start without suspend.ini shows it
    Placement at96;
    bool widensToText; // above 96 DPI
    bool hasCheckMark; // which its text comes after
};

struct ExpectedWindow {
    const char *className;
    const char *title;
    int leftOfMiddle, aboveMiddle, width, height; // at 96 DPI
    // Where it comes up on the 1024x768 screen of the test runs, at 100 %
    // and at 150 %.
    std::map<int, Placement> on1024By768;
    std::vector<ExpectedControl> controls;

    // Placed by the middle of the screen as it measures now, at its DPI.
    Placement OnScreen() const {
        return FromScreenMiddle(leftOfMiddle, aboveMiddle, width, height);
    }
};

inline const ExpectedWindow SETTINGS_WINDOW = {
    "myWindowClass",
    "Somnivo",
    150,
    60,
    300,
    150,
    {{96, {362, 324, 300, 150}}, {144, {287, 294, 450, 225}}},
    {
        {101, "Edit", "", {10, 25, 270, 20}, false, false},
        {102, "Edit", "", {10, 65, 270, 20}, false, false},
        {104,
         "Static",
         "Path to what you want executed on Suspend:",
         {10, 10, 220, 15},
         true,
         false},
        {105,
         "Static",
         "Path to what you want executed on Resume:",
         {10, 47, 220, 15},
         true,
         false},
        {106, "Button", "Make this program minimized at startup", {10, 95, 200, 20}, true, true},
    },
};

inline const ExpectedWindow ABOUT_WINDOW = {
    "AboutWindow",
    "About Somnivo",
    142,
    90,
    285,
    179,
    {{96, {370, 294, 285, 179}}, {144, {299, 249, 428, 269}}},
    {
        {106, "Static", "Somnivo v" SOMNIVO_VERSION, {64, 10, 200, 15}, true, false},
        {107, "Static", "by the Somnivo developers", {87, 50, 150, 15}, true, false},
        {108, "Static", SOMNIVO_COPYRIGHT, {10, 65, 300, 15}, true, false},
        {109, "Static", "https://somnivo.example.org/", {40, 80, 300, 15}, true, false},
        {110, "Button", "OK", {102, 110, 75, 22}, false, false},
    },
};

// By the middle of the screen, and on the test runs' screen where it is
// the figures of the table.
inline void ExpectPlacedAs(HWND window, const ExpectedWindow &expected) {
    EXPECT_EQ(ScreenPlacement(window), expected.OnScreen());
    auto literal = expected.on1024By768.find(ScreenDpi());
    if (GetSystemMetrics(SM_CXSCREEN) == 1024 && GetSystemMetrics(SM_CYSCREEN) == 768 &&
        literal != expected.on1024By768.end()) {
        EXPECT_EQ(ScreenPlacement(window), literal->second);
    }
}

// Every control of the table, shown, of its class, with its text, in its
// place at the screen's DPI.
inline void ExpectControlsAsIn(HWND window, const ExpectedWindow &expected) {
    for (const ExpectedControl &control : expected.controls) {
        SCOPED_TRACE("control " + std::to_string(control.id));
        HWND child = GetDlgItem(window, control.id);
        ASSERT_TRUE(child);
        EXPECT_TRUE(HasClass(child, control.className)) << ClassName(child);
        EXPECT_EQ(TextOf(child), control.text);
        EXPECT_TRUE(IsWindowVisible(child));
        ExpectScaled(PlacementInParent(child), control.at96, control.widensToText, window);
    }
}

} // namespace e2e

#endif
