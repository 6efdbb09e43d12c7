// What the tests see of the fake Win32 layer: the record of the calls the
// program made, the state those calls built (windows, controls, menus,
// timers, the shell's icons, handles, memory), and the answers the tests
// choose, failures included.
#ifndef SOMNIVO_FAKE_WIN32_H
#define SOMNIVO_FAKE_WIN32_H

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fake {

// Forgets everything: calls, windows, classes, handles, injected failures.
void Reset();

// ---- The record of calls -------------------------------------------------
// One line per platform call, such as
//   CreateWindowExA(0x200, "EDIT", "", 0x50000080, 10, 25, 270, 20, myWindowClass, 101, module)
// Handles appear by name: a top-level window by its class ("AboutWindow",
// "AboutWindow#2" for the second one alive at once), a control as
// "<parent>.<id>", other handles as "icon#1", "process#1", "block#1" ...
const std::vector<std::string> &Calls();
// The lines of the named functions only, in order, since the last Reset.
std::vector<std::string> CallsTo(const std::vector<std::string> &functions);
// The lines recorded since the last take (of the named functions only, or
// all when none are named); the next take starts after them.
std::vector<std::string> TakeCalls(const std::vector<std::string> &functions = {});
std::string Name(const void *handle);

// ---- Windows --------------------------------------------------------------
struct Window {
    std::string name;
    std::string className;
    std::string text;
    DWORD extendedStyle = 0;
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr;
    int id = 0;
    HINSTANCE instance = nullptr;
    WNDPROC procedure = nullptr;
    bool visible = false;
    bool iconic = false;
    bool destroyed = false;
    HFONT font = nullptr;
    WPARAM check = BST_UNCHECKED;
    int dpi = 96;
};
const Window &Get(HWND window);
// Live top-level windows of a class, oldest first.
std::vector<HWND> WindowsOfClass(const std::string &className);
// A bare top-level window with no procedure, and controls on it, for tests
// of code that only reads controls.
HWND AddWindow(const std::string &className);
HWND AddControl(HWND parent, int id, const std::string &className, const std::string &text);
void SetControlText(HWND parent, int id, const std::string &text);
std::string ControlText(HWND parent, int id);
WPARAM CheckState(HWND parent, int id);

// A top-level window of another program, such as a running Somnivo: the
// messages sent to it get `answer`'s result, and `answer` may first act as
// that program, its user or the system would meanwhile.
HWND AddWindowOfAnotherProgram(const std::string &className,
                               std::function<LRESULT(UINT, WPARAM, LPARAM)> answer);

void FailRegisterClass(const std::string &className);
// A top-level window of this class, or a control with this identifier.
void FailCreateWindow(const std::string &className);
void FailCreateControl(int id);

// Delivers a message to the window's procedure as the system would; not a
// call of the program's, so it is not recorded.
LRESULT Deliver(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues a message for GetMessageA.
void Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Runs when GetMessageA finds the queue empty; without one, or when it posts
// nothing, GetMessageA fails (-1) so a test never hangs.
void WhenIdle(std::function<void()> action);
// What the user does to a window: the system's side of minimizing. A
// minimized window keeps the rectangle it is restored to: SetWindowPos moves
// only its minimized stand-in, and its client area is 0 by 0.
void Minimize(HWND window);
// What DefWindowProcA answers, so a test can see the answer passed on.
void SetDefWindowProcResult(LRESULT result);

// ---- Message boxes ----------------------------------------------------------
struct MessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};
const std::vector<MessageBox> &MessageBoxes();
// What every box answers from now on; IDOK until set.
void AnswerMessageBoxes(int answer);

// ---- Menus, timers, screen --------------------------------------------------
// The window's system menu, one entry per item: its text, or "-" for a
// separator, followed by " =<id>" when the program added it.
std::vector<std::string> SystemMenu(HWND window);
// The window's timers: identifier -> milliseconds.
std::map<UINT_PTR, UINT> Timers(HWND window);
void FailSetTimer();
void SetScreenSize(int width, int height);
// The part of each monitor not taken by the taskbar and other docked bars,
// in screen coordinates; the whole screen until set. Window placements are
// relative to its top left.
void SetWorkArea(const RECT &area);

// ---- Display scale -----------------------------------------------------------
// The system's DPI (the screen's LOGPIXELSY), for which the stock font is
// made and the icon metrics given; 96 until set.
void SetSystemDpi(int dpi);
// The DPI of the monitor on which top-level windows created from now on come
// up, their controls with them; the system's until set.
void SetMonitorDpi(int dpi);
// The system's side of a move to a monitor of another DPI: the window and
// its controls take the DPI, and the window is sent WM_DPICHANGED with the
// rectangle the system suggests for it. The monitors differ in their DPI
// only: each spans the screen and has the same work area, and a rectangle is
// taken to be on the system's.
void MoveToMonitor(HWND window, int dpi, const RECT &suggested);
// A user32 from before Windows 10 1607 (8.1, 10 1507 and 1511): GetProcAddress
// finds neither GetDpiForWindow nor AdjustWindowRectExForDpi, and window
// frames keep the system's DPI on every monitor; shcore.dll tells each
// monitor's.
void WithoutGetDpiForWindow();
// The width the fake measures for a text in the stock font at 96 DPI, whose
// height is 11; in another font in proportion to its height. A text not set
// measures 4 pixels a character.
void SetTextWidth(const std::string &text, int pixels);
// Fonts from CreateFontIndirectA not yet deleted, by name.
std::vector<std::string> LiveFonts();
// Fonts deleted while a live window still held them for its text.
int FontsDeletedInUse();
// Device contexts from GetDC not yet released.
int HeldDeviceContexts();

// ---- Shell ------------------------------------------------------------------
enum class ShellAnswer { StartsProcess, StartsNoProcess, Refuses };
void SetShellAnswer(ShellAnswer answer);
struct ShellRequest {
    DWORD cbSize;
    UINT fMask;
    HWND hwnd;
    std::string verb, file; // "(null)" when not given
    bool hasParameters, hasDirectory;
    int nShow;
    bool otherFieldsZero;
};
const std::vector<ShellRequest> &ShellRequests();
// Runs inside the next ShellExecuteExA, before the shell answers, once: what
// a dialog of the shell's own ("cannot find", "How do you want to open this
// file?") lets happen, since its loop dispatches the thread's messages
// while it is open.
void DuringNextShellExecute(std::function<void()> action);
// Process handles the shell handed out and nobody has closed.
std::vector<HANDLE> OpenProcessHandles();
// Handles closed more than once, or never handed out.
int BadCloses();

struct TrayIcon {
    HWND window;
    UINT id;
    UINT flags;
    UINT callbackMessage;
    std::string image; // what the shell copied from the handle: "icon 104 16x16"
    std::string tip;
};
std::vector<TrayIcon> TrayIcons();
// As without a notification area: every request fails.
void ShellRefusesIcons();

// ---- Threads and time ---------------------------------------------------------
// CreateThread runs the thread's function to its end before it returns:
// one order among those a second thread allows, the one the tests can follow.
// Thread and token handles not yet closed.
int OpenThreadAndTokenHandles();
// GetTickCount's milliseconds; 0 until moved on.
void AdvanceTickCount(DWORD milliseconds);

// ---- Resources and memory ---------------------------------------------------
// Icons loaded with LoadImageA and not yet destroyed.
int LiveLoadedIcons();
// Blocks from GlobalAlloc not yet freed.
int LiveGlobalBlocks();
void FailGlobalAlloc();

// ---- Power notices -----------------------------------------------------------
// Classic sleep broadcasts its notices; Modern Standby sends them only to
// programs that registered. Under Classic the flag's byte is left as it came,
// as Wine leaves it.
enum class Standby { Classic, Modern };
void SetStandby(Standby standby);
// GetPwrCapabilities fails and leaves the record full of garbage.
void FailPowerCapabilities();
// A user32 from before Windows 8: GetProcAddress finds neither function.
void WithoutSuspendResumeFunctions();
// RegisterSuspendResumeNotification returns null.
void FailSuspendResumeRegistration();
// Registrations made and not ended.
std::vector<HANDLE> LiveSuspendResumeRegistrations();
// SetSuspendState fails with this error; it always fails with
// ERROR_PRIVILEGE_NOT_HELD while the shutdown privilege is not enabled.
void RefuseSuspendState(DWORD error);
// The display-off broadcast times out.
void FailDisplayOff();

// ---- Windows releases and their DLLs ---------------------------------------
// System32 is C:\WINDOWS\system32, with powrprof.dll and, from Windows 8,
// shcore.dll. A DLL is taken from there by its full path, by name with
// LOAD_LIBRARY_SEARCH_SYSTEM32 (or after SetDefaultDllDirectories asked for
// it), or by name in the standard search, unless a DLL of that name was
// planted beside the exe, which that search finds first.
// What the fake is like, release by release; Windows 11 until set:
//   release         GetVersionExA  System32 search  shcore    GetDpiForWindow  suspend notices
//   Xp              5.1            flag ignored     -         -                -
//   Vista           6.0            flag ignored     -         -                -
//   VistaKb2533623  6.0            yes              -         -                -
//   Seven           6.1            flag refused     -         -                -
//   SevenKb2533623  6.1            yes              -         -                -
//   Eight           6.2            yes              no DPIs   -                yes
//   EightOne        6.2 (*)        yes              yes       -                yes
//   TenBefore1607   6.2 (*)        yes              yes       -                yes
//   Ten1607         6.2 (*)        yes              yes       yes              yes
//   Eleven          6.2 (*)        yes              yes       yes              yes
// (*) the version these report to a program whose manifest does not name them.
// "System32 search": kernel32 has AddDllDirectory and SetDefaultDllDirectories
// and LoadLibraryExA knows LOAD_LIBRARY_SEARCH_SYSTEM32; without them it
// refuses the flag as an invalid parameter (7), or ignores it and searches by
// name as usual (reported of XP; Vista's answer is not documented, and the
// fake takes the more dangerous one). "shcore": the DLL, with
// GetDpiForMonitor from 8.1 on. GetDpiForWindow: see WithoutGetDpiForWindow.
enum class Release {
    Xp,
    Vista,
    VistaKb2533623,
    Seven,
    SevenKb2533623,
    Eight,
    EightOne,
    TenBefore1607,
    Ten1607,
    Eleven
};
void RunOn(Release release);
// Windows 7 without KB2533623's System32 search, the rest as set.
void WithoutSystem32Search();
// No powrprof.dll at all.
void WithoutPowrprof();
// A DLL of that name ("powrprof.dll") beside the exe, as anyone may leave one
// in a download folder.
void PlantBesideExe(const std::string &dll);
// DLLs from LoadLibraryExA not yet freed.
int LiveLoadedDlls();
// Times a DLL planted beside the exe was loaded.
int PlantedDllsLoaded();

// ---- Files -----------------------------------------------------------------
// The file calls work on the host's real files in the working directory. A
// file without its owner's write permission is read-only to
// GetFileAttributesA, and MoveFileExA cannot replace it.
// MoveFileExA fails `times` times in a row with the error, as while another
// program holds the file, then works again; a lasting failure never stops.
const int LASTING = -1;
void FailMoveFile(DWORD error, int times = LASTING);
// FlushFileBuffers fails, as when the disk cannot take the bytes.
void FailFlushFileBuffers();
// ReadFile delivers this many bytes of a file in all, then fails.
void FailReadFileAfter(size_t bytes);
// Handles from CreateFileA not yet closed.
int OpenFileHandles();

} // namespace fake

#endif
