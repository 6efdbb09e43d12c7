// WinMain: the order of start-up, the failures that end it, and the loop.
#include "case_name.h"
#include "program_fixture.h"

#include <algorithm>

namespace {

// Cursor 32512 is IDC_ARROW and background 0x10 is COLOR_BTNFACE + 1. The settings class has icon
// resource 104; the About class has none.
const std::string SETTINGS_CLASS_REGISTRATION =
    "RegisterClassExA(cbSize=" + std::to_string(sizeof(WNDCLASSEXA)) +
    ", style=0x0, extra=0/0, instance=module, icon=icon(104), cursor=cursor(32512), "
    "background=0x10, menu=NULL, class=\"myWindowClass\", smallIcon=NULL)";
const std::string ABOUT_CLASS_REGISTRATION =
    "RegisterClassExA(cbSize=" + std::to_string(sizeof(WNDCLASSEXA)) +
    ", style=0x0, extra=0/0, instance=module, icon=NULL, cursor=cursor(32512), "
    "background=0x10, menu=NULL, class=\"AboutWindow\", smallIcon=NULL)";
// Placed at the first position recorded for the settings window, with no parent.
const std::string SETTINGS_WINDOW_CREATION =
    CreationCall(SETTINGS_WINDOW, SETTINGS_WINDOW.at[0], "NULL");

// The settings window's own creation, without its controls'.
Calls SettingsWindowCreation(const Calls &calls) {
    // Matches by prefix: extended style 0 and the settings class as the first arguments.
    Calls created;
    for (const std::string &line : calls)
        if (line.rfind("CreateWindowExA(0x0, \"myWindowClass\"", 0) == 0)
            created.push_back(line);
    return created;
}

class Startup : public ProgramTest {};

// A file without a Minimize line, and show command 7 (SW_SHOWMINNOACTIVE). The whole run is
// checked in order.
TEST_F(Startup, GoesInOrderAndEndsWithZero) {
    WriteFile("suspend.ini", "Suspend=s.bat\r\nResume=r.bat\r\n");
    RecordWholeRun();
    int exitCode = RunProgram(nullptr, true, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(exitCode, 0);
    // The cursor is loaded once for each of the two classes and the icon for the settings class
    // only. The last GetMessageA returns 0x12, WM_QUIT, which ends the loop.
    EXPECT_TRUE(NextCallsAre(
        {"SetDefaultDllDirectories", "GetSystemMetrics", "InitCommonControls", "LoadIconA",
         "LoadCursorA", "RegisterClassExA", "CreateWindowExA", "SendMessageA", "SetDlgItemTextA",
         "ShowWindow", "UpdateWindow", "GetMessageA", "TranslateMessage", "DispatchMessageA",
         "DestroyWindow", "PostQuitMessage"},
        Join({{
                  NARROW,
                  "GetSystemMetrics(SM_CXSCREEN)",
                  "GetSystemMetrics(SM_CYSCREEN)",
                  "InitCommonControls()",
                  "LoadIconA(module, 104)",
                  "LoadCursorA(NULL, 32512)",
                  "LoadCursorA(NULL, 32512)",
                  SETTINGS_CLASS_REGISTRATION,
                  ABOUT_CLASS_REGISTRATION,
                  SETTINGS_WINDOW_CREATION,
              },
              // Settings were loaded before the window existed: its boxes show them.
              ControlsMadeAt96(SETTINGS_WINDOW, "myWindowClass", {"s.bat", "r.bat"}),
              {
                  "ShowWindow(myWindowClass, 7)",
                  // Minimized, so hiding to the tray starts with its icon's size.
                  "GetSystemMetrics(SM_CXSMICON)",
                  "GetSystemMetrics(SM_CYSMICON)",
                  "UpdateWindow(myWindowClass)",
                  "GetMessageA() -> WM_CLOSE",
                  "TranslateMessage(myWindowClass, WM_CLOSE)",
                  "DispatchMessageA(myWindowClass, WM_CLOSE, 0x0, 0x0)",
                  "DestroyWindow(myWindowClass)",
                  "PostQuitMessage(0)",
                  "GetMessageA() -> 0x12",
              }})));
}

// The screen size read at start decides where the window is created.
TEST_F(Startup, PlacesTheWindowByTheScreenAsMeasuredAtStart) {
    fake::SetScreenSize(1920, 1080);
    RecordWholeRun();
    RunProgram();
    EXPECT_TRUE(NextCallsAre(
        {"CreateWindowExA"}, SettingsWindowCreation,
        {CreationCall(SETTINGS_WINDOW, SETTINGS_WINDOW.OnScreen(1920, 1080), "NULL")}));
}

// Before anything else: every DLL that comes later, powrprof and those the
// system's own DLLs load, is looked for in System32 only, where Windows knows
// how; elsewhere start-up goes on as before.
struct DllSearchCase {
    const char *what;
    // Prepares the fake's system before the run.
    std::function<void()> system;
    // The calls expected right after the test's own instance-handle call.
    Calls firstCalls;
};

// Both systems go through KERNEL32_MODULE and FIND_NARROWING. Only the first goes on to
// ASK_VERSION and NARROW, and either way start-up goes on to measure the screen.
const DllSearchCase DLL_SEARCH_CASES[] = {
    {"Windows 8 and later",
     [] {},
     {
         KERNEL32_MODULE,
         FIND_NARROWING,
         ASK_VERSION,
         NARROW,
         "GetSystemMetrics(SM_CXSCREEN)",
     }},
    {"before the System32 search",
     [] { fake::WithoutSystem32Search(); },
     {
         KERNEL32_MODULE,
         FIND_NARROWING,
         "GetSystemMetrics(SM_CXSCREEN)",
     }},
};

void PrintTo(const DllSearchCase &search, std::ostream *out) {
    *out << search.what;
}

class StartupDllSearch : public Startup, public ::testing::WithParamInterface<DllSearchCase> {};

TEST_P(StartupDllSearch, ComesFirst) {
    GetParam().system();
    RecordWholeRun();
    EXPECT_EQ(RunProgram(), 0);
    // The record starts with the test's own GetModuleHandleA for the instance.
    const size_t count = 1 + GetParam().firstCalls.size();
    EXPECT_TRUE(NextCallsAre(
        EVERY_FUNCTION,
        [count](const Calls &calls) {
            // std::min keeps a shorter record from being read past its end; such a record still
            // fails the comparison.
            return Calls(calls.begin(), calls.begin() + std::min(count, calls.size()));
        },
        Join({{"GetModuleHandleA(NULL)"}, GetParam().firstCalls})));
}

INSTANTIATE_TEST_SUITE_P(Systems, StartupDllSearch, ::testing::ValuesIn(DLL_SEARCH_CASES),
                         NamedByWhat());

struct StartupFailure {
    const char *what;
    // Null when no class is refused.
    const char *failingClass;
    bool windowCreationFails;
    std::string message;
    // The registrations expected, which show that none is tried after the first refusal.
    Calls registrations;
};

const StartupFailure STARTUP_FAILURES[] = {
    {"settings class refused",
     "myWindowClass",
     false,
     "Window Registration Failed!",
     {SETTINGS_CLASS_REGISTRATION}},
    {"About class refused",
     "AboutWindow",
     false,
     "Window Registration Failed!",
     {SETTINGS_CLASS_REGISTRATION, ABOUT_CLASS_REGISTRATION}},
    {"settings window refused",
     nullptr,
     true,
     "Window Creation Failed!",
     {SETTINGS_CLASS_REGISTRATION, ABOUT_CLASS_REGISTRATION}},
};

void PrintTo(const StartupFailure &failure, std::ostream *out) {
    *out << failure.what;
}

class StartupFailing : public Startup, public ::testing::WithParamInterface<StartupFailure> {};

// Neither ShowWindow nor GetMessageA may appear, so a failure shows its box and ends without
// showing a window or entering the loop.
TEST_P(StartupFailing, ShowsItsBoxAndEndsWithZero) {
    const StartupFailure &failure = GetParam();
    if (failure.failingClass)
        fake::FailRegisterClass(failure.failingClass);
    if (failure.windowCreationFails)
        fake::FailCreateWindow(SETTINGS_WINDOW_CLASS);
    EXPECT_EQ(RunFailingStartup(), 0);
    EXPECT_TRUE(
        NextCallsAre({"RegisterClassExA", "ShowWindow", "GetMessageA"}, failure.registrations));
    EXPECT_EQ(fake::MessageBoxes(), MessageBoxList{StartupFailureBox(failure.message)});
    // No settings window is left.
    EXPECT_TRUE(fake::WindowsOfClass("myWindowClass").empty());
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{}) << "nothing may be saved";
}

INSTANTIATE_TEST_SUITE_P(Failures, StartupFailing, ::testing::ValuesIn(STARTUP_FAILURES),
                         NamedByWhat());

// As the recorded call shows, GetMessageA fails with -1. The loop stops at that one call, and
// WinMain still returns 0.
TEST_F(Startup, AFailingLoopEndsWithZero) {
    fake::WhenIdle(nullptr);
    // Called directly with an empty command line, not through RunProgram.
    EXPECT_EQ(WinMain(module, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 0);
    EXPECT_TRUE(NextCallsAre({"GetMessageA"}, {"GetMessageA() -> -1"}));
}

} // namespace
