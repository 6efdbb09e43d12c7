// The host build's stand-in for the platform's <windows.h>: the few types,
// constants and calls the program uses, written from what the program
// expects of each. The calls are implemented by the fake in this folder,
// which records them for the tests (fake_win32.h).
#ifndef SOMNIVO_FAKE_WINDOWS_H
#define SOMNIVO_FAKE_WINDOWS_H

#include <stddef.h>
#include <stdint.h>

#define WINAPI
#define CALLBACK
// BOOL results use these int values; BOOLEAN results are bytes with the same values.
#define FALSE 0
#define TRUE 1
#define INFINITE 0xFFFFFFFFu

typedef int BOOL;
// LONG and HRESULT take the host's long, so their width follows the host.
typedef long LONG;
typedef long HRESULT;
typedef unsigned char BYTE;
typedef unsigned char BOOLEAN;
typedef unsigned short WORD;
// DWORD is exactly 32 bits on every host, so masks such as WS_CHILD and INVALID_FILE_ATTRIBUTES
// keep their values.
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
// WPARAM, LPARAM and LRESULT are pointer-sized, so a pointer fits in a message argument, as when
// Minimize passes &limits in lParam.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef size_t SIZE_T;
// ATOM is 16 bits, and RegisterClassExA's result is cast down to it.
typedef WORD ATOM;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef void *LPVOID;
typedef const void *LPCVOID;
typedef DWORD *LPDWORD;
typedef void *HANDLE;
typedef void *HGLOBAL;
typedef void *HGDIOBJ;
typedef void *HPOWERNOTIFY;
typedef HANDLE *PHANDLE;
typedef uintptr_t DWORD_PTR;
typedef DWORD_PTR *PDWORD_PTR;
// GetProcAddress returns this generic type. A call through it needs a cast to the function's own
// type first.
typedef INT_PTR(WINAPI *FARPROC)();
typedef DWORD(WINAPI *LPTHREAD_START_ROUTINE)(LPVOID parameter);

// Each handle type is a pointer to its own incomplete struct, so one of these handle types won't
// convert to another without a cast. The window code reinterpret_casts NewHandle's results into
// HWND.
#define FAKE_HANDLE_TYPE(name)                                                                     \
    struct name##__;                                                                               \
    typedef struct name##__ *name
FAKE_HANDLE_TYPE(HWND);
FAKE_HANDLE_TYPE(HINSTANCE);
FAKE_HANDLE_TYPE(HMENU);
FAKE_HANDLE_TYPE(HICON);
FAKE_HANDLE_TYPE(HBRUSH);
FAKE_HANDLE_TYPE(HFONT);
FAKE_HANDLE_TYPE(HDC);
FAKE_HANDLE_TYPE(HMONITOR);
#undef FAKE_HANDLE_TYPE
// HMODULE is the same type as HINSTANCE, and HCURSOR the same as HICON, so either name passes
// where the other is expected.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;

// Example: LOWORD(0x00050003) is 3 and HIWORD(0x00050003) is 5. Both mask to 16 bits after
// widening to UINT_PTR, so bits above 31 are dropped.
#define LOWORD(value) ((WORD)(((UINT_PTR)(value)) & 0xFFFF))
#define HIWORD(value) ((WORD)((((UINT_PTR)(value)) >> 16) & 0xFFFF))
// The inverse of LOWORD and HIWORD. MAKEWPARAM(3, BN_CLICKED) is 3 and MAKEWPARAM(3, 1) is
// 0x10003, because each half is cut to 16 bits first.
#define MAKEWPARAM(low, high) ((WPARAM)(((DWORD)(WORD)(low)) | (((DWORD)(WORD)(high)) << 16)))
// The number travels as the pointer's value. IS_INTRESOURCE tells it from a real string because
// the value is below 0x10000, as with IDC_ARROW's 32512.
#define MAKEINTRESOURCEA(number) ((LPSTR)((UINT_PTR)((WORD)(number))))
#define IS_INTRESOURCE(name) ((((UINT_PTR)(name)) >> 16) == 0)

// CreateWindowExA copies the registered class's lpfnWndProc of this type into each new window.
typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK *TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// These are incomplete types, so only pointers to them can be formed or passed.
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES *LPSECURITY_ATTRIBUTES;
struct OVERLAPPED;
typedef OVERLAPPED *LPOVERLAPPED;

// Coordinates and sizes are the host's long.
struct POINT {
    long x, y;
};
struct RECT {
    long left, top, right, bottom;
};
struct SIZE {
    long cx, cy;
};

#define LF_FACESIZE 32
// lfFaceName is a fixed array of LF_FACESIZE chars inside the struct.
struct LOGFONTA {
    long lfHeight;
    long lfWidth;
    long lfEscapement;
    long lfOrientation;
    long lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

// RegisterClassExA records most of these fields and keys the class by lpszClassName. It stores the
// whole struct so that CreateWindowExA can take lpfnWndProc from it.
struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG *LPMSG;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT *LPPAINTSTRUCT;

struct LUID {
    DWORD LowPart;
    long HighPart;
};
struct LUID_AND_ATTRIBUTES {
    LUID Luid;
    DWORD Attributes;
};
// Privileges holds room for one entry, and PrivilegeCount says how many are used.
struct TOKEN_PRIVILEGES {
    DWORD PrivilegeCount;
    LUID_AND_ATTRIBUTES Privileges[1];
};
typedef TOKEN_PRIVILEGES *PTOKEN_PRIVILEGES;

// Minimize sends one zero-filled with WM_GETMINMAXINFO.
struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

// length must equal sizeof(WINDOWPLACEMENT) for GetWindowPlacement and SetWindowPlacement.
// rcNormalPosition is measured from the work area's top left, not the screen's.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// rcWork is the work area, which the placement calls measure from.
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};
typedef OSVERSIONINFOA *LPOSVERSIONINFOA;

// Messages.
#define WM_NULL 0x0000
// A procedure answering WM_CREATE with -1 makes CreateWindowExA return null.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
// In DestroyTree this is the last message a window gets, delivered after its children are marked
// destroyed.
#define WM_NCDESTROY 0x0082
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ENDSESSION 0x0016
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONUP 0x0205
#define WM_POWERBROADCAST 0x0218
#define WM_DPICHANGED 0x02E0
// Values from here up are free for a program's own messages.
#define WM_APP 0x8000
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BN_CLICKED 0
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_CLOSE 0xF060
#define SC_MONITORPOWER 0xF170
// A fixed value cast to HWND rather than a window made through CreateWindowExA.
#define HWND_BROADCAST ((HWND)(UINT_PTR)0xFFFF)
#define SMTO_ABORTIFHUNG 0x0002u

// Power-broadcast event codes.
#define PBT_APMQUERYSUSPEND 0x0000
#define PBT_APMQUERYSUSPENDFAILED 0x0002
#define PBT_APMSUSPEND 0x0004
#define PBT_APMRESUMECRITICAL 0x0006
#define PBT_APMRESUMESUSPEND 0x0007
#define PBT_APMPOWERSTATUSCHANGE 0x000A
#define PBT_APMRESUMEAUTOMATIC 0x0012
#define PBT_POWERSETTINGCHANGE 0x8013

// Window and control styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_CAPTION 0x00C00000u
#define WS_TABSTOP 0x00010000u
// WS_CHILD separates controls from top-level windows in the window code's naming, ownership and
// FindWindowExA.
#define WS_CHILD 0x40000000u
// CreateWindowExA makes a window visible only when its style has this bit.
#define WS_VISIBLE 0x10000000u
#define WS_DLGFRAME 0x00400000u
#define WS_SYSMENU 0x00080000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_EX_DLGMODALFRAME 0x00000001u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_CLIENTEDGE 0x00000200u
#define WS_EX_CONTROLPARENT 0x00010000u
#define ES_AUTOHSCROLL 0x0080u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u

// Show states.
#define SW_HIDE 0
// In ApplyShowCommand, SW_MINIMIZE, SW_SHOWMINIMIZED and SW_SHOWMINNOACTIVE minimize the window.
// SW_RESTORE, SW_SHOWNORMAL and SW_SHOWDEFAULT restore it, and only SW_HIDE hides it.
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// Message boxes.
#define MB_OK 0x00000000u
#define MB_YESNO 0x00000004u
#define MB_ICONERROR 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONWARNING 0x00000030u
#define MB_ICONINFORMATION 0x00000040u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// Menus.
#define MF_STRING 0x00000000u
#define MF_BYPOSITION 0x00000400u
#define MF_SEPARATOR 0x00000800u

// Metrics, colours, stock objects, resources.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXMENUCHECK 71
#define LOGPIXELSY 90
#define COLOR_BTNFACE 15
#define DEFAULT_GUI_FONT 17
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IMAGE_ICON 1
#define LR_DEFAULTCOLOR 0x00000000u
#define DI_NORMAL 0x0003u

// Window positions, window data, monitors.
#define SWP_NOZORDER 0x0004u
#define SWP_NOACTIVATE 0x0010u
// These indexes are negative. GetWindowLongA answers only these two and returns 0 for any other.
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define MONITOR_DEFAULTTONEAREST 0x00000002u
#define S_OK 0
#define E_INVALIDARG ((HRESULT)0x80070057L)

// Memory, files, waiting.
#define GMEM_FIXED 0x0000u
#define GMEM_ZEROINIT 0x0040u
// All bits set, so it differs from a null handle. CreateFileA signals failure with it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
// All 32 bits set, which GetFileAttributesA returns on failure.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_WRITE_THROUGH 0x00000008u
#define WAIT_OBJECT_0 0x00000000u

// Error codes.
#define ERROR_SUCCESS 0
#define ERROR_ACCESS_DENIED 5
#define ERROR_WRITE_PROTECT 19
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_NOT_SUPPORTED 50
#define ERROR_INVALID_PARAMETER 87
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PRIVILEGE_NOT_HELD 1314

// DLLs.
#define MAX_PATH 260
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008u
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800u

// Power notices.
#define DEVICE_NOTIFY_WINDOW_HANDLE 0x00000000u

// Privileges.
#define TOKEN_QUERY 0x0008u
#define TOKEN_ADJUST_PRIVILEGES 0x0020u
#define SE_PRIVILEGE_ENABLED 0x00000002u
// A string name that LookupPrivilegeValueA turns into a LUID.
#define SE_SHUTDOWN_NAME "SeShutdownPrivilege"

// kernel32
HMODULE GetModuleHandleA(LPCSTR moduleName);
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalFree(HGLOBAL memory);
// Returns WAIT_OBJECT_0 when the handle is signalled.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL CloseHandle(HANDLE handle);
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD attributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written, LPOVERLAPPED overlapped);
BOOL FlushFileBuffers(HANDLE file);
BOOL DeleteFileA(LPCSTR name);
BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags);
DWORD GetFileAttributesA(LPCSTR name);
DWORD GetCurrentProcessId();
BOOL GetVersionExA(LPOSVERSIONINFOA version);
DWORD GetLastError();
void Sleep(DWORD milliseconds);
DWORD GetTickCount();
HANDLE GetCurrentProcess();
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Computes number times numerator over denominator, e.g. MulDiv(12, 144, 96) is 18.
int MulDiv(int number, int numerator, int denominator);
HMODULE LoadLibraryExA(LPCSTR name, HANDLE file, DWORD flags);
BOOL FreeLibrary(HMODULE module);
UINT GetSystemDirectoryA(LPSTR buffer, UINT size);
// Windows 8, and Vista and 7 with their update; reached only through
// GetProcAddress.
BOOL SetDefaultDllDirectories(DWORD directories);
// Takes a wide string, as SetDlgItemTextW does, unlike the narrow A calls.
void *AddDllDirectory(const wchar_t *directory);

// user32
int GetSystemMetrics(int index);
ATOM RegisterClassExA(const WNDCLASSEXA *windowClass);
HWND CreateWindowExA(DWORD extendedStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID parameter);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
BOOL IsIconic(HWND window);
BOOL IsWindowVisible(HWND window);
HWND SetFocus(HWND window);
BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG *message);
LRESULT DispatchMessageA(const MSG *message);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The answer goes to result, and the return value tells whether the send completed.
LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, PDWORD_PTR result);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageA(HWND dialog, LPMSG message);
// In this implementation it searches top-level windows only, and parent is ignored.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
UINT RegisterWindowMessageA(LPCSTR name);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t *text);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize);
int GetWindowTextLengthA(HWND window);
HMENU GetSystemMenu(HWND window, BOOL revert);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
BOOL DestroyIcon(HICON icon);
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT *paint);
BOOL DrawIcon(HDC context, int x, int y, HICON icon);
BOOL DrawIconEx(HDC context, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFreeBrush, UINT flags);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND window, RECT *rect);
LONG GetWindowLongA(HWND window, int index);
// Grows a client rectangle to the window's outer rectangle for the given styles.
BOOL AdjustWindowRectEx(RECT *rect, DWORD style, BOOL menu, DWORD extendedStyle);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT *placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT *placement);
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
HMONITOR MonitorFromRect(const RECT *rect, DWORD flags);
BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO *info);
BOOL InvalidateRect(HWND window, const RECT *rect, BOOL erase);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC context);
BOOL SetPropA(HWND window, LPCSTR name, HANDLE data);
HANDLE RemovePropA(HWND window, LPCSTR name);
// Windows 10 1607 and later; reached only through GetProcAddress.
UINT GetDpiForWindow(HWND window);
// Does the same as AdjustWindowRectEx at a given DPI rather than the system's.
BOOL AdjustWindowRectExForDpi(RECT *rect, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi);
// Windows 8 and later; reached only through GetProcAddress.
HPOWERNOTIFY RegisterSuspendResumeNotification(HANDLE recipient, DWORD flags);
BOOL UnregisterSuspendResumeNotification(HPOWERNOTIFY registration);

// advapi32
BOOL OpenProcessToken(HANDLE process, DWORD access, PHANDLE token);
BOOL LookupPrivilegeValueA(LPCSTR system, LPCSTR name, LUID *luid);
BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState,
                           DWORD bufferLength, PTOKEN_PRIVILEGES previousState,
                           LPDWORD returnLength);

// gdi32
HGDIOBJ GetStockObject(int object);
int GetDeviceCaps(HDC context, int index);
int GetObjectA(HGDIOBJ object, int bytes, LPVOID buffer);
HFONT CreateFontIndirectA(const LOGFONTA *look);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
BOOL GetTextExtentPoint32A(HDC context, LPCSTR text, int length, SIZE *size);

// The program's entry point, called by the tests.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showState);

#endif
