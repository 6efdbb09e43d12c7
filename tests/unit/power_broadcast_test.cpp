// The answers to power-broadcast events and when the commands run, as a
// table of event sequences from start-up.
#include "power/power_broadcast.h"

#include "expected_calls.h"
#include "case_name.h"
#include "fake_win32.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Codes = std::vector<WPARAM>;

// What the handler does with each command, as the record shows it; process
// handles without their numbers, which only count the starts.
const std::string SUSPEND_LAUNCH = LaunchCall("S");
// The suspend launch is followed by this wait with no time limit, while the expected resume
// command is a launch alone, so only the suspend process is waited for.
const std::string WAIT_FOR_IT = "WaitForSingleObject(process, INFINITE)";
const Calls SUSPEND_COMMAND = {SUSPEND_LAUNCH, WAIT_FOR_IT};
const Calls RESUME_COMMAND = {LaunchCall("R")};

// Only calls to these two functions are taken from the record and compared with a case's expected
// calls.
const Calls HANDLER_FUNCTIONS = {"ShellExecuteExA", "WaitForSingleObject"};
// Rewrites each recorded line so that every "process#" followed by digits becomes "process"; for
// example "WaitForSingleObject(process#2, INFINITE)" becomes WAIT_FOR_IT.
Calls WithoutProcessNumbers(const Calls &calls) {
    Calls handled;
    for (const std::string &line : calls)
        handled.push_back(std::regex_replace(line, std::regex("process#[0-9]+"), "process"));
    return handled;
}

// One run from a fresh start: the codes sent in order, the launches they must cause, the answer
// each code must return, and the value suspendHandled must hold at the end.
struct Sequence {
    const char *what;
    Codes codes;
    Calls calls;
    std::vector<LRESULT> answers;
    bool handledAfter;
};

// The table expects a suspend request to answer TRUE and every other code 0. The suspend command
// runs once per sleep, however many requests and announcements come. A failed request and unknown
// codes leave suspendHandled set. PBT_APMRESUMESUSPEND runs the resume command even with no
// suspension before it. PBT_APMRESUMEAUTOMATIC launches nothing, yet it clears the flag so that
// the next sleep runs the suspend command again.
const Sequence SEQUENCES[] = {
    {"request then announcement",
     {PBT_APMQUERYSUSPEND, PBT_APMSUSPEND},
     SUSPEND_COMMAND,
     {TRUE, 0},
     true},
    {"announcement alone", {PBT_APMSUSPEND}, SUSPEND_COMMAND, {0}, true},
    {"two requests",
     {PBT_APMQUERYSUSPEND, PBT_APMQUERYSUSPEND},
     SUSPEND_COMMAND,
     {TRUE, TRUE},
     true},
    {"full cycle",
     {PBT_APMQUERYSUSPEND, PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND},
     Join({SUSPEND_COMMAND, RESUME_COMMAND}),
     {TRUE, 0, 0, 0},
     false},
    {"resume without suspension", {PBT_APMRESUMESUSPEND}, RESUME_COMMAND, {0}, false},
    {"two resumes",
     {PBT_APMRESUMESUSPEND, PBT_APMRESUMESUSPEND},
     Join({RESUME_COMMAND, RESUME_COMMAND}),
     {0, 0},
     false},
    {"suspension called off",
     {PBT_APMQUERYSUSPEND, PBT_APMQUERYSUSPENDFAILED, PBT_APMQUERYSUSPEND},
     SUSPEND_COMMAND,
     {TRUE, 0, TRUE},
     true},
    {"next sleep after a resume",
     {PBT_APMSUSPEND, PBT_APMRESUMESUSPEND, PBT_APMSUSPEND},
     Join({SUSPEND_COMMAND, RESUME_COMMAND, SUSPEND_COMMAND}),
     {0, 0, 0},
     true},
    {"unattended wake clears the flag",
     {PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMSUSPEND},
     Join({SUSPEND_COMMAND, SUSPEND_COMMAND}),
     {0, 0, 0},
     true},
    {"unattended wake runs nothing", {PBT_APMRESUMEAUTOMATIC}, NOTHING, {0}, false},
    {"other codes do nothing",
     {1, 3, 5, PBT_APMRESUMECRITICAL, 8, PBT_APMPOWERSTATUSCHANGE, 0x8013, 0xFFFFFFFF},
     NOTHING,
     {0, 0, 0, 0, 0, 0, 0, 0},
     false},
    // Each low byte is a code the handler knows: the whole number counts.
    {"codes only ending like known ones do nothing",
     {0x100 | PBT_APMQUERYSUSPEND, 0x100 | PBT_APMSUSPEND, 0x10000 | PBT_APMRESUMEAUTOMATIC,
      0x100 | PBT_APMRESUMESUSPEND},
     NOTHING,
     {0, 0, 0, 0},
     false},
    {"other codes keep the flag",
     {PBT_APMQUERYSUSPEND, PBT_APMPOWERSTATUSCHANGE, PBT_APMRESUMECRITICAL, PBT_APMSUSPEND},
     SUSPEND_COMMAND,
     {TRUE, 0, 0, 0},
     true},
};

// Lets gtest name a case by its description instead of printing its bytes.
void PrintTo(const Sequence &sequence, std::ostream *out) {
    *out << sequence.what;
}

class PowerEventsTest : public ::testing::Test {
  protected:
    // suspendHandled is a global that outlives each handler call, so every test clears it; the
    // edit controls 101 and 102 hold the texts "S" and "R" that the expected launches name.
    void SetUp() override {
        fake::Reset();
        suspendHandled = false;
        window = fake::AddWindow("myWindowClass");
        fake::AddControl(window, 101, "EDIT", "S");
        fake::AddControl(window, 102, "EDIT", "R");
    }
    HWND window = nullptr;
};

class PowerEvents : public PowerEventsTest, public ::testing::WithParamInterface<Sequence> {};

// Every code goes to the same window, so the state one code leaves behind carries over to the
// next; the launches, the answers and the final flag are all checked.
TEST_P(PowerEvents, RunCommandsAndAnswer) {
    const Sequence &sequence = GetParam();
    std::vector<LRESULT> answers;
    for (WPARAM code : sequence.codes)
        answers.push_back(HandlePowerBroadcast(window, code));
    EXPECT_TRUE(NextCallsAre(HANDLER_FUNCTIONS, WithoutProcessNumbers, sequence.calls));
    EXPECT_EQ(answers, sequence.answers);
    EXPECT_EQ(suspendHandled, sequence.handledAfter);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PowerEvents, ::testing::ValuesIn(SEQUENCES), NamedByWhat());

// The shell may hold the launch of the suspend command in a dialog of its
// own, whose loop hands the program the power messages that come meanwhile:
// the machine can sleep and wake while the dialog is open.
struct ShellDialogCase {
    const char *what;
    WPARAM first;
    // Codes the fake delivers from inside the shell's launch for the first code.
    Codes whileTheDialogIsOpen;
    // Codes sent after the first call has returned.
    Codes afterwards;
    // Launches from inside the dialog fall between the suspend launch and its wait.
    Calls calls;
    // In the order given: those from inside the dialog come before the first's.
    std::vector<LRESULT> answers;
};

// The first case traces as follows: the suspend launch opens the dialog; the two wakes inside it
// run the resume command; the wait on the suspend process comes once the launch returns; and the
// later announcement runs the suspend command again because the wakes cleared the flag. In the
// last case the inner announcement's 0 comes first and the outer request's TRUE comes second.
const ShellDialogCase SHELL_DIALOG_CASES[] = {
    {"a wake in the dialog readies the next sleep",
     PBT_APMSUSPEND,
     {PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND},
     {PBT_APMSUSPEND},
     Join({{SUSPEND_LAUNCH}, RESUME_COMMAND, {WAIT_FOR_IT}, SUSPEND_COMMAND}),
     {0, 0, 0, 0}},
    {"an unattended wake in the dialog readies the next sleep",
     PBT_APMSUSPEND,
     {PBT_APMRESUMEAUTOMATIC},
     {PBT_APMSUSPEND},
     Join({SUSPEND_COMMAND, SUSPEND_COMMAND}),
     {0, 0, 0}},
    {"an announcement in the dialog starts nothing more",
     PBT_APMSUSPEND,
     {PBT_APMSUSPEND},
     {},
     SUSPEND_COMMAND,
     {0, 0}},
    {"the announcement of a request in its dialog starts nothing more",
     PBT_APMQUERYSUSPEND,
     {PBT_APMSUSPEND},
     {PBT_APMSUSPEND},
     SUSPEND_COMMAND,
     {0, TRUE, 0}},
};

void PrintTo(const ShellDialogCase &dialog, std::ostream *out) {
    *out << dialog.what;
}

class ShellDialog : public PowerEventsTest,
                    public ::testing::WithParamInterface<ShellDialogCase> {};

TEST_P(ShellDialog, RunsTheSuspendCommandOncePerSuspension) {
    const ShellDialogCase &dialog = GetParam();
    std::vector<LRESULT> answers;
    // The lambda runs inside the next shell launch, so its answers are pushed before the one for
    // dialog.first.
    fake::DuringNextShellExecute([&] {
        for (WPARAM code : dialog.whileTheDialogIsOpen)
            answers.push_back(HandlePowerBroadcast(window, code));
    });
    answers.push_back(HandlePowerBroadcast(window, dialog.first));
    for (WPARAM code : dialog.afterwards)
        answers.push_back(HandlePowerBroadcast(window, code));
    EXPECT_TRUE(NextCallsAre(HANDLER_FUNCTIONS, WithoutProcessNumbers, dialog.calls));
    EXPECT_EQ(answers, dialog.answers);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ShellDialog, ::testing::ValuesIn(SHELL_DIALOG_CASES),
                         NamedByWhat());

// An empty suspend box launches nothing yet marks the suspension handled. The later announcement
// then launches nothing, even after the box gets a command, so ShellRequests stays empty across
// both events.
TEST(PowerEventsWithoutCommands, AnEmptySuspendBoxStillCountsAsHandled) {
    fake::Reset();
    suspendHandled = false;
    HWND window = fake::AddWindow("myWindowClass");
    fake::AddControl(window, 101, "EDIT", "");
    EXPECT_EQ(HandlePowerBroadcast(window, PBT_APMQUERYSUSPEND), TRUE);
    EXPECT_TRUE(suspendHandled);
    fake::SetShellAnswer(fake::ShellAnswer::Refuses);
    fake::SetControlText(window, 101, "refused.bat");
    EXPECT_EQ(HandlePowerBroadcast(window, PBT_APMSUSPEND), 0);
    EXPECT_TRUE(fake::ShellRequests().empty());
}

// A command the shell refuses is asked for once; the announcement after the request does not try
// again, and the flag stays set.
TEST(PowerEventsWithoutCommands, ARefusedCommandStillCountsAsHandled) {
    fake::Reset();
    suspendHandled = false;
    HWND window = fake::AddWindow("myWindowClass");
    fake::AddControl(window, 101, "EDIT", "missing.bat");
    fake::SetShellAnswer(fake::ShellAnswer::Refuses);
    EXPECT_EQ(HandlePowerBroadcast(window, PBT_APMQUERYSUSPEND), TRUE);
    EXPECT_EQ(HandlePowerBroadcast(window, PBT_APMSUSPEND), 0);
    EXPECT_EQ(fake::ShellRequests().size(), 1u);
    EXPECT_TRUE(suspendHandled);
}

} // namespace
