// The settings window: its controls, system menu, commands, and what its
// closing stores and saves.
#include "case_name.h"
#include "program_fixture.h"

namespace {

class SettingsWindow : public ProgramTest {};

const std::vector<ExpectedControl> &CONTROLS = SETTINGS_WINDOW.controls;

// Loads a path with an argument and one with a blank on each side. It checks that the boxes show
// both exactly as loaded, that the controls with a fixed text have it, and that the check box
// follows the false third value.
TEST_F(SettingsWindow, HoldsFiveControlsFilledFromTheSettings) {
    SetSettings({"C:\\s.bat /x", " r.bat ", false});
    RunProgram([](HWND window) {
        ExpectCreatedAs(GetDlgItem(window, IDC_SUSPEND_EDIT),
                        SETTINGS_WINDOW.Control(IDC_SUSPEND_EDIT), "C:\\s.bat /x");
        // The blanks of " r.bat " survive, so nothing is trimmed between the settings and the box.
        ExpectCreatedAs(GetDlgItem(window, IDC_RESUME_EDIT),
                        SETTINGS_WINDOW.Control(IDC_RESUME_EDIT), " r.bat ");
        // Rows without a text are left out of this loop.
        for (const ExpectedControl &row : CONTROLS)
            if (row.text)
                ExpectCreatedAs(GetDlgItem(window, row.id), row);
        // BST_UNCHECKED because the settings' minimize value is false.
        EXPECT_EQ(fake::CheckState(window, IDC_MINIMIZE_CHECK), static_cast<WPARAM>(BST_UNCHECKED));
    });
    // Nothing went wrong, so no message box was shown.
    EXPECT_TRUE(fake::MessageBoxes().empty());
}

// Parameterized over the rows of CONTROLS, so each control in turn is the one whose creation
// fails.
class SettingsWindowControlFailure : public SettingsWindow,
                                     public ::testing::WithParamInterface<ExpectedControl> {};

// One control fails to be made. The window still opens with all the others, the user sees a single
// box for the failed one, and closing leaves the loaded settings as they were.
TEST_P(SettingsWindowControlFailure, IsReportedAndTheWindowOpensWithoutTheControl) {
    const ExpectedControl &row = GetParam();
    // Only this id fails; every other control is created as usual.
    fake::FailCreateControl(row.id);
    SetSettings({"s", "r", true});
    RunProgram([&](HWND window) {
        // The failed control was never made, so looking it up finds nothing.
        EXPECT_EQ(GetDlgItem(window, row.id), nullptr);
        for (const ExpectedControl &other : CONTROLS) {
            if (other.id != row.id) {
                // `what` names the control in the failure output.
                EXPECT_NE(GetDlgItem(window, other.id), nullptr) << other.what;
            }
        }
        // Exactly one box, equal to what ControlFailureBox builds for this window and this row's
        // message; a second box would not match.
        EXPECT_EQ(fake::MessageBoxes(),
                  MessageBoxList{ControlFailureBox(window, row.failureMessage)});
    });
    // A missing box leaves its loaded command as it was.
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=s\r\nResume=r\r\nMinimize=YES\r\n");
}

INSTANTIATE_TEST_SUITE_P(Controls, SettingsWindowControlFailure, ::testing::ValuesIn(CONTROLS),
                         NamedByWhat());

// RecordWholeRun makes the record start with the run itself, so the menu edits are in it wherever
// in the run they happen.
TEST_F(SettingsWindow, SystemMenuKeepsMoveMinimizeCloseAndGainsAbout) {
    RecordWholeRun();
    RunProgram([](HWND window) {
        // Move, Minimize and Close stay, with the separator before Close, and a separator and the
        // About entry are added at the end.
        EXPECT_EQ(
            fake::SystemMenu(window),
            (std::vector<std::string>{"Move", "Minimize", "-", "Close", "- =0", "&About =0"}));
    });
    // 0x400 is MF_BYPOSITION, so each index counts positions in the menu as the deletions before
    // it left it. 0x800 is MF_SEPARATOR and 0x0 is MF_STRING.
    EXPECT_TRUE(NextCallsAre({"DeleteMenu", "AppendMenuA"},
                             {
                                 "DeleteMenu(menu(myWindowClass), 0, 0x400)",
                                 "DeleteMenu(menu(myWindowClass), 1, 0x400)",
                                 "DeleteMenu(menu(myWindowClass), 2, 0x400)",
                                 "DeleteMenu(menu(myWindowClass), 4, 0x400)",
                                 "AppendMenuA(menu(myWindowClass), 0x800, 0, \"seperator\")",
                                 "AppendMenuA(menu(myWindowClass), 0x0, 0, \"&About\")",
                             }));
}

// What each branch of MainWndProc does, as the calls that tell the branches
// apart show it.
const Calls BRANCH_CALLS = {
    "DefWindowProcA", "GetSystemMetrics", "ShowWindow",          "UpdateWindow",
    "IsIconic",       "SetTimer",         "KillTimer",           "Shell_NotifyIconA",
    "SetFocus",       "ShellExecuteExA",  "WaitForSingleObject", "DestroyWindow",
    "MoveFileExA",    "PostQuitMessage"};

// Builds the one call expected when MainWndProc hands a message on unchanged. The arguments are
// written the way the record writes them; for example, the check box id 106 shows as "0x6a".
Calls PassedOn(const std::string &message, const std::string &wParam, const std::string &lParam) {
    return {"DefWindowProcA(myWindowClass, " + message + ", " + wParam + ", " + lParam + ")"};
}

// Both screen metrics are read at the moment About opens, then the new window is shown with 5
// (SW_SHOW) and painted.
const Calls OPEN_ABOUT = {"GetSystemMetrics(SM_CXSCREEN)", "GetSystemMetrics(SM_CYSCREEN)",
                          "ShowWindow(AboutWindow, 5)", "UpdateWindow(AboutWindow)"};
// The suspend command is launched and waited for with no time limit, so it has finished before the
// power message is answered.
const Calls RUN_SUSPEND_COMMAND = {LaunchCall("s.bat"), "WaitForSingleObject(process#1, INFINITE)"};
// The resume command is launched with no wait after it.
const Calls RUN_RESUME_COMMAND = {LaunchCall("r.bat")};
// While the window is shown, a size-limit request costs only a look at whether the window is
// minimized.
const Calls LOOK_WHETHER_MINIMIZED = {"IsIconic(myWindowClass)"};
// Storing the boxes makes no call among BRANCH_CALLS, so the save is all that shows.
const Calls STORE_AND_SAVE = {SaveCall()};
// Its own font, if it has one, goes last, once the controls are gone.
const Calls CLOSE =
    Join({{"DestroyWindow(myWindowClass)", SaveCall(), RemoveIconCall(), "PostQuitMessage(0)"},
          PassedOn("WM_NCDESTROY", "0x0", "0x0")});

// One message for the table below: what is sent, what MainWndProc must return, the calls among
// BRANCH_CALLS it must make, and the minimize setting it must leave.
struct DispatchCase {
    const char *what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // 0 where the branch answers by itself, TRUE to grant a request to suspend, and 77 where
    // DefWindowProcA's answer is passed back.
    LRESULT result;
    Calls calls;
    // Every case starts from false, so true here means the message flipped the setting.
    bool startMinimizedAfter;
};

// Every message through MainWndProc, from a shown window with the box
// unchecked; DefWindowProcA answers 77.
const DispatchCase DISPATCH[] = {
    {"check box click", WM_COMMAND, IDC_MINIMIZE_CHECK, 0, 0, PassedOn("WM_COMMAND", "0x6a", "0x0"),
     true},
    {"other check box notification", WM_COMMAND, MAKEWPARAM(IDC_MINIMIZE_CHECK, 1), 0, 0,
     PassedOn("WM_COMMAND", "0x1006a", "0x0"), false},
    {"edit box notification", WM_COMMAND, MAKEWPARAM(IDC_SUSPEND_EDIT, 0x300), 0, 0,
     PassedOn("WM_COMMAND", "0x3000065", "0x0"), false},
    {"command 0 opens About", WM_COMMAND, IDM_ABOUT, 0, 0, OPEN_ABOUT, false},
    {"About entry", WM_SYSCOMMAND, IDM_ABOUT, 0, 0, OPEN_ABOUT, false},
    {"other system command", WM_SYSCOMMAND, SC_MOVE, 0, 0,
     PassedOn("WM_SYSCOMMAND", "0xf010", "0x0"), false},
    {"size limits while shown", WM_GETMINMAXINFO, 0, 0, 0, LOOK_WHETHER_MINIMIZED, false},
    {"request to suspend", WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0, TRUE, RUN_SUSPEND_COMMAND,
     false},
    {"suspension announced", WM_POWERBROADCAST, PBT_APMSUSPEND, 0, 0, RUN_SUSPEND_COMMAND, false},
    {"resumed", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0, 0, RUN_RESUME_COMMAND, false},
    {"unknown power code", WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 42, 0, NOTHING, false},
    {"tray mouse move", WM_TRAYICON, TRAY_ICON_UID, WM_MOUSEMOVE, 0, NOTHING, false},
    {"tray double click", WM_TRAYICON, TRAY_ICON_UID, WM_LBUTTONDBLCLK, 0, BRING_BACK, false},
    {"any timer", WM_TIMER, 99, 0, 0, HIDE, false},
    {"session not ending", WM_ENDSESSION, FALSE, 0, 0, NOTHING, false},
    {"session ending", WM_ENDSESSION, TRUE, 0, 0, STORE_AND_SAVE, false},
    {"close", WM_CLOSE, 0, 0, 0, CLOSE, false},
    {"paint", WM_PAINT, 0, 0, 77, PassedOn("WM_PAINT", "0x0", "0x0"), false},
    {"query end session", WM_QUERYENDSESSION, 0, 0, 77,
     PassedOn("WM_QUERYENDSESSION", "0x0", "0x0"), false},
    {"unknown message", 0x7FFF, 5, 6, 77, PassedOn("0x7fff", "0x5", "0x6"), false},
};

// gtest prints a parameter through this, so a failing case shows its label rather than its raw
// fields.
void PrintTo(const DispatchCase &dispatch, std::ostream *out) {
    *out << dispatch.what;
}

class SettingsWindowDispatch : public SettingsWindow,
                               public ::testing::WithParamInterface<DispatchCase> {};

// DefWindowProcA is made to answer 77, so a row expecting 0 shows a branch that answers by itself
// even when it also passes the message on, as the check box click does.
TEST_P(SettingsWindowDispatch, ReachesItsBranchWithItsResult) {
    const DispatchCase &dispatch = GetParam();
    fake::SetDefWindowProcResult(77);
    SetSettings({"s.bat", "r.bat", false});
    RunProgram([&](HWND window) {
        // Called directly inside the run, on the created window, so the branch meets the window as
        // shown with its box unchecked.
        EXPECT_EQ(MainWndProc(window, dispatch.message, dispatch.wParam, dispatch.lParam),
                  dispatch.result);
        // Only calls named in BRANCH_CALLS are compared; any other calls a branch makes are
        // ignored.
        EXPECT_TRUE(NextCallsAre(BRANCH_CALLS, dispatch.calls));
        EXPECT_EQ(Settings.startMinimized, dispatch.startMinimizedAfter);
    });
}

INSTANTIATE_TEST_SUITE_P(Messages, SettingsWindowDispatch, ::testing::ValuesIn(DISPATCH),
                         NamedByWhat());

// Both handlers pass on the message they received with its own number, and wParam and lParam
// arrive untouched.
TEST_F(SettingsWindow, CommandsReachDefWindowProcWithTheirOwnMessageNumber) {
    RunProgram([](HWND window) {
        // 106 with notification 0 is the check box click, which is handed on after the toggle.
        MainWndProc(window, WM_COMMAND, IDC_MINIMIZE_CHECK, 0x1234);
        // 0xF010 is SC_MOVE, a system command other than About.
        MainWndProc(window, WM_SYSCOMMAND, 0xF010, 0x5678);
        EXPECT_TRUE(NextCallsAre({"DefWindowProcA"},
                                 {"DefWindowProcA(myWindowClass, WM_COMMAND, 0x6a, 0x1234)",
                                  "DefWindowProcA(myWindowClass, WM_SYSCOMMAND, 0xf010, 0x5678)"}));
    });
}

// The About windows' own creation and showing, without their controls'.
const Calls MAKING_AND_SHOWING = {"CreateWindowExA", "ShowWindow", "UpdateWindow"};
// Drops every line naming the STATIC or BUTTON class, which leaves the About window's own
// creation. A line holding either quoted word anywhere is dropped.
Calls WithoutControls(const Calls &calls) {
    Calls about;
    for (const std::string &line : calls)
        if (line.find("\"STATIC\"") == std::string::npos &&
            line.find("\"BUTTON\"") == std::string::npos)
            about.push_back(line);
    return about;
}

// Each About entry makes a new window, centred on the screen as measured at that moment. The
// second one is AboutWindow#2, created with the very same call.
TEST_F(SettingsWindow, AboutOpensCentredOnTheScreenOfTheMoment) {
    RunProgram([](HWND window) {
        // Changed after start-up, from inside the run.
        fake::SetScreenSize(800, 600);
        MainWndProc(window, WM_SYSCOMMAND, IDM_ABOUT, 0);
        MainWndProc(window, WM_SYSCOMMAND, IDM_ABOUT, 0);
        // Centred on 800x600, not on the 1024x768 of the start.
        const std::string creation =
            CreationCall(ABOUT_WINDOW, ABOUT_WINDOW.OnScreen(800, 600), "myWindowClass");
        // Filtered to creating, showing and painting, with the controls' creations removed.
        EXPECT_TRUE(NextCallsAre(MAKING_AND_SHOWING, WithoutControls,
                                 {
                                     creation,
                                     "ShowWindow(AboutWindow, 5)",
                                     "UpdateWindow(AboutWindow)",
                                     creation,
                                     "ShowWindow(AboutWindow#2, 5)",
                                     "UpdateWindow(AboutWindow#2)",
                                 }));
    });
}

// The click toggles the stored value rather than setting it. Two clicks bring back NO, and in a
// new run that loads NO, one click gives YES.
TEST_F(SettingsWindow, TwoClicksLeaveStartMinimizedAsItWas) {
    RunProgram([](HWND window) {
        MainWndProc(window, WM_COMMAND, IDC_MINIMIZE_CHECK, 0);
        MainWndProc(window, WM_COMMAND, IDC_MINIMIZE_CHECK, 0);
    });
    // The run ends by closing the window, which writes the file.
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=\r\nResume=\r\nMinimize=NO\r\n");
    fake::Reset(); // a new process, with the file of the last
    // Starting from the NO loaded from the file written above, one click gives YES.
    RunProgram([](HWND window) { MainWndProc(window, WM_COMMAND, IDC_MINIMIZE_CHECK, 0); });
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=\r\nResume=\r\nMinimize=YES\r\n");
}

// One closing case: the texts put in the boxes, and the settings and file expected afterwards.
struct StoreCase {
    const char *what;
    const char *suspendBox; // null: the box could not be created
    const char *resumeBox;
    // Also fixes the content of the file checked below.
    SettingsValues stored;
};

// Texts are stored exactly as typed, with inner and outer blanks and quotes. Empty boxes store
// empty paths, and a box that was never made keeps the path it was loaded with.
const StoreCase STORE_CASES[] = {
    {"unchanged", "old s", "old r", {"old s", "old r", false}},
    {"changed, blanks kept",
     "  new s  ",
     "\"C:\\a b\\r.exe\" /x",
     {"  new s  ", "\"C:\\a b\\r.exe\" /x", false}},
    {"erased boxes stay erased", "", "", {"", "", false}},
    {"a missing box keeps its path", nullptr, "", {"old s", "", false}},
};

void PrintTo(const StoreCase &store, std::ostream *out) {
    *out << store.what;
}

class SettingsWindowClosing : public SettingsWindow,
                              public ::testing::WithParamInterface<StoreCase> {};

// The texts are typed inside the run, and the run ends by closing the window, so the stored values
// come from that closing.
TEST_P(SettingsWindowClosing, StoresTheBoxesAndSaves) {
    const StoreCase &store = GetParam();
    SetSettings({"old s", "old r", false});
    // With the box missing, there is nothing to type into.
    if (!store.suspendBox)
        fake::FailCreateControl(IDC_SUSPEND_EDIT);
    RunProgram([&](HWND window) {
        if (store.suspendBox)
            fake::SetControlText(window, IDC_SUSPEND_EDIT, store.suspendBox);
        fake::SetControlText(window, IDC_RESUME_EDIT, store.resumeBox);
    });
    EXPECT_EQ(CurrentSettings(), store.stored);
    // Minimize=NO, since the minimize value was loaded false and never clicked.
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=" + store.stored.suspendPath + "\r\nResume=" +
                                           store.stored.resumePath + "\r\nMinimize=NO\r\n");
    // Every global memory block taken to read the boxes has been given back.
    EXPECT_EQ(fake::LiveGlobalBlocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, SettingsWindowClosing, ::testing::ValuesIn(STORE_CASES),
                         NamedByWhat());

// Without memory to read a box into, its text is unknown, not erased; an empty
// box needs no memory and is erased all the same.
TEST_F(SettingsWindow, ABoxThatCannotBeReadKeepsItsPath) {
    SetSettings({"old s", "old r", false});
    RunProgram([](HWND window) {
        // 101 is IDC_SUSPEND_EDIT, as 0x65 in the dispatch table shows; 102 holds the resume path,
        // which is erased below.
        fake::SetControlText(window, 101, "new s");
        fake::SetControlText(window, 102, "");
        // Set after the texts, so it is the reads made at closing that find no memory.
        fake::FailGlobalAlloc();
    });
    EXPECT_EQ(CurrentSettings(), (SettingsValues{"old s", "", false}));
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=old s\r\nResume=\r\nMinimize=NO\r\n");
}

// Both boxes are read before the process id is taken and the file is saved. The tray icon goes
// only after the save, and quitting comes last.
TEST_F(SettingsWindow, DestructionStoresSavesRemovesTheIconAndQuitsInThatOrder) {
    RunProgram();
    EXPECT_TRUE(NextCallsAre({"DestroyWindow", "GetDlgItem", "GetCurrentProcessId", "MoveFileExA",
                              "Shell_NotifyIconA", "PostQuitMessage"},
                             {
                                 "DestroyWindow(myWindowClass)",
                                 "GetDlgItem(myWindowClass, 101)",
                                 "GetDlgItem(myWindowClass, 102)",
                                 "GetCurrentProcessId()",
                                 SaveCall(),
                                 RemoveIconCall(),
                                 "PostQuitMessage(0)",
                             }));
}

// Both About windows are gone by the end, and the MoveFileExA filter finds exactly one save, so
// closing them does not save as well.
TEST_F(SettingsWindow, ClosingClosesTheAboutWindowsFirstAndSavesOnce) {
    RunProgram([](HWND window) {
        MainWndProc(window, WM_SYSCOMMAND, IDM_ABOUT, 0);
        MainWndProc(window, WM_SYSCOMMAND, IDM_ABOUT, 0);
    });
    EXPECT_TRUE(fake::WindowsOfClass("AboutWindow").empty());
    EXPECT_TRUE(NextCallsAre({"MoveFileExA"}, {SaveCall()}));
}

// WM_ENDSESSION with FALSE writes nothing. With TRUE it saves the edited box alongside the loaded
// values and returns 0, but it neither destroys the window nor quits.
TEST_F(SettingsWindow, EndOfSessionSavesTheBoxesAndKeepsRunning) {
    SetSettings({"s", "r", true});
    RunProgram(
        [](HWND window) {
            fake::SetControlText(window, IDC_SUSPEND_EDIT, "edited");
            EXPECT_EQ(MainWndProc(window, WM_ENDSESSION, FALSE, 0), 0);
            // Nothing was written, not even the settings file.
            EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{});
            EXPECT_EQ(MainWndProc(window, WM_ENDSESSION, TRUE, 0), 0);
            EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=edited\r\nResume=r\r\nMinimize=YES\r\n");
            EXPECT_FALSE(fake::Get(window).destroyed);
            // No quit was posted and no destruction started inside the callback.
            EXPECT_TRUE(NextCallsAre({"PostQuitMessage", "DestroyWindow"}, NOTHING));
        },
        false);
}

} // namespace
