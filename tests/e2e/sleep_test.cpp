// somnivo-sleep.exe with the real somnivo.exe, whose suspend command is a
// batch file that writes a line at its start and at its end. In System32
// stands a powrprof.dll whose SetSuspendState writes its call into the same
// file and sleeps nothing, so the file tells the order, and the test tells
// the moments it saw each line come.
#include "case_name.h"
#include "native_powrprof.h"
#include "stand_in_environment.h"
#include "somnivo_driver.h"
#include "ui/resource.h"
#include "ui/window_classes.h"

#include <atomic>
#include <iostream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

const char LOG[] = "power.log";
const char STARTED[] = "suspend command started";
const char ENDED[] = "suspend command ended";
const char SLEEP_CALL[] = "SetSuspendState(0, 0, 0)";
const char WAIT_TEXT[] = "Running the suspend command before sleep\x85";

// A line of the log and when the test first saw it, in NowMs's time.
struct SeenLine {
    std::string text;
    double seenMs;
};

// The log's lines as they come, the stand-in's moment cut off its line.
class LogWatch {
  public:
    explicit LogWatch(const ScratchDirectory &scratch) : scratch_(scratch) {}

    void Poll() {
        std::istringstream lines(scratch_.ReadFile(LOG).value_or(""));
        std::string line;
        for (size_t index = 0; std::getline(lines, line); ++index) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (index < seen_.size())
                continue;
            const size_t moment = line.find(" qpc=");
            if (moment != std::string::npos)
                callTicks_ = std::stoll(line.substr(moment + 5));
            seen_.push_back({line.substr(0, moment), NowMs()});
        }
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const SeenLine &line : seen_)
            texts.push_back(line.text);
        return texts;
    }
    int Count(const std::string &text) const {
        int count = 0;
        for (const SeenLine &line : seen_)
            count += line.text == text;
        return count;
    }
    const std::vector<SeenLine> &Seen() const { return seen_; }
    // The stand-in's own moment of its last call, in QueryPerformanceCounter ticks.
    long long CallTicks() const { return callTicks_; }

  private:
    const ScratchDirectory &scratch_;
    std::vector<SeenLine> seen_;
    long long callTicks_ = 0;
};

double TicksToMs(long long ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// One run of somnivo-sleep.exe.
class SleepRun {
  public:
    SleepRun() = default;

    void Start(const ScratchDirectory &scratch, const std::string &arguments = "") {
        ASSERT_TRUE(process_.Start(SomnivoSleepExe(), arguments, scratch.Path(), -1))
            << "cannot start " << SomnivoSleepExe() << ": error " << GetLastError();
        startedMs_ = NowMs();
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        startedTicks_ = now.QuadPart;
    }

    DWORD Id() const { return process_.Id(); }
    double StartedMs() const { return startedMs_; }
    long long StartedTicks() const { return startedTicks_; }
    bool Running() const { return process_.Running(); }
    HWND Window(const char *className) const {
        std::vector<HWND> windows = TopLevelWindows(process_.Id(), className);
        return windows.size() == 1 ? windows.front() : nullptr;
    }
    HWND ShownWaitWindow() const {
        HWND window = Window(SLEEP_WAIT_WINDOW_CLASS);
        return window && IsWindowVisible(window) ? window : nullptr;
    }

    // Its exit code once it has ended, the log read meanwhile; STILL_ACTIVE
    // when it runs on past the time.
    DWORD WaitForExit(LogWatch &log, DWORD timeoutMs = PATIENCE_MS) {
        WaitUntil(
            [&] {
                log.Poll();
                return !Running();
            },
            timeoutMs);
        log.Poll();
        endedMs_ = NowMs();
        return process_.WaitForExit(0);
    }
    double EndedMs() const { return endedMs_; }

  private:
    // Ended should it still run, so one failed case leaves nothing behind.
    StartedProcess process_{PATIENCE_MS};
    double startedMs_ = 0;
    double endedMs_ = 0;
    long long startedTicks_ = 0;
};

// Under Wine only: Windows keeps its own powrprof.dll out of reach.
class SleepCompanion : public SomnivoTest {
  protected:
    SleepCompanion() : log_(scratch_) {}

    void SetUp() override {
        SomnivoTest::SetUp();
        if (!UnderWine())
            GTEST_SKIP() << "the stand-in powrprof.dll is put in place under Wine only";
        standIn_.emplace(StandInPowrprofDll(), "somnivo-sleep.exe");
        ASSERT_TRUE(standIn_->Installed()) << "no stand-in powrprof.dll in System32";
        SetEnvironmentVariableA(STAND_IN_LOG_VARIABLE, scratch_.PathOf(LOG).c_str());
    }
    void TearDown() override {
        for (const char *name :
             {STAND_IN_LOG_VARIABLE, STAND_IN_FAIL_VARIABLE, STAND_IN_MODERN_STANDBY_VARIABLE})
            SetEnvironmentVariableA(name, nullptr);
    }

    // Somnivo with a suspend command of about `seconds` s that marks its
    // start and its end in the log, and a resume command that marks
    // wake.marks; then somnivo-sleep.exe with the arguments.
    void StartBoth(int seconds, const std::string &arguments = "") {
        const std::string log = "\"" + scratch_.PathOf(LOG) + "\"";
        std::string sleep = scratch_.WriteBatch(
            "sleep.bat", {std::string("echo ") + STARTED + ">> " + log,
                          "ping -n " + std::to_string(seconds + 1) + " 127.0.0.1 > nul",
                          std::string("echo ") + ENDED + ">> " + log});
        std::string wake = scratch_.WriteMarkingBatch("wake.bat", "wake.marks");
        scratch_.WriteFile("suspend.ini", "Suspend=" + sleep + "\r\nResume=" + wake + "\r\n");
        ASSERT_NO_FATAL_FAILURE(somnivo_.Start(scratch_));
        ASSERT_NO_FATAL_FAILURE(run_.Start(scratch_, arguments));
    }

    // The window of the class once the suspend command runs.
    HWND WhileTheCommandRuns(const char *windowClass) {
        HWND window = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            log_.Poll();
            window = run_.Window(windowClass);
            return window && log_.Count(STARTED) == 1;
        })) << "no window of class "
            << windowClass << " while the command ran";
        return window;
    }

    // The one message box of somnivo-sleep.exe, its text.
    MessageBoxView OnlyBox() {
        std::vector<MessageBoxView> boxes = WaitForMessageBoxes(run_.Id());
        EXPECT_EQ(boxes.size(), 1u);
        return boxes.empty() ? MessageBoxView{nullptr, "", "<no box>", nullptr, nullptr}
                             : boxes.front();
    }

    // Whether Somnivo runs its suspend command at the next suspend notice:
    // the answer then waits for the command's end.
    bool NextSuspendRunsTheCommand() {
        const int before = log_.Count(ENDED);
        EXPECT_EQ(somnivo_.Send(WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 0);
        log_.Poll();
        return log_.Count(ENDED) == before + 1;
    }

    void PrintTimeline() {
        std::cout << "timeline, from the start of somnivo-sleep.exe:\n";
        for (const SeenLine &line : log_.Seen())
            std::cout << "  " << static_cast<long>(line.seenMs - run_.StartedMs()) << " ms  "
                      << line.text << " (seen)\n";
        if (log_.CallTicks())
            std::cout << "  "
                      << static_cast<long>(TicksToMs(log_.CallTicks() - run_.StartedTicks()))
                      << " ms  SetSuspendState called (its own clock)\n";
        std::cout << "  " << static_cast<long>(run_.EndedMs() - run_.StartedMs())
                  << " ms  somnivo-sleep.exe ended\n";
    }

    // Made after the check for Wine: on Windows it would touch System32.
    std::optional<StandInPowrprof> standIn_;
    SomnivoProcess somnivo_;
    LogWatch log_;
    SleepRun run_;
};

TEST_F(SleepCompanion, WaitsOutTheCommandSleepsOnceAndSomnivoTakesTheSleepAsItsOwn) {
    ASSERT_NO_FATAL_FAILURE(StartBoth(3));

    std::string shownText;
    WaitUntil([&] {
        HWND window = run_.ShownWaitWindow();
        if (window)
            shownText = TextOf(GetDlgItem(window, IDC_SLEEP_WAIT_TEXT));
        return window != nullptr || !run_.Running();
    });
    EXPECT_EQ(shownText, WAIT_TEXT) << "the waiting window was not seen";
    EXPECT_EQ(run_.WaitForExit(log_), 0u);
    PrintTimeline();

    ASSERT_EQ(log_.Texts(), (std::vector<std::string>{STARTED, ENDED, SLEEP_CALL}));
    // ping's waits are about a second each, never much less.
    EXPECT_GE(log_.Seen()[1].seenMs - log_.Seen()[0].seenMs, 3000 * 0.75);

    // Around that sleep the system sends these; the request (0) never comes.
    const double sent = NowMs();
    EXPECT_EQ(somnivo_.Send(WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 0);
    EXPECT_LT(NowMs() - sent, 1000) << "the suspend notice ran something";
    EXPECT_EQ(somnivo_.Send(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), 0);
    EXPECT_EQ(somnivo_.Send(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0), 0);
    EXPECT_TRUE(WaitUntil([&] { return scratch_.MarkCount("wake.marks") == 1; }));
    log_.Poll();
    EXPECT_EQ(log_.Count(STARTED), 1);
}

TEST_F(SleepCompanion, ASleepWindowsRefusesIsReportedAndTheNextSuspendRunsTheCommand) {
    SetEnvironmentVariableA(STAND_IN_FAIL_VARIABLE, "50"); // ERROR_NOT_SUPPORTED
    ASSERT_NO_FATAL_FAILURE(StartBoth(1));

    MessageBoxView box = OnlyBox();
    EXPECT_EQ(box.text, "Windows did not put the computer to sleep.");
    EXPECT_EQ(box.caption, "Somnivo");
    Dismiss(box);
    EXPECT_EQ(run_.WaitForExit(log_), 2u);
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{STARTED, ENDED, SLEEP_CALL}));

    EXPECT_TRUE(NextSuspendRunsTheCommand());
}

// The command runs on; the program waits for its answer, out of sight, and
// readies Somnivo again.
TEST_F(SleepCompanion, CancelHidesTheWindowAndNoSleepFollowsTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartBoth(2));
    HWND window = WhileTheCommandRuns(SLEEP_WAIT_WINDOW_CLASS);
    ASSERT_TRUE(window && IsWindowVisible(window));

    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 1000));
    log_.Poll();
    EXPECT_EQ(log_.Count(ENDED), 0) << "the command ended before the cancel could be tried";
    EXPECT_TRUE(run_.Running());

    EXPECT_EQ(run_.WaitForExit(log_), 1u);
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{STARTED, ENDED}));
    EXPECT_TRUE(MessageBoxesOf(run_.Id()).empty());
    EXPECT_TRUE(NextSuspendRunsTheCommand());
}

// The lid closed while the command ran: the machine slept and woke by itself.
TEST_F(SleepCompanion, AWakeWhileTheCommandRunsMeansNoSecondSleep) {
    ASSERT_NO_FATAL_FAILURE(StartBoth(2));
    HWND watch = WhileTheCommandRuns(SLEEP_WATCH_WINDOW_CLASS);
    ASSERT_NE(watch, nullptr);

    DWORD_PTR answer = 1;
    EXPECT_TRUE(SendMessageTimeoutA(watch, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0,
                                    SMTO_NORMAL, PATIENCE_MS, &answer));
    EXPECT_EQ(answer, 0u);
    MessageBoxView box = OnlyBox();
    EXPECT_EQ(box.text, "The computer slept while the suspend command ran, so it was not put to "
                        "sleep again.");
    Dismiss(box);

    EXPECT_EQ(run_.WaitForExit(log_), 3u);
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{STARTED, ENDED}));
    EXPECT_TRUE(NextSuspendRunsTheCommand());
}

// What the last display-power command to the test's own window asked for.
std::atomic<LPARAM> displayPowerAskedFor(-1);

LRESULT CALLBACK DisplayListenerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MONITORPOWER) {
        displayPowerAskedFor = lParam;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Where sleep starts with the display off, the display-off command goes to
// every top-level window, this test's own among them, which answers it on a
// thread of its own.
TEST_F(SleepCompanion, OnModernStandbyTheDisplayGoesOffInsteadOfSetSuspendState) {
    SetEnvironmentVariableA(STAND_IN_MODERN_STANDBY_VARIABLE, "1");
    displayPowerAskedFor = -1;
    std::atomic<DWORD> listenerThread(0);
    std::thread listening([&] {
        WNDCLASSA listenerClass = {};
        listenerClass.lpszClassName = "SomnivoTestDisplayListener";
        listenerClass.hInstance = GetModuleHandleA(nullptr);
        listenerClass.lpfnWndProc = DisplayListenerProc;
        RegisterClassA(&listenerClass);
        HWND window = CreateWindowA(listenerClass.lpszClassName, "", WS_OVERLAPPED, 0, 0, 0, 0,
                                    nullptr, nullptr, listenerClass.hInstance, nullptr);
        listenerThread = GetCurrentThreadId();
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        DestroyWindow(window);
    });
    ASSERT_TRUE(WaitUntil([&] { return listenerThread != 0; }));
    ASSERT_NO_FATAL_FAILURE(StartBoth(1));

    EXPECT_EQ(run_.WaitForExit(log_), 0u);
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{STARTED, ENDED}));
    PostThreadMessageA(listenerThread, WM_QUIT, 0, 0);
    listening.join();
    EXPECT_EQ(displayPowerAskedFor, 2) << "no display-off command reached a top-level window";
}

struct NotRunningCase {
    const char *what;
    int button;
    DWORD exitCode;
    std::vector<std::string> log;
};

void PrintTo(const NotRunningCase &notRunning, std::ostream *out) {
    *out << notRunning.what;
}

const NotRunningCase NOT_RUNNING_CASES[] = {
    {"sleep anyway", IDYES, 0, {SLEEP_CALL}},
    {"do not sleep", IDNO, 1, {}},
};

class SleepWithoutSomnivo : public SleepCompanion,
                            public ::testing::WithParamInterface<NotRunningCase> {};

TEST_P(SleepWithoutSomnivo, AsksFirst) {
    const NotRunningCase &notRunning = GetParam();
    ASSERT_NO_FATAL_FAILURE(run_.Start(scratch_));

    MessageBoxView box = OnlyBox();
    EXPECT_EQ(box.text, "Somnivo is not running, so no suspend command will run. Sleep anyway?");
    PostMessageA(box.window, WM_COMMAND, notRunning.button, 0);

    EXPECT_EQ(run_.WaitForExit(log_), notRunning.exitCode);
    EXPECT_EQ(log_.Texts(), notRunning.log);
}

INSTANTIATE_TEST_SUITE_P(Answers, SleepWithoutSomnivo, ::testing::ValuesIn(NOT_RUNNING_CASES),
                         NamedByWhat());

TEST_F(SleepCompanion, AnUnknownOptionIsRefusedAndNothingIsSent) {
    ASSERT_NO_FATAL_FAILURE(StartBoth(1, "--sleep-now"));

    MessageBoxView box = OnlyBox();
    EXPECT_EQ(box.text.rfind("Unknown option \"--sleep-now\".", 0), 0u) << box.text;
    Dismiss(box);
    EXPECT_EQ(run_.WaitForExit(log_), 2u);
    // A request would have started the command by now.
    Sleep(500);
    log_.Poll();
    EXPECT_TRUE(log_.Texts().empty());
}

} // namespace
} // namespace e2e
