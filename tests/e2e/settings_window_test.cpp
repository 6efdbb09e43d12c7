// The settings window as the started program shows it: its place, its
// controls, and the boxes filled from suspend.ini.
#include "case_name.h"
#include "display_scale.h"
#include "expected_windows.h"
#include "somnivo_driver.h"

namespace e2e {
namespace {

// Fixture for the plain settings-window cases; it adds nothing to SomnivoTest, whose scratch_
// directory each case starts Somnivo in.
class SettingsWindow : public SomnivoTest {};

// No suspend.ini is written here, so the window and its check box show the state the program
// starts with when it has no file to read.
TEST_F(SettingsWindow, IsCentredWithItsControlsInPlace) {
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    HWND window = somnivo.Window();

    EXPECT_EQ(ClassName(window), SETTINGS_WINDOW.className);
    EXPECT_EQ(TextOf(window), SETTINGS_WINDOW.title);
    EXPECT_TRUE(IsWindowVisible(window));
    // Compares the outer rectangle with the one SETTINGS_WINDOW expects, so a change of size or of
    // centring fails here.
    ExpectPlacedAs(window, SETTINGS_WINDOW);

    // It can be minimized and closed, never sized or maximized.
    LONG style = GetWindowLongA(window, GWL_STYLE);
    // Masking with all three bits and comparing with the same three demands each one, not just any
    // of them.
    EXPECT_EQ(style & (WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX),
              WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX);
    // Neither bit may be set, so the frame cannot be dragged to a new size and there is no
    // maximize box.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);

    ExpectControlsAsIn(window, SETTINGS_WINDOW);
    // With no file in the scratch directory, control 106 starts unchecked.
    EXPECT_EQ(SendMessageA(somnivo.Control(106), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// One suspend.ini, given as raw bytes with CRLF line ends, and the box texts and check state
// Somnivo must show after reading it.
struct FilledCase {
    const char *what;
    std::string file;
    std::string suspend;
    std::string resume;
    LRESULT check;
};

// The first case has two Suspend lines and expects the later one, with its spaces, quotes and
// non-ASCII bytes kept. The second puts Resume before Suspend and expects its leading, inner and
// trailing spaces kept.
const FilledCase FILLED_CASES[] = {
    {"checked",
     "Suspend=C:\\old.bat\r\nSuspend=C:\\Program Files\\Sleep Kit\\nap \xE9t\xE9.bat\r\n"
     "Resume=net start \"Wake \xFF Service\"\r\nMinimize=YES\r\n",
     "C:\\Program Files\\Sleep Kit\\nap \xE9t\xE9.bat", "net start \"Wake \xFF Service\"",
     BST_CHECKED},
    {"unchecked", "Resume=  two  spaces  \r\nSuspend=s.bat\r\nMinimize=NO\r\n", "s.bat",
     "  two  spaces  ", BST_UNCHECKED},
};

// Google Test prints a parameter with this, so a failing case is named by its label rather than by
// its file bytes.
void PrintTo(const FilledCase &fixture, std::ostream *out) {
    *out << fixture.what;
}

class FilledFromFile : public SomnivoTest, public ::testing::WithParamInterface<FilledCase> {};

TEST_P(FilledFromFile, BoxesAndCheckMarkShowTheFile) {
    const FilledCase &fixture = GetParam();
    // The file must exist before Start, since the boxes are compared right after the window
    // appears.
    scratch_.WriteFile("suspend.ini", fixture.file);
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));

    EXPECT_EQ(somnivo.ControlText(101), fixture.suspend);
    EXPECT_EQ(somnivo.ControlText(102), fixture.resume);
    EXPECT_EQ(SendMessageA(somnivo.Control(106), BM_GETCHECK, 0, 0), fixture.check);
}

INSTANTIATE_TEST_SUITE_P(Files, FilledFromFile, ::testing::ValuesIn(FILLED_CASES), NamedByWhat());

// The program takes no arguments: not a file to read, not a show state.
TEST_F(SettingsWindow, CommandLineArgumentsChangeNothing) {
    // The expected texts below come from this file, not from other.ini or from the Minimize and
    // Suspend words in the arguments.
    const std::string file = "Suspend=own.bat\r\nResume=own wake.bat\r\nMinimize=NO\r\n";
    scratch_.WriteFile("suspend.ini", file);
    scratch_.WriteFile("other.ini", "Suspend=other.bat\r\nResume=\r\nMinimize=YES\r\n");
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(
        somnivo.Start(scratch_, "other.ini /min -minimized Minimize=YES \"Suspend=x.bat\""));

    EXPECT_EQ(somnivo.ControlText(101), "own.bat");
    EXPECT_EQ(somnivo.ControlText(102), "own wake.bat");
    EXPECT_EQ(SendMessageA(somnivo.Control(106), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(ScreenPlacement(somnivo.Window()), SETTINGS_WINDOW.OnScreen());
    // Still shown after its hide delay would have passed.
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
    EXPECT_FALSE(IsIconic(somnivo.Window()));

    // Somnivo must exit with code 0, and both files must still hold exactly the bytes written
    // above.
    EXPECT_EQ(somnivo.Close(), 0u);
    EXPECT_EQ(scratch_.ReadFile("suspend.ini"), file);
    EXPECT_EQ(scratch_.ReadFile("other.ini"), "Suspend=other.bat\r\nResume=\r\nMinimize=YES\r\n");
}

} // namespace
} // namespace e2e
