// bare_window: the start-up and idle baseline for somnivo.exe. It does the
// least a program with a window can do: one class, one window of the
// settings window's size, style and place, shown with the start-up show
// state, and a message loop. The figures, and those of the controls, are the
// program's own (ui/settings_layout.h), so the baseline moves with it.
//
//   bare_window [PART...]
//
// Each PART (bare_window_parts.h) adds one piece of Somnivo's work, so the
// bench can set Somnivo beside a program that does that work and no more.
// Built twice: bare_window.exe, and bare_window_styled.exe with somnivo.exe's
// manifest, which started with the common controls and the controls is the
// design's floor of start-up.
#include <windows.h>
#include <shellapi.h>

#include <string.h>

#include "bare_window_parts.h"
#include "platform/system_dlls.h"
#include "ui/settings_layout.h"

namespace {

const int BOX_READER_ID = 100;

bool createControls = false;
bool readBox = false;
const char *boxText = "";

// Looked up, not imported: a start of the bare window must not load shell32.
typedef decltype(&ShellExecuteExA) ShellExecuteFunction;
ShellExecuteFunction shellExecuteEx = nullptr;

// The settings window's control in the settings window's place, with the
// default GUI font and a text: the row's own, else `text`.
void CreateControl(HWND window, int id, const ChildControl &control, const char *text) {
    HWND child = CreateWindowExA(
        control.extendedStyle, control.className, "", control.style, control.at96.x, control.at96.y,
        control.at96.width, control.at96.height, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    SetDlgItemTextA(window, id, control.text ? control.text : text);
}

LRESULT OnCreate(HWND window) {
    if (createControls) {
        for (const ChildControl &control : SETTINGS_CONTROLS)
            CreateControl(window, control.id, control, "");
    }
    if (readBox) {
        for (const ChildControl &control : SETTINGS_CONTROLS)
            if (control.id == IDC_SUSPEND_EDIT)
                CreateControl(window, BOX_READER_ID, control, boxText);
    }
    return 0;
}

void Launch(const char *command) {
    SHELLEXECUTEINFOA request;
    memset(&request, 0, sizeof request);
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_NOCLOSEPROCESS;
    request.lpVerb = "open";
    request.lpFile = command;
    request.nShow = SW_SHOWNORMAL;
    if (shellExecuteEx && shellExecuteEx(&request) && request.hProcess)
        WaitForSingleObject(request.hProcess, INFINITE);
    if (request.hProcess)
        CloseHandle(request.hProcess);
}

LRESULT OnPowerBroadcast(HWND window, WPARAM code) {
    HWND box = GetDlgItem(window, BOX_READER_ID);
    int length = box ? GetWindowTextLengthA(box) : 0;
    if (length > 0) {
        char *command = static_cast<char *>(GlobalAlloc(GMEM_ZEROINIT, length + 1));
        if (command) {
            GetDlgItemTextA(window, BOX_READER_ID, command, length + 1);
            Launch(command);
            GlobalFree(command);
        }
    }
    return code == PBT_APMQUERYSUSPEND ? TRUE : 0;
}

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(window);
    case WM_POWERBROADCAST:
        return OnPowerBroadcast(window, wParam);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void LoadCommonControls() {
    auto initCommonControls =
        DllFunction<void(WINAPI *)()>(LoadLibraryA("comctl32.dll"), "InitCommonControls");
    if (initCommonControls)
        initCommonControls();
}

void StartLauncher(const char *command) {
    readBox = true;
    boxText = command;
    shellExecuteEx =
        DllFunction<ShellExecuteFunction>(LoadLibraryA("shell32.dll"), "ShellExecuteExA");
}

// False on a word it does not know: a baseline that quietly left out a
// part would make Somnivo look slower than the work it does.
bool AddParts(char *commandLine) {
    for (char *word = strtok(commandLine, " "); word; word = strtok(nullptr, " ")) {
        if (strcmp(word, PART_COMCTL32) == 0)
            LoadCommonControls();
        else if (strcmp(word, PART_CONTROLS) == 0)
            createControls = true;
        else if (strcmp(word, PART_BOX_READER) == 0)
            readBox = true;
        else if (strncmp(word, PART_LAUNCHER, strlen(PART_LAUNCHER)) == 0)
            StartLauncher(word + strlen(PART_LAUNCHER));
        else
            return false;
    }
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showState) {
    if (!AddParts(commandLine))
        return 2;
    WNDCLASSEXA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = BareWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = BARE_CLASS;
    if (!RegisterClassExA(&windowClass))
        return 1;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const WindowLayout &layout = SETTINGS_LAYOUT;
    HWND window = CreateWindowExA(0, BARE_CLASS, "Bare window", SETTINGS_WINDOW_STYLE,
                                  screenWidth / 2 - layout.leftOfMiddle,
                                  screenHeight / 2 - layout.aboveMiddle, layout.width,
                                  layout.height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, showState);
    UpdateWindow(window);
    MSG message;
    memset(&message, 0, sizeof message);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
