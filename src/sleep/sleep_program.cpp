#include "sleep/sleep_program.h"

#include "platform/system_dlls.h"
#include "sleep/machine_sleep.h"
#include "sleep/power_watch.h"
#include "sleep/sleep_options.h"
#include "sleep/somnivo_instances.h"
#include "sleep/wait_window.h"
#include "ui/resource.h"
#include "ui/window_classes.h"

#include <commctrl.h>
#include <string.h>

namespace {

const char CAPTION[] = "Somnivo";
const char NOT_RUNNING[] = "Somnivo is not running, so no suspend command will run. Sleep anyway?";
const char SLEPT_BY_ITSELF[] = "The computer slept while the suspend command ran, so it was "
                               "not put to sleep again.";
const char NO_WINDOW[] = "The waiting window could not be made; no suspend command was run.";

// The program's state while it waits, set before the asking thread starts.
// That thread alone counts the instances it asked; the waiting window's end
// reads the sleep call only once the thread has posted its outcome.
SomnivoInstances instances = {};
int askedCount = 0;
SleepCall sleepCall = {};

int ExitCode(SleepOutcome outcome) {
    return static_cast<int>(outcome);
}

int ShowUnknownOption(const char *option) {
    // The most wsprintfA ever writes.
    char text[1024];
    wsprintfA(text, "Unknown option \"%s\".\n\n%s", option, SLEEP_USAGE);
    MessageBoxA(nullptr, text, CAPTION, MB_ICONERROR);
    return ExitCode(SleepOutcome::Refused);
}

// Says what kept the machine awake; a cancel needs no word.
void ReportOutcome(SleepOutcome outcome) {
    if (outcome == SleepOutcome::Refused)
        MessageBoxA(nullptr, RefusalText(sleepCall), CAPTION, MB_ICONERROR);
    if (outcome == SleepOutcome::SleptByItself)
        MessageBoxA(nullptr, SLEPT_BY_ITSELF, CAPTION, MB_ICONINFORMATION);
}

SleepOutcome SleepAfterTheAnswers() {
    if (WaitCancelled())
        return SleepOutcome::Cancelled;
    if (SleepHeard())
        return SleepOutcome::SleptByItself;
    return RequestSleep(sleepCall) ? SleepOutcome::Slept : SleepOutcome::Refused;
}

// One instance after the other, as a second start of Somnivo is a program of
// its own; none more once the wait is cancelled or the machine has slept.
// Every instance asked is readied again whenever no sleep follows, as after
// an unattended wake, so its next sleep runs the suspend command again.
DWORD WINAPI AskThenSleep(LPVOID waitWindow) {
    for (askedCount = 0; askedCount < instances.count && !WaitCancelled() && !SleepHeard();
         ++askedCount)
        AskBeforeSleep(instances.windows[askedCount]);
    SleepOutcome outcome = SleepAfterTheAnswers();
    if (outcome != SleepOutcome::Slept)
        for (int index = 0; index < askedCount; ++index)
            ReadyForNextSleep(instances.windows[index]);
    PostMessageA(static_cast<HWND>(waitWindow), WM_SLEEP_DONE, static_cast<WPARAM>(outcome), 0);
    return 0;
}

bool RegisterWindowClasses(HINSTANCE instance) {
    WNDCLASSEXA waitClass = WindowClass(instance, SLEEP_WAIT_WINDOW_CLASS, WaitWindowProc,
                                        LoadIconA(instance, MAKEINTRESOURCEA(IDI_APPICON)));
    WNDCLASSEXA watchClass =
        WindowClass(instance, SLEEP_WATCH_WINDOW_CLASS, PowerWatchProc, nullptr);
    return RegisterClassExA(&waitClass) && RegisterClassExA(&watchClass);
}

int RunMessageLoop(HWND waitWindow) {
    MSG message;
    memset(&message, 0, sizeof message);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Tab between the controls, and Esc for Cancel.
        if (IsDialogMessageA(waitWindow, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

int SleepWithoutSomnivo(SleepKind kind) {
    if (MessageBoxA(nullptr, NOT_RUNNING, CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return ExitCode(SleepOutcome::Cancelled);
    sleepCall = PrepareSleep(kind);
    SleepOutcome outcome = RequestSleep(sleepCall) ? SleepOutcome::Slept : SleepOutcome::Refused;
    ReportOutcome(outcome);
    ReleaseSleep(&sleepCall);
    return ExitCode(outcome);
}

// The watch comes first: a sleep from the moment the first instance is
// asked must be heard. The sleep is prepared before any answer can come.
int WaitThenSleep(HINSTANCE instance, SleepKind kind, int showState) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    InitCommonControls();
    HWND watch = RegisterWindowClasses(instance) ? CreatePowerWatch(instance) : nullptr;
    HWND waitWindow = watch ? CreateWaitWindow(instance, screenWidth, screenHeight) : nullptr;
    if (!waitWindow) {
        MessageBoxA(nullptr, NO_WINDOW, CAPTION, MB_ICONERROR);
        if (watch)
            DestroyWindow(watch);
        return ExitCode(SleepOutcome::Refused);
    }
    sleepCall = PrepareSleep(kind);
    ShowWindow(waitWindow, showState);
    UpdateWindow(waitWindow);
    SetFocus(GetDlgItem(waitWindow, IDCANCEL));
    HANDLE asking = CreateThread(nullptr, 0, AskThenSleep, waitWindow, 0, nullptr);
    // Without a thread of its own the asking holds this one, and the window
    // does not answer until it is done; the sleep still follows the commands.
    if (!asking)
        AskThenSleep(waitWindow);
    int exitCode = RunMessageLoop(waitWindow);
    if (asking) {
        WaitForSingleObject(asking, INFINITE);
        CloseHandle(asking);
    }
    DestroyWindow(watch);
    ReleaseSleep(&sleepCall);
    return exitCode;
}

} // namespace

int SleepMain(HINSTANCE instance, const char *commandLine, int showState) {
    // Before anything can load a DLL on the program's behalf.
    SearchDllsInSystem32Only();
    SleepOptions options;
    switch (ReadSleepOptions(commandLine, &options)) {
    case SleepRequest::Help:
        MessageBoxA(nullptr, SLEEP_USAGE, CAPTION, MB_ICONINFORMATION);
        return 0;
    case SleepRequest::UnknownOption:
        return ShowUnknownOption(options.unknownOption);
    case SleepRequest::Run:
        break;
    }
    FindSomnivoInstances(&instances);
    if (instances.count == 0)
        return SleepWithoutSomnivo(options.kind);
    return WaitThenSleep(instance, options.kind, showState);
}

// Hidden before the report, which has no owner: the window has nothing more
// to show.
LRESULT OnSleepDone(HWND waitWindow, WPARAM outcome) {
    ShowWindow(waitWindow, SW_HIDE);
    ReportOutcome(static_cast<SleepOutcome>(outcome));
    DestroyWindow(waitWindow);
    PostQuitMessage(static_cast<int>(outcome));
    return 0;
}
