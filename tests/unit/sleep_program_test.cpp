// somnivo-sleep from its command line to its exit code, against running
// Somnivo instances of the fake: whom it asks and in which order, what it
// asks Windows for once they have answered, and how it leaves them when no
// sleep follows.
#include "sleep/sleep_program.h"

#include "expected_calls.h"
#include "case_name.h"
#include "fake_win32.h"
#include "ui/resource.h"
#include "ui/window_classes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What happens while an instance runs its suspend command, before it answers.
enum class Meanwhile { Nothing, UserCancels, MachineWakes };

// Quoted, the way the record writes string arguments.
const char CAPTION[] = "\"Somnivo\"";
// An expected box with no owner and its style in hex. "0x24" is MB_YESNO (0x4) with
// MB_ICONQUESTION (0x20), "0x10" is MB_ICONERROR and "0x40" is MB_ICONINFORMATION.
std::string Box(const std::string &text, const char *style) {
    return "MessageBoxA(NULL, \"" + text + "\", " + CAPTION + ", " + style + ")";
}

// Code 0x0 is PBT_APMQUERYSUSPEND, the request an instance answers once its suspend command has
// run.
std::string Ask(const char *instance) {
    return std::string("SendMessageA(") + instance + ", WM_POWERBROADCAST, 0x0, 0x0)";
}
// Code 0x12 is PBT_APMRESUMEAUTOMATIC, sent to an instance that was asked but got no sleep from
// this program after its answer.
std::string ReadyAgain(const char *instance) {
    return std::string("SendMessageA(") + instance + ", WM_POWERBROADCAST, 0x12, 0x0)";
}
// The fake names a class's first window after the class and its second with "#2".
const char *const ONE = "myWindowClass";
const char *const TWO = "myWindowClass#2";

// token#1 is the first token opened in the run.
const char PRIVILEGE[] = "AdjustTokenPrivileges(token#1, SeShutdownPrivilege enabled)";
// 1 is SW_SHOWNORMAL; 0 is SW_HIDE.
const char SHOWN[] = "ShowWindow(SomnivoSleepWait, 1)";
const char HIDDEN[] = "ShowWindow(SomnivoSleepWait, 0)";
// The first argument picks hibernation: 0 sleeps, 1 hibernates.
const char SLEEP[] = "SetSuspendState(0, 0, 0)";
const char HIBERNATE[] = "SetSuspendState(1, 0, 0)";
// 0xf170 is SC_MONITORPOWER and 0x2 turns the display off. The flags 0x2 are SMTO_ABORTIFHUNG, and
// the timeout is 1000 milliseconds.
const char DISPLAY_OFF[] =
    "SendMessageTimeoutA(HWND_BROADCAST, WM_SYSCOMMAND, 0xf170, 0x2, 0x2, 1000)";
// Flag 0x0 is DEVICE_NOTIFY_WINDOW_HANDLE, so notifications go to the watch window.
const char REGISTER[] = "RegisterSuspendResumeNotification(SomnivoSleepWatch, 0x0)";
const char UNREGISTER[] = "UnregisterSuspendResumeNotification(registration#1)";

// A Yes/No question. The other boxes are errors, except SLEPT_BY_ITSELF, which is for information.
const std::string NOT_RUNNING =
    Box("Somnivo is not running, so no suspend command will run. Sleep anyway?", "0x24");
const std::string SLEEP_REFUSED = Box("Windows did not put the computer to sleep.", "0x10");
const std::string HIBERNATION_REFUSED =
    Box("Windows did not hibernate the computer. Hibernation may be turned off.", "0x10");
const std::string DISPLAY_STAYED_ON =
    Box("Windows did not turn the display off, so the computer did not go to sleep.", "0x10");
const std::string NO_WINDOW =
    Box("The waiting window could not be made; no suspend command was run.", "0x10");
const std::string SLEPT_BY_ITSELF = Box(
    "The computer slept while the suspend command ran, so it was not put to sleep again.", "0x40");

// The calls that tell the story: the privilege, the window shown and hidden,
// the power messages to the instances, the sleep, and the message boxes.
const Calls STORY_FUNCTIONS = {"AdjustTokenPrivileges",
                               "ShowWindow",
                               "SendMessageA",
                               "SetSuspendState",
                               "SendMessageTimeoutA",
                               "MessageBoxA",
                               "RegisterSuspendResumeNotification",
                               "UnregisterSuspendResumeNotification"};
// Of the messages sent, the power messages alone.
Calls PowerMessagesOnly(const Calls &calls) {
    // A line that is not a SendMessageA call is kept; a SendMessageA line is kept only when it
    // carries WM_POWERBROADCAST.
    Calls story;
    for (const std::string &line : calls)
        if (line.rfind("SendMessageA(", 0) != 0 ||
            line.find("WM_POWERBROADCAST") != std::string::npos)
            story.push_back(line);
    return story;
}

// Expects exactly one window. With none it returns null; with several it returns the first.
HWND OnlyWindowOfClass(const char *className) {
    std::vector<HWND> windows = fake::WindowsOfClass(className);
    EXPECT_EQ(windows.size(), 1u) << className;
    return windows.empty() ? nullptr : windows.front();
}

// A running Somnivo: it answers a request to suspend with 1 once its command
// has run, during which `meanwhile` happens, and every other code with 0.
HWND AddSomnivo(Meanwhile meanwhile) {
    // The window belongs to another program but has the settings window class, so the sleep
    // program takes it for a running instance.
    return fake::AddWindowOfAnotherProgram(
        SETTINGS_WINDOW_CLASS, [meanwhile](UINT message, WPARAM code, LPARAM) -> LRESULT {
            // Every other message and code gets 0.
            if (message != WM_POWERBROADCAST || code != PBT_APMQUERYSUSPEND)
                return 0;
            // Delivered while the sleep program still waits for this answer, as a click on Cancel.
            if (meanwhile == Meanwhile::UserCancels)
                fake::Deliver(OnlyWindowOfClass(SLEEP_WAIT_WINDOW_CLASS), WM_COMMAND, IDCANCEL);
            // The watch window hears an automatic resume, as if the machine had slept and woken in
            // the meantime.
            if (meanwhile == Meanwhile::MachineWakes)
                fake::Deliver(OnlyWindowOfClass(SLEEP_WATCH_WINDOW_CLASS), WM_POWERBROADCAST,
                              PBT_APMRESUMEAUTOMATIC);
            // TRUE grants the request, and only after `meanwhile` has happened.
            return TRUE;
        });
}

// Runs with SW_SHOWNORMAL as the show command; the result is the exit code.
int RunSleep(const char *commandLine) {
    return SleepMain(GetModuleHandleA(nullptr), commandLine, SW_SHOWNORMAL);
}

// Whatever the way, the program leaves nothing behind.
void ExpectNothingLeft() {
    EXPECT_EQ(fake::OpenThreadAndTokenHandles(), 0);
    EXPECT_EQ(fake::LiveLoadedDlls(), 0);
    EXPECT_TRUE(fake::LiveSuspendResumeRegistrations().empty());
    EXPECT_TRUE(fake::WindowsOfClass(SLEEP_WAIT_WINDOW_CLASS).empty());
    EXPECT_TRUE(fake::WindowsOfClass(SLEEP_WATCH_WINDOW_CLASS).empty());
    EXPECT_TRUE(fake::LiveFonts().empty());
}

// One run: its command line, the instances in the order they are asked, the fake's setup, the
// expected story and the exit code.
struct SleepCase {
    const char *what;
    const char *commandLine;
    std::vector<Meanwhile> instances; // what happens while each runs its command
    // Prepares the fake before any instance is added.
    std::function<void()> machine;
    Calls expected;
    // In these cases: 0 when the machine was put to sleep or hibernated, 1 when the user said no
    // or cancelled, 2 on a refusal or failure, and 3 when the machine slept by itself.
    int exitCode;
};

void PrintTo(const SleepCase &sleepCase, std::ostream *out) {
    *out << sleepCase.what;
}

// Leaves the fake as reset, with classic sleep.
const auto CLASSIC = [] {};
const auto MODERN_STANDBY = [] { fake::SetStandby(fake::Standby::Modern); };

// clang-format off
const SleepCase SLEEP_CASES[] = {
    {"one instance, then sleep", "", {Meanwhile::Nothing}, CLASSIC,
     {PRIVILEGE, SHOWN, Ask(ONE), SLEEP, HIDDEN}, 0},
    {"two instances one after the other, then sleep", "", {Meanwhile::Nothing, Meanwhile::Nothing}, CLASSIC,
     {PRIVILEGE, SHOWN, Ask(ONE), Ask(TWO), SLEEP, HIDDEN}, 0},
    {"none running, the user sleeps anyway", "", {}, [] { fake::AnswerMessageBoxes(IDYES); },
     {NOT_RUNNING, PRIVILEGE, SLEEP}, 0},
    {"none running, the user says no", "", {}, [] { fake::AnswerMessageBoxes(IDNO); },
     {NOT_RUNNING}, 1},
    {"none running, sleep refused", "", {}, [] { fake::AnswerMessageBoxes(IDYES); fake::RefuseSuspendState(ERROR_NOT_SUPPORTED); },
     {NOT_RUNNING, PRIVILEGE, SLEEP, SLEEP_REFUSED}, 2},
    {"sleep refused readies the instances again", "", {Meanwhile::Nothing, Meanwhile::Nothing}, [] { fake::RefuseSuspendState(ERROR_NOT_SUPPORTED); },
     {PRIVILEGE, SHOWN, Ask(ONE), Ask(TWO), SLEEP, ReadyAgain(ONE), ReadyAgain(TWO), HIDDEN, SLEEP_REFUSED}, 2},
    {"hibernate", "--hibernate", {Meanwhile::Nothing}, CLASSIC,
     {PRIVILEGE, SHOWN, Ask(ONE), HIBERNATE, HIDDEN}, 0},
    {"hibernation off", "--hibernate", {Meanwhile::Nothing}, [] { fake::RefuseSuspendState(ERROR_ACCESS_DENIED); },
     {PRIVILEGE, SHOWN, Ask(ONE), HIBERNATE, ReadyAgain(ONE), HIDDEN, HIBERNATION_REFUSED}, 2},
    {"Modern Standby sleeps by turning the display off", "", {Meanwhile::Nothing}, MODERN_STANDBY,
     {REGISTER, SHOWN, Ask(ONE), DISPLAY_OFF, HIDDEN, UNREGISTER}, 0},
    {"Modern Standby with the display left on", "", {Meanwhile::Nothing}, [] { fake::SetStandby(fake::Standby::Modern); fake::FailDisplayOff(); },
     {REGISTER, SHOWN, Ask(ONE), DISPLAY_OFF, ReadyAgain(ONE), HIDDEN, DISPLAY_STAYED_ON, UNREGISTER}, 2},
    {"Modern Standby hibernates through SetSuspendState", "--hibernate", {Meanwhile::Nothing}, MODERN_STANDBY,
     {REGISTER, PRIVILEGE, SHOWN, Ask(ONE), HIBERNATE, HIDDEN, UNREGISTER}, 0},
    {"cancel before the answer readies it again after the answer", "", {Meanwhile::UserCancels}, CLASSIC,
     {PRIVILEGE, SHOWN, Ask(ONE), HIDDEN, ReadyAgain(ONE), HIDDEN}, 1},
    {"cancel during the first of two asks no more", "", {Meanwhile::UserCancels, Meanwhile::Nothing}, CLASSIC,
     {PRIVILEGE, SHOWN, Ask(ONE), HIDDEN, ReadyAgain(ONE), HIDDEN}, 1},
    {"a wake during the wait means no second sleep", "", {Meanwhile::MachineWakes}, CLASSIC,
     {PRIVILEGE, SHOWN, Ask(ONE), ReadyAgain(ONE), HIDDEN, SLEPT_BY_ITSELF}, 3},
    {"a wake during the first of two asks no more", "", {Meanwhile::MachineWakes, Meanwhile::Nothing}, CLASSIC,
     {PRIVILEGE, SHOWN, Ask(ONE), ReadyAgain(ONE), HIDDEN, SLEPT_BY_ITSELF}, 3},
    {"no waiting window, nothing asked", "", {Meanwhile::Nothing}, [] { fake::FailCreateWindow(SLEEP_WAIT_WINDOW_CLASS); },
     {NO_WINDOW}, 2},
};
// clang-format on

class SleepProgram : public ::testing::TestWithParam<SleepCase> {
  protected:
    // A fresh fake for each case, since these tests use no program fixture.
    void SetUp() override { fake::Reset(); }
};

// Instances are asked one by one while the waiting window shows, and the sleep comes only after
// all have answered. A refusal, cancel or wake sends ReadyAgain to each instance that was asked,
// and one never asked gets nothing. Under Modern Standby the registration comes first, and the
// privilege is asked for only when hibernating.
TEST_P(SleepProgram, AsksEachInstanceThenSleepsOrReadiesThemAgain) {
    const SleepCase &sleepCase = GetParam();
    sleepCase.machine();
    // Added in order, so the first entry becomes ONE and the second TWO.
    for (Meanwhile meanwhile : sleepCase.instances)
        AddSomnivo(meanwhile);

    EXPECT_EQ(RunSleep(sleepCase.commandLine), sleepCase.exitCode);

    // Compared after dropping the SendMessageA calls that are not power messages.
    EXPECT_TRUE(NextCallsAre(STORY_FUNCTIONS, PowerMessagesOnly, sleepCase.expected));
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Cases, SleepProgram, ::testing::ValuesIn(SLEEP_CASES), NamedByWhat());

// An option that is not understood, or --help, ends the program before it
// looks for any instance.
struct OptionsCase {
    const char *what;
    const char *commandLine;
    // The text the box must start with; the usage follows it.
    std::string box;
    int exitCode;
};

void PrintTo(const OptionsCase &options, std::ostream *out) {
    *out << options.what;
}

// --help wins even after a valid option. An unknown option is named without the quotes it was
// typed in.
const OptionsCase OPTIONS_CASES[] = {
    {"help", "--help", "Usage: somnivo-sleep [--hibernate]", 0},
    {"help after hibernate", "--hibernate --help", "Usage: somnivo-sleep [--hibernate]", 0},
    {"unknown option", "--hibernate --sleep", "Unknown option \"--sleep\".", 2},
    {"unknown quoted option", "\"/?\"", "Unknown option \"/?\".", 2},
};

class SleepOptionsRefused : public ::testing::TestWithParam<OptionsCase> {
  protected:
    void SetUp() override { fake::Reset(); }
};

// An instance is running, yet no window is looked for, nothing is sent and no sleep is asked for.
TEST_P(SleepOptionsRefused, ShowsTheBoxAndSendsNothing) {
    const OptionsCase &options = GetParam();
    AddSomnivo(Meanwhile::Nothing);

    EXPECT_EQ(RunSleep(options.commandLine), options.exitCode);

    // ASSERT stops the test here, so front() below never reads an empty list.
    ASSERT_EQ(fake::MessageBoxes().size(), 1u);
    const fake::MessageBox &box = fake::MessageBoxes().front();
    // rfind at position 0 checks that the text starts with the expected line.
    EXPECT_EQ(box.text.rfind(options.box, 0), 0u) << box.text;
    // The usage appears on refusals too.
    EXPECT_NE(box.text.find("--hibernate"), std::string::npos) << "the usage is missing";
    // An error icon when the exit code is non-zero; an information icon for help.
    EXPECT_EQ(box.style, options.exitCode ? MB_ICONERROR : MB_ICONINFORMATION);
    EXPECT_TRUE(NextCallsAre({"FindWindowExA", "SendMessageA", "SetSuspendState"}, NOTHING));
}

INSTANTIATE_TEST_SUITE_P(Options, SleepOptionsRefused, ::testing::ValuesIn(OPTIONS_CASES),
                         NamedByWhat());

} // namespace
