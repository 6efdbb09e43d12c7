// The windows at every display scale: their figures scaled by the DPI of the
// monitor they are on, labels as wide as their text, and a font of their
// own only where their DPI is not the system's.
#include "case_name.h"
#include "program_fixture.h"
#include "window_rect.h"

#include <cstdio>
#include <ostream>

namespace {

using Calls = std::vector<std::string>;

const int DPIS[] = {96, 120, 144, 192};
const int WINDOW = 0; // the row of the window itself
const int ICON = -1;  // the About window's icon

struct ScaledRow {
    const char *what;
    bool about; // a part of the About window, else of the settings window
    int id;     // a control's, or WINDOW or ICON
    Rect at[4]; // at each of DPIS
};

// On a 1024x768 screen. At 96 DPI the figures the windows have always had.
// clang-format off
const ScaledRow ROWS[] = {
    //                                                96                     120                    144                    192
    {"settings window", false, WINDOW,              {{362, 324, 300, 150}, {324, 309, 375, 188}, {287, 294, 450, 225}, {212, 264, 600, 300}}},
    {"suspend box",     false, IDC_SUSPEND_EDIT,    {{ 10,  25, 270,  20}, { 13,  31, 338,  25}, { 15,  38, 405,  30}, { 20,  50, 540,  40}}},
    {"resume box",      false, IDC_RESUME_EDIT,     {{ 10,  65, 270,  20}, { 13,  81, 338,  25}, { 15,  98, 405,  30}, { 20, 130, 540,  40}}},
    {"suspend label",   false, IDC_SUSPEND_LABEL,   {{ 10,  10, 220,  15}, { 13,  13, 275,  19}, { 15,  15, 330,  23}, { 20,  20, 440,  30}}},
    {"resume label",    false, IDC_RESUME_LABEL,    {{ 10,  47, 220,  15}, { 13,  59, 275,  19}, { 15,  71, 330,  23}, { 20,  94, 440,  30}}},
    {"check box",       false, IDC_MINIMIZE_CHECK,  {{ 10,  95, 200,  20}, { 13, 119, 250,  25}, { 15, 143, 300,  30}, { 20, 190, 400,  40}}},
    {"About window",    true,  WINDOW,              {{370, 294, 285, 179}, {334, 271, 356, 224}, {299, 249, 428, 269}, {228, 204, 570, 358}}},
    {"name label",      true,  IDC_ABOUT_NAME,      {{ 64,  10, 200,  15}, { 80,  13, 250,  19}, { 96,  15, 300,  23}, {128,  20, 400,  30}}},
    {"author label",    true,  IDC_ABOUT_AUTHOR,    {{ 87,  50, 150,  15}, {109,  63, 188,  19}, {131,  75, 225,  23}, {174, 100, 300,  30}}},
    {"copyright label", true,  IDC_ABOUT_COPYRIGHT, {{ 10,  65, 300,  15}, { 13,  81, 375,  19}, { 15,  98, 450,  23}, { 20, 130, 600,  30}}},
    {"website label",   true,  IDC_ABOUT_WEBSITE,   {{ 40,  80, 300,  15}, { 50, 100, 375,  19}, { 60, 120, 450,  23}, { 80, 160, 600,  30}}},
    {"OK button",       true,  IDC_ABOUT_OK,        {{102, 110,  75,  22}, {128, 138,  94,  28}, {153, 165, 113,  33}, {204, 220, 150,  44}}},
    {"About icon",      true,  ICON,                {{ 10,  10,  32,  32}, { 13,  13,  40,  40}, { 15,  15,  48,  48}, { 20,  20,  64,  64}}},
};
// clang-format on

size_t DpiColumn(int dpi) {
    for (size_t column = 0; column < 4; ++column)
        if (DPIS[column] == dpi)
            return column;
    ADD_FAILURE() << "no column for " << dpi << " DPI";
    return 0;
}

// The lines of the named functions among the calls.
Calls Only(const Calls &calls, const std::vector<std::string> &functions) {
    Calls selected;
    for (const std::string &line : calls)
        for (const std::string &function : functions)
            if (line.rfind(function + "(", 0) == 0)
                selected.push_back(line);
    return selected;
}

// Where the About window's paint drew the icon, at what size; `paint` gets
// the calls the paint made.
Rect PaintedIcon(HWND about, Calls *paint = nullptr) {
    fake::TakeCalls();
    AboutWndProc(about, WM_PAINT, 0, 0);
    Calls painted = fake::TakeCalls();
    if (paint)
        *paint = painted;
    Calls drawn = Only(painted, {"DrawIconEx"});
    Rect icon = {0, 0, 0, 0};
    if (drawn.size() != 1) {
        ADD_FAILURE() << "the paint drew " << drawn.size() << " icons";
        return icon;
    }
    char context[64] = "";
    char handle[64] = "";
    sscanf(drawn[0].c_str(), "DrawIconEx(%63[^,], %d, %d, %63[^,], %d, %d", context, &icon.x,
           &icon.y, handle, &icon.width, &icon.height);
    return icon;
}

// Every row of the table as the two windows stand now, at one DPI.
void ExpectLaidOutAt(int dpi, HWND settingsWindow, HWND about) {
    const size_t column = DpiColumn(dpi);
    for (const ScaledRow &row : ROWS) {
        SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(dpi) + " DPI");
        HWND window = row.about ? about : settingsWindow;
        if (row.id == WINDOW) {
            EXPECT_EQ(RectOf(window), row.at[column]);
        } else if (row.id == ICON) {
            EXPECT_EQ(PaintedIcon(window), row.at[column]);
        } else {
            HWND control = GetDlgItem(window, row.id);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(RectOf(control), row.at[column]);
        }
    }
}

std::string FontOfControls(HWND window) {
    std::string fonts;
    for (const ScaledRow &row : ROWS)
        if (row.id > 0 && row.about == (fake::Get(window).className == "AboutWindow"))
            fonts +=
                (fonts.empty() ? "" : " ") + fake::Name(fake::Get(GetDlgItem(window, row.id)).font);
    return fonts;
}

class DisplayScale : public ProgramTest {};

struct ScaleCase {
    const char *what;
    int dpi;
    bool withoutDpiForWindow;
};

const ScaleCase SCALE_CASES[] = {
    {"96 DPI", 96, false},
    {"120 DPI", 120, false},
    {"144 DPI", 144, false},
    {"192 DPI", 192, false},
    {"144 DPI before Windows 10", 144, true},
};

void PrintTo(const ScaleCase &scale, std::ostream *out) {
    *out << scale.what;
}

class DisplayScaleOfTheSystem : public DisplayScale,
                                public ::testing::WithParamInterface<ScaleCase> {};

// One scale on every monitor: the stock font is made for it, so the
// windows keep it and make no font of their own.
TEST_P(DisplayScaleOfTheSystem, ScalesBothWindowsAndEveryControl) {
    const ScaleCase &scale = GetParam();
    fake::SetSystemDpi(scale.dpi);
    if (scale.withoutDpiForWindow)
        fake::WithoutGetDpiForWindow();
    RunProgram([&](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        ExpectLaidOutAt(scale.dpi, window, about);
        EXPECT_EQ(FontOfControls(window), "DEFAULT_GUI_FONT DEFAULT_GUI_FONT DEFAULT_GUI_FONT "
                                          "DEFAULT_GUI_FONT DEFAULT_GUI_FONT");
        EXPECT_EQ(FontOfControls(about), "DEFAULT_GUI_FONT DEFAULT_GUI_FONT DEFAULT_GUI_FONT "
                                         "DEFAULT_GUI_FONT DEFAULT_GUI_FONT");
    });
    EXPECT_TRUE(fake::CallsTo({"CreateFontIndirectA", "DeleteObject"}).empty());
    EXPECT_EQ(fake::HeldDeviceContexts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleOfTheSystem, ::testing::ValuesIn(SCALE_CASES),
                         NamedByWhat());

struct WideTextCase {
    const char *what;
    int dpi;
    bool about;
    int id;
    const char *text;
    int widthAt96; // what the fake measures in the stock font at 96 DPI
    int width;     // of the control
};

// At 144 DPI the stock font is 17 pixels high, so the fake measures a text
// 17/11 as wide as at 96 (at 120, 14/11); the client area of the settings
// window is 442 pixels wide at 144, the About window's 420 at 144 and 350 at
// 120.
const WideTextCase WIDE_TEXT_CASES[] = {
    {"at 96 DPI the figure holds", 96, false, IDC_SUSPEND_LABEL,
     "Path to what you want executed on Suspend:", 300, 220},
    {"a text that fits keeps the figure", 144, false, IDC_SUSPEND_LABEL,
     "Path to what you want executed on Suspend:", 200, 330},
    {"a wider text widens its label", 144, false, IDC_SUSPEND_LABEL,
     "Path to what you want executed on Suspend:", 224, 346},
    {"as far as the client area", 144, false, IDC_RESUME_LABEL,
     "Path to what you want executed on Resume:", 400, 427},
    {"a check box makes room for its mark", 144, false, IDC_MINIMIZE_CHECK,
     "Make this program minimized at startup", 200, 334},
    {"an About label too", 120, true, IDC_ABOUT_AUTHOR, "by the Somnivo developers", 170, 216},
    {"one already past the client area stays as it is", 144, true, IDC_ABOUT_COPYRIGHT,
     "Copyright (C) 2026 The Somnivo developers", 400, 450},
};

void PrintTo(const WideTextCase &wide, std::ostream *out) {
    *out << wide.what;
}

class DisplayScaleWideText : public DisplayScale,
                             public ::testing::WithParamInterface<WideTextCase> {};

TEST_P(DisplayScaleWideText, WidensALabelToItsTextWithinTheClientArea) {
    const WideTextCase &wide = GetParam();
    fake::SetSystemDpi(wide.dpi);
    fake::SetTextWidth(wide.text, wide.widthAt96);
    RunProgram([&](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        HWND control = GetDlgItem(wide.about ? about : window, wide.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(fake::Get(control).width, wide.width);
        EXPECT_EQ(fake::Get(control).text, wide.text);
    });
    // 96 DPI measures nothing: the figures are the ones drawn for it.
    EXPECT_EQ(fake::CallsTo({"GetTextExtentPoint32A"}).empty(), wide.dpi == 96);
    EXPECT_EQ(fake::HeldDeviceContexts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayScaleWideText, ::testing::ValuesIn(WIDE_TEXT_CASES),
                         NamedByWhat());

struct WindowCase {
    const char *what;
    bool about;
};

const WindowCase WINDOW_CASES[] = {{"settings window", false}, {"About window", true}};

void PrintTo(const WindowCase &window, std::ostream *out) {
    *out << window.what;
}

class DisplayScaleMoves : public DisplayScale, public ::testing::WithParamInterface<WindowCase> {
  protected:
    // The rows of the window of this case, at a DPI.
    void ExpectControlsAt(HWND window, int dpi) {
        const size_t column = DpiColumn(dpi);
        for (const ScaledRow &row : ROWS)
            if (row.about == GetParam().about && row.id > 0) {
                SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(dpi) + " DPI");
                EXPECT_EQ(RectOf(GetDlgItem(window, row.id)), row.at[column]);
            }
    }
    static std::string Repeated(const std::string &name) {
        std::string names = name;
        for (int i = 1; i < 5; ++i)
            names += " " + name;
        return names;
    }
};

// Dragged from a 100 % monitor to a 150 % one and back, then again to 150 %
// and closed there.
TEST_P(DisplayScaleMoves, TakesTheSuggestedRectangleEveryControlAndAFontForTheDpi) {
    const bool about = GetParam().about;
    RunProgram([&](HWND settingsWindow) {
        HWND window = about ? OpenAbout(settingsWindow) : settingsWindow;
        ASSERT_NE(window, nullptr);
        const Rect suggested144 = {100, 50, about ? 428 : 450, about ? 269 : 225};
        const Rect suggested96 = {600, 400, about ? 285 : 300, about ? 179 : 150};
        const RECT at144 = {100, 50, 100 + suggested144.width, 50 + suggested144.height};
        const RECT at96 = {600, 400, 600 + suggested96.width, 400 + suggested96.height};
        fake::TakeCalls();

        fake::MoveToMonitor(window, 144, at144);
        EXPECT_EQ(RectOf(window), suggested144);
        ExpectControlsAt(window, 144);
        EXPECT_EQ(fake::TakeCalls({"CreateFontIndirectA", "DeleteObject"}),
                  Calls{"CreateFontIndirectA(lfHeight=-17, lfWeight=400, "
                        "lfFaceName=\"MS Shell Dlg\")"});
        EXPECT_EQ(FontOfControls(window), Repeated("font#1"));
        EXPECT_EQ(fake::LiveFonts(), Calls{"font#1"});
        if (about) {
            EXPECT_EQ(PaintedIcon(window), (Rect{15, 15, 48, 48}));
        }

        fake::MoveToMonitor(window, 96, at96);
        EXPECT_EQ(RectOf(window), suggested96);
        ExpectControlsAt(window, 96);
        EXPECT_EQ(fake::TakeCalls({"CreateFontIndirectA", "DeleteObject"}),
                  Calls{"DeleteObject(font#1)"});
        EXPECT_EQ(FontOfControls(window), Repeated("DEFAULT_GUI_FONT"));
        EXPECT_TRUE(fake::LiveFonts().empty());

        fake::MoveToMonitor(window, 144, at144);
        EXPECT_EQ(fake::LiveFonts(), Calls{"font#2"});
        fake::TakeCalls();
        if (about) {
            EXPECT_EQ(AboutWndProc(window, WM_CLOSE, 0, 0), 0);
        }
    });
    EXPECT_EQ(fake::TakeCalls({"CreateFontIndirectA", "DeleteObject"}),
              Calls{"DeleteObject(font#2)"});
    EXPECT_TRUE(fake::LiveFonts().empty());
    // Not before the controls that draw with it are gone.
    EXPECT_EQ(fake::FontsDeletedInUse(), 0);
    EXPECT_EQ(fake::HeldDeviceContexts(), 0);
}

// Sized at the system's 96 DPI before it existed, the window came up on a
// monitor at 144: laid out again as if it had moved there.
TEST_P(DisplayScaleMoves, AWindowThatComesUpAtAnotherDpiIsLaidOutForIt) {
    const bool about = GetParam().about;
    fake::SetMonitorDpi(144);
    RunProgram([&](HWND settingsWindow) {
        HWND window = about ? OpenAbout(settingsWindow) : settingsWindow;
        ASSERT_NE(window, nullptr);
        for (const ScaledRow &row : ROWS)
            if (row.about == about && row.id == WINDOW) {
                EXPECT_EQ(RectOf(window), row.at[DpiColumn(144)]);
            }
        ExpectControlsAt(window, 144);
        EXPECT_EQ(FontOfControls(window), Repeated(about ? "font#2" : "font#1"));
    });
    // One for each window.
    EXPECT_EQ(fake::CallsTo({"CreateFontIndirectA"}).size(), about ? 2u : 1u);
    EXPECT_TRUE(fake::LiveFonts().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, DisplayScaleMoves, ::testing::ValuesIn(WINDOW_CASES),
                         NamedByWhat());

// The settings window hidden in the tray, or on its way there, when the
// scale changes or the laptop is docked to a monitor of another: it comes
// back where the system suggested, at the new DPI, each label as wide as its
// text, and no wider than the client area it comes back with.
struct HiddenMoveCase {
    const char *what;
    std::function<void()> machine;
    bool startMinimized; // hidden by the setting, else minimized
    bool hideTimerFired;
};

void PrintTo(const HiddenMoveCase &hidden, std::ostream *out) {
    *out << hidden.what;
}

const HiddenMoveCase HIDDEN_MOVE_CASES[] = {
    {"minimized to the tray", [] {}, false, true},
    {"minimized, not yet hidden", [] {}, false, false},
    {"started hidden in the tray", [] {}, true, true},
    {"minimized to the tray under a taskbar at the top",
     [] {
         fake::SetWorkArea({0, 40, 1024, 768});
     },
     false, true},
    {"minimized to the tray on Windows 8.1", [] { fake::RunOn(fake::Release::EightOne); }, false,
     true},
};

class DisplayScaleHidden : public DisplayScale,
                           public ::testing::WithParamInterface<HiddenMoveCase> {};

TEST_P(DisplayScaleHidden, AMoveComesBackLaidOutForTheNewDpi) {
    const HiddenMoveCase &hidden = GetParam();
    hidden.machine();
    SetSettings({"", "", hidden.startMinimized});
    // At 144 DPI 346, 309 (and the check box's mark) and 618 pixels: the
    // last one more than the client area holds.
    fake::SetTextWidth("Path to what you want executed on Suspend:", 224);
    fake::SetTextWidth("Make this program minimized at startup", 200);
    fake::SetTextWidth("Path to what you want executed on Resume:", 400);
    RunProgram([&](HWND window) {
        if (!hidden.startMinimized)
            fake::Minimize(window);
        if (hidden.hideTimerFired)
            MainWndProc(window, WM_TIMER, HIDE_TIMER_ID, 0);
        const bool shown = fake::Get(window).visible;
        const bool minimized = fake::Get(window).iconic;

        fake::MoveToMonitor(window, 144, {100, 50, 550, 275});
        EXPECT_EQ(fake::Get(window).visible, shown) << "the move showed or hid the window";
        EXPECT_EQ(fake::Get(window).iconic, minimized);

        MainWndProc(window, WM_TRAYICON, TRAY_ICON_UID, WM_LBUTTONDBLCLK);
        ASSERT_TRUE(fake::Get(window).visible);
        ASSERT_FALSE(fake::Get(window).iconic);
        EXPECT_EQ(RectOf(window), (Rect{100, 50, 450, 225}));
        RECT client = {0, 0, 0, 0};
        GetClientRect(window, &client);
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_SUSPEND_LABEL)), (Rect{15, 15, 346, 23}));
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_MINIMIZE_CHECK)), (Rect{15, 143, 335, 30}));
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_RESUME_LABEL)),
                  (Rect{15, 71, static_cast<int>(client.right) - 15, 23}))
            << "up to the edge of the client area";
        EXPECT_EQ(fake::ControlText(window, IDC_SUSPEND_LABEL),
                  "Path to what you want executed on Suspend:");
        EXPECT_EQ(fake::ControlText(window, IDC_RESUME_LABEL),
                  "Path to what you want executed on Resume:");
        EXPECT_EQ(fake::ControlText(window, IDC_MINIMIZE_CHECK),
                  "Make this program minimized at startup");
    });
}

INSTANTIATE_TEST_SUITE_P(States, DisplayScaleHidden, ::testing::ValuesIn(HIDDEN_MOVE_CASES),
                         NamedByWhat());

// The About window's own DPI, on each Windows: on a monitor of 144 DPI where
// Windows scales each monitor by itself (8.1 and later), at the system's 96
// elsewhere. What its paint asks for tells where the DPI comes from.
struct DpiSourceCase {
    const char *what;
    fake::Release release;
    int monitorDpi;
    Calls asked;
    Rect icon;
};

void PrintTo(const DpiSourceCase &source, std::ostream *out) {
    *out << source.what;
}

const std::string FIND_DPI_FOR_WINDOW = "GetProcAddress(user32, \"GetDpiForWindow\")";
const std::string FIND_SYSTEM32_SEARCH = "GetProcAddress(kernel32, \"AddDllDirectory\")";
const Calls SHCORE_BY_PATH = {
    FIND_SYSTEM32_SEARCH,
    "LoadLibraryExA(\"C:\\WINDOWS\\system32\\shcore.dll\", NULL, LOAD_WITH_ALTERED_SEARCH_PATH)"};
const Calls SHCORE_BY_FLAG = {FIND_SYSTEM32_SEARCH,
                              "LoadLibraryExA(\"shcore.dll\", NULL, LOAD_LIBRARY_SEARCH_SYSTEM32)"};
const Calls FIND_DPI_FOR_MONITOR = {"GetProcAddress(shcore, \"GetDpiForMonitor\")"};
const Calls MONITOR_DPI = {"MonitorFromWindow(AboutWindow, MONITOR_DEFAULTTONEAREST)",
                           "GetDpiForMonitor(monitor(144 DPI), MDT_EFFECTIVE_DPI)",
                           "FreeLibrary(shcore)"};
const Calls NO_MONITOR_DPI = {"FreeLibrary(shcore)"};
const Calls SYSTEM_DPI = {"GetDeviceCaps(dc(screen), LOGPIXELSY)"};
const Calls WINDOW_DPI = {FIND_DPI_FOR_WINDOW, "GetDpiForWindow(AboutWindow)"};
const Rect ICON_AT_96 = {10, 10, 32, 32};
const Rect ICON_AT_144 = {15, 15, 48, 48};

const DpiSourceCase DPI_SOURCE_CASES[] = {
    {"Windows XP", fake::Release::Xp, 96, Join({{FIND_DPI_FOR_WINDOW}, SHCORE_BY_PATH, SYSTEM_DPI}),
     ICON_AT_96},
    {"Windows Vista", fake::Release::Vista, 96,
     Join({{FIND_DPI_FOR_WINDOW}, SHCORE_BY_PATH, SYSTEM_DPI}), ICON_AT_96},
    {"Windows Vista with KB2533623", fake::Release::VistaKb2533623, 96,
     Join({{FIND_DPI_FOR_WINDOW}, SHCORE_BY_FLAG, SYSTEM_DPI}), ICON_AT_96},
    {"Windows 7", fake::Release::Seven, 96,
     Join({{FIND_DPI_FOR_WINDOW}, SHCORE_BY_PATH, SYSTEM_DPI}), ICON_AT_96},
    {"Windows 7 with KB2533623", fake::Release::SevenKb2533623, 96,
     Join({{FIND_DPI_FOR_WINDOW}, SHCORE_BY_FLAG, SYSTEM_DPI}), ICON_AT_96},
    {"Windows 8", fake::Release::Eight, 96,
     Join(
         {{FIND_DPI_FOR_WINDOW}, SHCORE_BY_FLAG, FIND_DPI_FOR_MONITOR, NO_MONITOR_DPI, SYSTEM_DPI}),
     ICON_AT_96},
    {"Windows 8.1", fake::Release::EightOne, 144,
     Join({{FIND_DPI_FOR_WINDOW}, SHCORE_BY_FLAG, FIND_DPI_FOR_MONITOR, MONITOR_DPI}), ICON_AT_144},
    {"Windows 10 before 1607", fake::Release::TenBefore1607, 144,
     Join({{FIND_DPI_FOR_WINDOW}, SHCORE_BY_FLAG, FIND_DPI_FOR_MONITOR, MONITOR_DPI}), ICON_AT_144},
    {"Windows 10 from 1607", fake::Release::Ten1607, 144, WINDOW_DPI, ICON_AT_144},
    {"Windows 11", fake::Release::Eleven, 144, WINDOW_DPI, ICON_AT_144},
};

class DisplayScaleOnEachRelease : public DisplayScale,
                                  public ::testing::WithParamInterface<DpiSourceCase> {};

TEST_P(DisplayScaleOnEachRelease, PaintsTheAboutIconForTheDpiOfItsMonitor) {
    const DpiSourceCase &source = GetParam();
    fake::RunOn(source.release);
    RunProgram([&](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        if (source.monitorDpi != 96)
            fake::MoveToMonitor(about, source.monitorDpi, {100, 50, 528, 319});
        Calls paint;
        EXPECT_EQ(PaintedIcon(about, &paint), source.icon);
        EXPECT_TRUE(SameCalls(
            Only(paint, {"GetProcAddress", "LoadLibraryExA", "GetDpiForWindow", "MonitorFromWindow",
                         "GetDpiForMonitor", "GetDeviceCaps", "FreeLibrary"}),
            source.asked));
    });
    EXPECT_EQ(fake::LiveLoadedDlls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, DisplayScaleOnEachRelease, ::testing::ValuesIn(DPI_SOURCE_CASES),
                         NamedByWhat());

struct TrayScaleCase {
    const char *what;
    int dpi;
    const char *image;
};

const TrayScaleCase TRAY_SCALE_CASES[] = {
    {"100 %", 96, "icon 104 16x16"},
    {"125 %", 120, "icon 104 20x20"},
    {"150 %", 144, "icon 104 24x24"},
    {"200 %", 192, "icon 104 32x32"},
};

void PrintTo(const TrayScaleCase &tray, std::ostream *out) {
    *out << tray.what;
}

class DisplayScaleTray : public DisplayScale,
                         public ::testing::WithParamInterface<TrayScaleCase> {};

TEST_P(DisplayScaleTray, LoadsTheIconAtTheSmallIconSize) {
    fake::SetSystemDpi(GetParam().dpi);
    SetSettings({"", "", true});
    RunProgram([](HWND) {
        ASSERT_EQ(fake::TrayIcons().size(), 1u);
        EXPECT_EQ(fake::TrayIcons()[0].image, GetParam().image);
    });
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleTray, ::testing::ValuesIn(TRAY_SCALE_CASES),
                         NamedByWhat());

} // namespace
