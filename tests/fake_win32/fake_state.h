// The fake's state, shared by its source files and by nothing else.
#ifndef SOMNIVO_FAKE_STATE_H
#define SOMNIVO_FAKE_STATE_H

#include "fake_handles.h"
#include "fake_record.h"
#include "fake_win32.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace fake {

struct MenuItem {
    UINT flags;
    UINT_PTR id;
    std::string text;
    bool addedByProgram;
};

struct OpenFile {
    int descriptor;
    size_t bytesRead;
};
const size_t NO_READ_FAILURE = static_cast<size_t>(-1);

struct State {
    std::vector<std::string> calls;
    size_t firstUntaken = 0;
    std::map<uintptr_t, std::string> handleNames;
    uintptr_t nextHandle = 0x1000;
    std::map<HandleKind, int> handedOut; // how many of each kind, for their names

    std::map<std::string, WNDCLASSEXA> classes;
    std::map<HWND, Window> windows;
    std::vector<HWND> creationOrder;
    std::set<std::string> failingClasses;
    std::set<std::string> failingWindowClasses;
    std::set<int> failingControls;
    std::deque<MSG> queue;
    std::function<void()> idle;
    HWND focus = nullptr;
    LRESULT defWindowProcResult = 0;
    std::map<HWND, std::function<LRESULT(UINT, WPARAM, LPARAM)>> otherProgramsAnswers;

    std::vector<MessageBox> messageBoxes;
    int messageBoxAnswer = IDOK;
    std::map<HWND, std::vector<MenuItem>> systemMenus;
    std::map<HWND, std::map<UINT_PTR, UINT>> timers;
    bool setTimerFails = false;
    std::map<std::string, UINT> registeredMessages;
    int screenWidth = 1024, screenHeight = 768;
    bool workAreaSet = false;
    RECT workArea = {0, 0, 0, 0};

    int systemDpi = 96;
    int monitorDpi = 0; // 0: the system's
    bool dpiForWindowMissing = false;
    std::map<HGDIOBJ, LOGFONTA> fonts; // made and not deleted
    int fontsDeletedInUse = 0;
    std::map<HMONITOR, int> monitorDpis;
    std::map<HDC, HGDIOBJ> selected;
    std::set<HDC> heldContexts;
    std::map<std::string, int> textWidths;
    std::map<HWND, std::map<std::string, HANDLE>> properties;

    ShellAnswer shellAnswer = ShellAnswer::StartsProcess;
    std::vector<ShellRequest> shellRequests;
    std::function<void()> duringShellExecute;
    std::set<HANDLE> openProcesses;
    int badCloses = 0;
    std::vector<TrayIcon> trayIcons;
    bool shellRefusesIcons = false;

    std::map<HICON, std::string> loadedIcons; // handle -> image it shows
    std::map<std::string, HANDLE> sharedHandles;
    std::set<HGLOBAL> globalBlocks;
    bool globalAllocFails = false;
    int moveFileFailures = 0; // LASTING: every time
    DWORD moveFileError = 0;
    DWORD lastError = 0;
    std::map<HANDLE, OpenFile> openFiles;
    bool flushFails = false;
    size_t readFailsAfter = NO_READ_FAILURE;

    Standby standby = Standby::Classic;
    bool powerCapabilitiesFail = false;
    bool suspendResumeFunctionsMissing = false;
    bool suspendResumeRegistrationFails = false;
    std::set<HANDLE> suspendResumeRegistrations;
    DWORD suspendStateError = ERROR_SUCCESS;
    bool displayOffFails = false;
    bool shutdownPrivilegeEnabled = false;

    std::set<HANDLE> threadsAndTokens;
    DWORD tickCount = 0;

    // The release (RunOn): Windows 11's until set.
    DWORD versionMajor = 6, versionMinor = 2;
    bool system32SearchKnown = true;
    bool unknownFlagsIgnored = false; // else refused
    bool shcorePresent = true;
    bool dpiForMonitorMissing = false;
    bool withoutPowrprof = false;
    bool searchesSystem32Only = false;
    std::set<std::string> plantedBesideExe;
    std::map<HMODULE, int> loadedDlls; // module -> loads not yet freed
    int plantedDllsLoaded = 0;
};

State &state();

Window *FindWindow(HWND window);
// What a control of the system's own classes does with a message.
LRESULT BuiltInControl(Window &control, UINT message, WPARAM wParam);
// Closes a handle of CreateFileA; false when it is none.
bool CloseFakeFile(HANDLE file);
// The stock font as the system makes it for its DPI.
LOGFONTA StockFont();
// The DPI a new window comes up at: a control its parent's.
int DpiOfNewWindow(HWND parent, bool child);
// The work area in screen coordinates, where placements start.
RECT WorkArea();
// What a frame and caption of that style add around a client area at dpi, as
// AdjustWindowRectEx gives it: a control has none.
RECT FrameAround(DWORD style, int dpi);
// The DPI a window's frame is drawn at: its own where the system sizes frames
// for each monitor, else the system's.
int FrameDpi(const Window &window);

} // namespace fake

#endif
