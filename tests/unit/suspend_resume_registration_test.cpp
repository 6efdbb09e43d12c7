// Registration for suspend and resume notices: made where the machine uses
// Modern Standby, at the end of the settings window's creation, and ended
// with the handle it gave when the window is destroyed.
#include "case_name.h"
#include "program_fixture.h"

#include <algorithm>

namespace {

// powrprof.dll taken from System32 only, asked, and let go.
const Calls LOAD_FROM_SYSTEM32 = {LoadByFlagCall("powrprof.dll")};
const Calls ASK_AND_LET_GO = {
    "GetProcAddress(powrprof, \"GetPwrCapabilities\")",
    "GetPwrCapabilities(zero-filled)",
    "FreeLibrary(powrprof)",
};
const Calls CAPABILITIES = Join({LOAD_FROM_SYSTEM32, ASK_AND_LET_GO});
// Where Windows does not know the flag: the full path, and System32 first for
// what powrprof loads in turn.
const Calls SYSTEM32_BY_PATH = {"GetSystemDirectoryA(260)", LoadByPathCall("powrprof.dll")};
const Calls CAPABILITIES_BY_PATH = Join({SYSTEM32_BY_PATH, ASK_AND_LET_GO});
const char USER32[] = "GetModuleHandleA(\"user32.dll\")";
const char FIND_REGISTER[] = "GetProcAddress(user32, \"RegisterSuspendResumeNotification\")";
const char FIND_UNREGISTER[] = "GetProcAddress(user32, \"UnregisterSuspendResumeNotification\")";
const char REGISTER[] = "RegisterSuspendResumeNotification(myWindowClass, 0x0)";
const char UNREGISTER[] = "UnregisterSuspendResumeNotification(registration#1)";
const Calls REGISTRATION = {USER32, FIND_REGISTER, REGISTER, USER32, FIND_UNREGISTER, UNREGISTER};

bool StartsWith(const std::string &line, const char *prefix) {
    return line.rfind(prefix, 0) == 0;
}

bool FindsARegistrationFunction(const std::string &line) {
    return StartsWith(line, "GetProcAddress(") &&
           line.find("SuspendResumeNotification\"") != std::string::npos;
}

// Whether the line at `at` looks up user32 for a registration function, or
// looks the function up; user32 is looked up for other functions too.
bool IsRegistrationLookup(const Calls &calls, size_t at) {
    return FindsARegistrationFunction(calls[at]) || (calls[at] == USER32 && at + 1 < calls.size() &&
                                                     FindsARegistrationFunction(calls[at + 1]));
}

// The calls of the registration and its end, in order.
Calls RegistrationCalls(const Calls &calls) {
    Calls selected;
    for (size_t i = 0; i < calls.size(); ++i)
        if (IsRegistrationLookup(calls, i) || StartsWith(calls[i], "LoadLibraryExA(") ||
            StartsWith(calls[i], "GetSystemDirectoryA(") || StartsWith(calls[i], "FreeLibrary(") ||
            StartsWith(calls[i], "GetPwrCapabilities(") ||
            StartsWith(calls[i], "GetProcAddress(powrprof") ||
            StartsWith(calls[i], "RegisterSuspendResumeNotification(") ||
            StartsWith(calls[i], "UnregisterSuspendResumeNotification("))
            selected.push_back(calls[i]);
    return selected;
}

// The record less the lookups of the registration functions.
Calls WithoutRegistrationLookups(const Calls &calls) {
    Calls kept;
    for (size_t i = 0; i < calls.size(); ++i)
        if (!IsRegistrationLookup(calls, i))
            kept.push_back(calls[i]);
    return kept;
}

// The position in the record of the first (or last) call whose line starts
// with `call`, such as "SetTimer(". A call that is not there fails the test:
// no order holds for it.
size_t FindCall(const std::string &call, bool last = false) {
    const Calls &calls = fake::Calls();
    size_t found = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
        if (StartsWith(calls[i], call.c_str())) {
            found = i;
            if (!last)
                break;
        }
    if (found == calls.size())
        ADD_FAILURE() << "no call " << call << "...) in the record";
    return found;
}

struct RegistrationCase {
    const char *what;
    std::function<void()> machine;
    bool startMinimized;
    Calls expected;
};

void PrintTo(const RegistrationCase &registration, std::ostream *out) {
    *out << registration.what;
}

const RegistrationCase REGISTRATION_CASES[] = {
    {"Modern Standby", [] { fake::SetStandby(fake::Standby::Modern); }, false,
     Join({CAPABILITIES, REGISTRATION})},
    {"Modern Standby started minimized", [] { fake::SetStandby(fake::Standby::Modern); }, true,
     Join({CAPABILITIES, REGISTRATION})},
    {"Modern Standby read through the path of System32",
     [] {
         fake::SetStandby(fake::Standby::Modern);
         fake::WithoutSystem32Search();
     },
     false, Join({CAPABILITIES_BY_PATH, REGISTRATION})},
    {"classic sleep", [] {}, false, CAPABILITIES},
    {"classic sleep started minimized", [] {}, true, CAPABILITIES},
    {"capabilities unknown", [] { fake::FailPowerCapabilities(); }, false, CAPABILITIES},
    {"no powrprof",
     [] {
         fake::SetStandby(fake::Standby::Modern);
         fake::WithoutPowrprof();
     },
     false, LOAD_FROM_SYSTEM32},
    {"before Windows 8",
     [] {
         fake::SetStandby(fake::Standby::Modern);
         fake::WithoutSuspendResumeFunctions();
     },
     false, Join({CAPABILITIES, {USER32, FIND_REGISTER}})},
    {"registration refused",
     [] {
         fake::SetStandby(fake::Standby::Modern);
         fake::FailSuspendResumeRegistration();
     },
     false, Join({CAPABILITIES, {USER32, FIND_REGISTER, REGISTER}})},
};

class SuspendResumeRegistration : public ProgramTest,
                                  public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(SuspendResumeRegistration, FollowsTheMachine) {
    const RegistrationCase &registration = GetParam();
    registration.machine();
    SetSettings({"s.bat", "r.bat", registration.startMinimized});
    bool registeredWhileRunning = false;
    RecordWholeRun();
    RunProgram(
        [&](HWND) { registeredWhileRunning = !fake::LiveSuspendResumeRegistrations().empty(); });

    EXPECT_TRUE(NextCallsAre(EVERY_FUNCTION, RegistrationCalls, registration.expected));
    bool registers = std::find(registration.expected.begin(), registration.expected.end(),
                               std::string(UNREGISTER)) != registration.expected.end();
    EXPECT_EQ(registeredWhileRunning, registers);
    EXPECT_TRUE(fake::LiveSuspendResumeRegistrations().empty());
    EXPECT_EQ(fake::LiveLoadedDlls(), 0);
    EXPECT_TRUE(fake::MessageBoxes().empty());

    // Asked once the controls and the system menu exist, before the window
    // starts hiding to the tray; ended before the settings are saved.
    size_t asked = FindCall("LoadLibraryExA(");
    EXPECT_GT(asked, FindCall("AppendMenuA(", true));
    if (registration.startMinimized) {
        EXPECT_LT(asked, FindCall("SetTimer("));
        EXPECT_LT(asked, FindCall("Shell_NotifyIconA(NIM_ADD"));
    }
    if (registers) {
        size_t ended = FindCall("UnregisterSuspendResumeNotification(");
        EXPECT_GT(ended, FindCall("DestroyWindow("));
        EXPECT_LT(ended, FindCall("MoveFileExA("));
        EXPECT_LT(ended, FindCall("PostQuitMessage("));
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, SuspendResumeRegistration,
                         ::testing::ValuesIn(REGISTRATION_CASES), NamedByWhat());

// Without the functions, or without Modern Standby, the start-up and the end
// are those of a program that knows nothing of the registration.
TEST_F(SuspendResumeRegistration, MissingFunctionsChangeNothingElse) {
    SetSettings({"s.bat", "r.bat", true});
    RecordWholeRun();
    RunProgram();
    Calls classic = WithoutRegistrationLookups(fake::TakeCalls());

    ResetProgram();
    fake::SetStandby(fake::Standby::Modern);
    fake::WithoutSuspendResumeFunctions();
    SetSettings({"s.bat", "r.bat", true});
    RecordWholeRun();
    RunProgram();

    EXPECT_TRUE(NextCallsAre(EVERY_FUNCTION, WithoutRegistrationLookups, classic));
}

} // namespace
