// The windows at every display scale: their figures scaled by the DPI of the
// monitor they are on, labels as wide as their text, and a font of their
// own only where their DPI is not the system's.
#include "case_name.h"
#include "program_fixture.h"
#include "window_rect.h"

#include <cstdio>
#include <ostream>

namespace {

// Paints the About window: where the paint drew the icon, at what size. The
// record is only read, so a check of the calls still sees the paint's.
Rect PaintedIcon(HWND about) {
    const size_t before = fake::CallsTo({"DrawIconEx"}).size();
    AboutWndProc(about, WM_PAINT, 0, 0);
    Calls drawn = fake::CallsTo({"DrawIconEx"});
    drawn.erase(drawn.begin(), drawn.begin() + static_cast<long>(before));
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

// The window's controls, as the window stands now, at one DPI.
void ExpectControlsAt(int dpi, HWND window, const ExpectedWindow &expected) {
    const size_t column = DpiColumn(dpi);
    for (const ExpectedControl &row : expected.controls) {
        SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(dpi) + " DPI");
        HWND control = GetDlgItem(window, row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(RectOf(control), row.at[column]);
    }
}

// Both windows, their controls and the About window's icon, at one DPI.
void ExpectLaidOutAt(int dpi, HWND settingsWindow, HWND about) {
    const size_t column = DpiColumn(dpi);
    EXPECT_EQ(RectOf(settingsWindow), SETTINGS_WINDOW.at[column]) << dpi << " DPI";
    ExpectControlsAt(dpi, settingsWindow, SETTINGS_WINDOW);
    EXPECT_EQ(RectOf(about), ABOUT_WINDOW.at[column]) << dpi << " DPI";
    ExpectControlsAt(dpi, about, ABOUT_WINDOW);
    EXPECT_EQ(PaintedIcon(about), ABOUT_ICON[column]) << dpi << " DPI";
}

const ExpectedWindow &ExpectedFor(HWND window) {
    return fake::Get(window).className == ABOUT_WINDOW.className ? ABOUT_WINDOW : SETTINGS_WINDOW;
}

std::string FontOfControls(HWND window) {
    std::string fonts;
    for (const ExpectedControl &row : ExpectedFor(window).controls)
        fonts +=
            (fonts.empty() ? "" : " ") + fake::Name(fake::Get(GetDlgItem(window, row.id)).font);
    return fonts;
}

class DisplayScale : public ProgramTest {};

Rect WidenedTo(const Rect &rect, int width) {
    return {rect.x, rect.y, width, rect.height};
}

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
    RecordWholeRun();
    RunProgram([&](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        ExpectLaidOutAt(scale.dpi, window, about);
        EXPECT_EQ(FontOfControls(window), "DEFAULT_GUI_FONT DEFAULT_GUI_FONT DEFAULT_GUI_FONT "
                                          "DEFAULT_GUI_FONT DEFAULT_GUI_FONT");
        EXPECT_EQ(FontOfControls(about), "DEFAULT_GUI_FONT DEFAULT_GUI_FONT DEFAULT_GUI_FONT "
                                         "DEFAULT_GUI_FONT DEFAULT_GUI_FONT");
    });
    EXPECT_TRUE(NextCallsAre({"CreateFontIndirectA", "DeleteObject"}, NOTHING));
    EXPECT_EQ(fake::HeldDeviceContexts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleOfTheSystem, ::testing::ValuesIn(SCALE_CASES),
                         NamedByWhat());

struct WideTextCase {
    const char *what;
    int dpi;
    const ExpectedWindow &window;
    int id;
    int widthAt96; // what the fake measures of its text in the stock font at 96 DPI
    int width;     // of the control, or TO_THE_CLIENT_EDGE
};

const int TO_THE_CLIENT_EDGE = -1;

// At 144 DPI the stock font is 17 pixels high, so the fake measures a text
// 17/11 as wide as at 96 (at 120, 14/11); the client area of the About
// window is 420 pixels wide at 144 and 350 at 120.
const WideTextCase WIDE_TEXT_CASES[] = {
    {"at 96 DPI the figure holds", 96, SETTINGS_WINDOW, IDC_SUSPEND_LABEL, 300, 220},
    {"a text that fits keeps the figure", 144, SETTINGS_WINDOW, IDC_SUSPEND_LABEL, 200, 330},
    {"a wider text widens its label", 144, SETTINGS_WINDOW, IDC_SUSPEND_LABEL, 224, 346},
    {"as far as the client area", 144, SETTINGS_WINDOW, IDC_RESUME_LABEL, 400, TO_THE_CLIENT_EDGE},
    {"a check box makes room for its mark", 144, SETTINGS_WINDOW, IDC_MINIMIZE_CHECK, 200, 334},
    {"an About label too", 120, ABOUT_WINDOW, IDC_ABOUT_AUTHOR, 170, 216},
    {"one already past the client area stays as it is", 144, ABOUT_WINDOW, IDC_ABOUT_COPYRIGHT, 400,
     450},
};

void PrintTo(const WideTextCase &wide, std::ostream *out) {
    *out << wide.what;
}

class DisplayScaleWideText : public DisplayScale,
                             public ::testing::WithParamInterface<WideTextCase> {};

TEST_P(DisplayScaleWideText, WidensALabelToItsTextWithinTheClientArea) {
    const WideTextCase &wide = GetParam();
    const ExpectedControl &row = wide.window.Control(wide.id);
    const bool inAbout = &wide.window == &ABOUT_WINDOW;
    fake::SetSystemDpi(wide.dpi);
    fake::SetTextWidth(row.text, wide.widthAt96);
    RunProgram([&](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        HWND parent = inAbout ? about : window;
        HWND control = GetDlgItem(parent, wide.id);
        ASSERT_NE(control, nullptr);
        RECT client = {0, 0, 0, 0};
        GetClientRect(parent, &client);
        EXPECT_EQ(fake::Get(control).width, wide.width == TO_THE_CLIENT_EDGE
                                                ? client.right - row.at[DpiColumn(wide.dpi)].x
                                                : wide.width);
        EXPECT_EQ(fake::Get(control).text, row.text);
    });
    // 96 DPI measures nothing: the figures are the ones drawn for it.
    EXPECT_EQ(fake::CallsTo({"GetTextExtentPoint32A"}).empty(), wide.dpi == 96);
    EXPECT_EQ(fake::HeldDeviceContexts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayScaleWideText, ::testing::ValuesIn(WIDE_TEXT_CASES),
                         NamedByWhat());

// The font the windows make for 144 DPI where the system's is 96.
const std::string FONT_FOR_144 =
    "CreateFontIndirectA(lfHeight=-17, lfWeight=400, lfFaceName=\"MS Shell Dlg\")";

class DisplayScaleMoves : public DisplayScale,
                          public ::testing::WithParamInterface<ExpectedWindow> {
  protected:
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
    const ExpectedWindow &expected = GetParam();
    const bool about = std::string(expected.className) == ABOUT_WINDOW.className;
    RunProgram([&](HWND settingsWindow) {
        HWND window = about ? OpenAbout(settingsWindow) : settingsWindow;
        ASSERT_NE(window, nullptr);
        const Rect at144 = expected.at[DpiColumn(144)];
        const Rect suggested144 = {100, 50, at144.width, at144.height};
        const Rect suggested96 = {600, 400, expected.at[0].width, expected.at[0].height};

        fake::MoveToMonitor(window, 144, EdgesOf(suggested144));
        EXPECT_EQ(RectOf(window), suggested144);
        ExpectControlsAt(144, window, expected);
        EXPECT_TRUE(NextCallsAre({"CreateFontIndirectA", "DeleteObject"}, {FONT_FOR_144}));
        EXPECT_EQ(FontOfControls(window), Repeated("font#1"));
        EXPECT_EQ(fake::LiveFonts(), std::vector<std::string>{"font#1"});
        if (about) {
            EXPECT_EQ(PaintedIcon(window), ABOUT_ICON[DpiColumn(144)]);
        }

        fake::MoveToMonitor(window, 96, EdgesOf(suggested96));
        EXPECT_EQ(RectOf(window), suggested96);
        ExpectControlsAt(96, window, expected);
        EXPECT_TRUE(
            NextCallsAre({"CreateFontIndirectA", "DeleteObject"}, {"DeleteObject(font#1)"}));
        EXPECT_EQ(FontOfControls(window), Repeated("DEFAULT_GUI_FONT"));
        EXPECT_TRUE(fake::LiveFonts().empty());

        fake::MoveToMonitor(window, 144, EdgesOf(suggested144));
        EXPECT_EQ(fake::LiveFonts(), std::vector<std::string>{"font#2"});
        EXPECT_TRUE(NextCallsAre({"CreateFontIndirectA", "DeleteObject"}, {FONT_FOR_144}));
        if (about) {
            EXPECT_EQ(AboutWndProc(window, WM_CLOSE, 0, 0), 0);
        }
    });
    EXPECT_TRUE(NextCallsAre({"CreateFontIndirectA", "DeleteObject"}, {"DeleteObject(font#2)"}));
    EXPECT_TRUE(fake::LiveFonts().empty());
    // Not before the controls that draw with it are gone.
    EXPECT_EQ(fake::FontsDeletedInUse(), 0);
    EXPECT_EQ(fake::HeldDeviceContexts(), 0);
}

// Sized at the system's 96 DPI before it existed, the window came up on a
// monitor at 144: laid out again as if it had moved there.
TEST_P(DisplayScaleMoves, AWindowThatComesUpAtAnotherDpiIsLaidOutForIt) {
    const ExpectedWindow &expected = GetParam();
    const bool about = std::string(expected.className) == ABOUT_WINDOW.className;
    fake::SetMonitorDpi(144);
    RecordWholeRun();
    RunProgram([&](HWND settingsWindow) {
        HWND window = about ? OpenAbout(settingsWindow) : settingsWindow;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(RectOf(window), expected.at[DpiColumn(144)]);
        ExpectControlsAt(144, window, expected);
        EXPECT_EQ(FontOfControls(window), Repeated(about ? "font#2" : "font#1"));
    });
    // One for each window.
    EXPECT_TRUE(NextCallsAre({"CreateFontIndirectA"},
                             about ? Calls{FONT_FOR_144, FONT_FOR_144} : Calls{FONT_FOR_144}));
    EXPECT_TRUE(fake::LiveFonts().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, DisplayScaleMoves,
                         ::testing::Values(SETTINGS_WINDOW, ABOUT_WINDOW), NamedByWhat());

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
    const ExpectedControl &suspendLabel = SETTINGS_WINDOW.Control(IDC_SUSPEND_LABEL);
    const ExpectedControl &resumeLabel = SETTINGS_WINDOW.Control(IDC_RESUME_LABEL);
    const ExpectedControl &checkBox = SETTINGS_WINDOW.Control(IDC_MINIMIZE_CHECK);
    const size_t at144 = DpiColumn(144);
    // At 144 DPI 346, 309 (and the check box's mark) and 618 pixels: the
    // last one more than the client area holds.
    fake::SetTextWidth(suspendLabel.text, 224);
    fake::SetTextWidth(checkBox.text, 200);
    fake::SetTextWidth(resumeLabel.text, 400);
    const Rect suggested = {100, 50, SETTINGS_WINDOW.at[at144].width,
                            SETTINGS_WINDOW.at[at144].height};
    RunProgram([&](HWND window) {
        if (!hidden.startMinimized)
            fake::Minimize(window);
        if (hidden.hideTimerFired)
            MainWndProc(window, WM_TIMER, HIDE_TIMER_ID, 0);
        const bool shown = fake::Get(window).visible;
        const bool minimized = fake::Get(window).iconic;

        fake::MoveToMonitor(window, 144, EdgesOf(suggested));
        EXPECT_EQ(fake::Get(window).visible, shown) << "the move showed or hid the window";
        EXPECT_EQ(fake::Get(window).iconic, minimized);

        MainWndProc(window, WM_TRAYICON, TRAY_ICON_UID, WM_LBUTTONDBLCLK);
        ASSERT_TRUE(fake::Get(window).visible);
        ASSERT_FALSE(fake::Get(window).iconic);
        EXPECT_EQ(RectOf(window), suggested);
        RECT client = {0, 0, 0, 0};
        GetClientRect(window, &client);
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_SUSPEND_LABEL)),
                  WidenedTo(suspendLabel.at[at144], 346));
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_MINIMIZE_CHECK)),
                  WidenedTo(checkBox.at[at144], 335));
        EXPECT_EQ(RectOf(GetDlgItem(window, IDC_RESUME_LABEL)),
                  WidenedTo(resumeLabel.at[at144],
                            static_cast<int>(client.right) - resumeLabel.at[at144].x))
            << "up to the edge of the client area";
        for (const ExpectedControl *label : {&suspendLabel, &resumeLabel, &checkBox})
            EXPECT_EQ(fake::ControlText(window, label->id), label->text);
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
const Calls SHCORE_BY_PATH = {FIND_SYSTEM32_SEARCH, LoadByPathCall("shcore.dll")};
const Calls SHCORE_BY_FLAG = {FIND_SYSTEM32_SEARCH, LoadByFlagCall("shcore.dll")};
const Calls FIND_DPI_FOR_MONITOR = {"GetProcAddress(shcore, \"GetDpiForMonitor\")"};
const Calls MONITOR_DPI = {"MonitorFromWindow(AboutWindow, MONITOR_DEFAULTTONEAREST)",
                           "GetDpiForMonitor(monitor(144 DPI), MDT_EFFECTIVE_DPI)",
                           "FreeLibrary(shcore)"};
const Calls NO_MONITOR_DPI = {"FreeLibrary(shcore)"};
const Calls SYSTEM_DPI = {"GetDeviceCaps(dc(screen), LOGPIXELSY)"};
const Calls WINDOW_DPI = {FIND_DPI_FOR_WINDOW, "GetDpiForWindow(AboutWindow)"};
const Rect ICON_AT_96 = ABOUT_ICON[0];
const Rect ICON_AT_144 = ABOUT_ICON[2];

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
        fake::TakeCalls(); // the paint's calls only
        EXPECT_EQ(PaintedIcon(about), source.icon);
        EXPECT_TRUE(
            NextCallsAre({"GetProcAddress", "LoadLibraryExA", "GetDpiForWindow",
                          "MonitorFromWindow", "GetDpiForMonitor", "GetDeviceCaps", "FreeLibrary"},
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
