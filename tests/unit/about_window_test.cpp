// The About window: its controls, its painting and its closing.
#include "case_name.h"
#include "program_fixture.h"

namespace {

// The rows of ABOUT_WINDOW.controls drive two tests: the creation check in
// HoldsFourLabelsAndAnOkButton and one failure case per row in AboutWindowControlFailure.
const std::vector<ExpectedControl> &ABOUT_CONTROLS = ABOUT_WINDOW.controls;

// Adds nothing to ProgramTest, so the plain and parameterized About suites share one base and each
// gets its own suite name.
class AboutWindow : public ProgramTest {};

TEST_F(AboutWindow, HoldsFourLabelsAndAnOkButton) {
    RunProgram([](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(fake::Get(about).parent, window) << "owned by the settings window";
        // Each row is checked against the control the About window holds under that row's id.
        for (const ExpectedControl &row : ABOUT_CONTROLS)
            ExpectCreatedAs(GetDlgItem(about, row.id), row);
        // 106 in the About window is its name label, not the check box.
        EXPECT_EQ(fake::ControlText(window, IDC_MINIMIZE_CHECK),
                  "Make this program minimized at startup");
    });
    // Checked after RunProgram returns, so no message box may appear anywhere in the run,
    // including at shutdown.
    EXPECT_TRUE(fake::MessageBoxes().empty());
}

class AboutWindowControlFailure : public AboutWindow,
                                  public ::testing::WithParamInterface<ExpectedControl> {};

TEST_P(AboutWindowControlFailure, ALabelIsReportedTheButtonIsNot) {
    const ExpectedControl &row = GetParam();
    RunProgram([&](HWND window) {
        // Armed before OpenAbout, so the failure hits the one control with this id while the About
        // window builds its children.
        fake::FailCreateControl(row.id);
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(GetDlgItem(about, row.id), nullptr);
        // A row with a failureMessage expects exactly one box, built by ControlFailureBox for the
        // About window. A row whose failureMessage is null expects no box at all.
        EXPECT_EQ(fake::MessageBoxes(),
                  row.failureMessage ? MessageBoxList{ControlFailureBox(about, row.failureMessage)}
                                     : MessageBoxList{});
    });
}

INSTANTIATE_TEST_SUITE_P(Controls, AboutWindowControlFailure, ::testing::ValuesIn(ABOUT_CONTROLS),
                         NamedByWhat());

// Loaded at the size it is drawn at, anew at every paint, and let go after.
TEST_F(AboutWindow, PaintsTheIconAtTenTen) {
    RunProgram([](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(AboutWndProc(about, WM_PAINT, 0, 0), 0);
        // Every name in the first list is watched, but LoadIconA, DrawIcon and DefWindowProcA are
        // absent from the expected lines, so this also asserts they are never called. The icon
        // DrawIconEx draws is the one LoadImageA returned, and it is destroyed before the paint
        // returns.
        EXPECT_TRUE(
            NextCallsAre({"LoadIconA", "LoadImageA", "BeginPaint", "DrawIcon", "DrawIconEx",
                          "EndPaint", "DestroyIcon", "DefWindowProcA"},
                         {
                             "LoadImageA(module, 104, 1, 32, 32, 0x0)",
                             "BeginPaint(AboutWindow)",
                             "DrawIconEx(dc(AboutWindow), 10, 10, icon#1, 32, 32, 0, NULL, 0x3)",
                             "EndPaint(AboutWindow, dc(AboutWindow))",
                             "DestroyIcon(icon#1)",
                         }));
        // Zero live icons after the paint, so repeated paints cannot pile up icon handles.
        EXPECT_EQ(fake::LiveLoadedIcons(), 0);
    });
}

struct OkCase {
    const char *what;
    WPARAM command;
};

// The low word of a WM_COMMAND wParam is the control id and the high word is the notification
// code. These rows keep IDC_ABOUT_OK low and set the high word to 0, 1 and 0xFFFF. For example,
// 0x10000 | IDC_ABOUT_OK has high word 1.
const OkCase OK_CASES[] = {
    {"click", IDC_ABOUT_OK},
    {"notification 1", 0x10000 | IDC_ABOUT_OK},
    {"notification 0xFFFF", 0xFFFF0000u | IDC_ABOUT_OK},
};

// Lets gtest print a parameter by its label instead of dumping its bytes.
void PrintTo(const OkCase &ok, std::ostream *out) {
    *out << ok.what;
}

class AboutWindowOk : public AboutWindow, public ::testing::WithParamInterface<OkCase> {};

// Two About windows are open, and only the one the command was sent to is destroyed. So the
// handler closes the window it was called for, not one it remembered.
TEST_P(AboutWindowOk, ClosesOnlyItsOwnWindowWhateverTheNotification) {
    RunProgram([&](HWND window) {
        HWND first = OpenAbout(window);
        HWND second = OpenAbout(window);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(AboutWndProc(second, WM_COMMAND, GetParam().command, 0), 0);
        EXPECT_TRUE(fake::Get(second).destroyed);
        EXPECT_FALSE(fake::Get(first).destroyed);
        EXPECT_FALSE(fake::Get(window).destroyed);
    });
}

INSTANTIATE_TEST_SUITE_P(Commands, AboutWindowOk, ::testing::ValuesIn(OK_CASES), NamedByWhat());

TEST_F(AboutWindow, OtherCommandsDoNothingAndCloseDestroys) {
    RunProgram([](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(AboutWndProc(about, WM_COMMAND, IDC_ABOUT_WEBSITE, 0), 0);
        EXPECT_EQ(AboutWndProc(about, WM_COMMAND, 0, 0), 0);
        // Neither the website id nor id 0 may reach DefWindowProcA or DestroyWindow.
        EXPECT_TRUE(NextCallsAre({"DefWindowProcA", "DestroyWindow"}, NOTHING));
        EXPECT_EQ(AboutWndProc(about, WM_CLOSE, 0, 0), 0);
        EXPECT_TRUE(fake::Get(about).destroyed);
        EXPECT_FALSE(fake::Get(window).destroyed);
    });
    // Only one PostQuitMessage(0) occurs in the whole run, after closing the About window, so
    // destroying it does not end the program.
    EXPECT_TRUE(NextCallsAre({"PostQuitMessage"}, {"PostQuitMessage(0)"}))
        << "only the settings window quits";
}

TEST_F(AboutWindow, OtherMessagesGoToDefWindowProc) {
    // A result distinct from the handler's own 0 shows which messages were passed through.
    fake::SetDefWindowProcResult(55);
    RunProgram([](HWND window) {
        HWND about = OpenAbout(window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(AboutWndProc(about, 0x7FFF, 1, 2), 55);
        // WM_DESTROY goes to DefWindowProcA as well, with no handling of its own.
        EXPECT_EQ(AboutWndProc(about, WM_DESTROY, 0, 0), 55);
        EXPECT_TRUE(NextCallsAre({"DefWindowProcA"},
                                 {"DefWindowProcA(AboutWindow, 0x7fff, 0x1, 0x2)",
                                  "DefWindowProcA(AboutWindow, WM_DESTROY, 0x0, 0x0)"}));
    });
}

} // namespace
