// bare_window: the start-up and idle baseline for somnivo.exe. It does the
// least a program with a window can do: one class, one window of the
// settings window's size, style and place, shown with the start-up show
// state, and a message loop.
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

namespace {

const int BOX_READER_ID = 100;
const int FIRST_CONTROL_ID = 101;

bool createControls = false;
bool readBox = false;
const char *boxText = "";

// Looked up, not imported: a start of the bare window must not load shell32.
typedef decltype(&ShellExecuteExA) ShellExecuteFunction;
ShellExecuteFunction shellExecuteEx = nullptr;

struct Control {
    const char *className;
    DWORD extendedStyle;
    DWORD style;
    int y;
    const char *text;
};

const DWORD EDIT_STYLE = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
const DWORD LABEL_STYLE = WS_CHILD | WS_VISIBLE;
const DWORD CHECK_STYLE = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;

const Control CONTROLS[] = {
    {"EDIT", WS_EX_CLIENTEDGE, EDIT_STYLE, 25, ""},
    {"EDIT", WS_EX_CLIENTEDGE, EDIT_STYLE, 65, ""},
    {"STATIC", 0, LABEL_STYLE, 10, "A label about as long as the first one:"},
    {"STATIC", 0, LABEL_STYLE, 47, "A label about as long as the second one:"},
    {"BUTTON", 0, CHECK_STYLE, 95, "A check box with a text of its length"},
};

void CreateControl(HWND window, int id, const Control &control, const char *text) {
    HWND child = CreateWindowExA(
        control.extendedStyle, control.className, "", control.style, 10, control.y, 270, 20, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    SetDlgItemTextA(window, id, text);
}

LRESULT OnCreate(HWND window) {
    if (createControls) {
        for (int index = 0; index < 5; ++index)
            CreateControl(window, FIRST_CONTROL_ID + index, CONTROLS[index], CONTROLS[index].text);
    }
    if (readBox)
        CreateControl(window, BOX_READER_ID, CONTROLS[0], boxText);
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

// Through the generic function type, which converts to any other without
// a warning.
template <typename Function> Function Lookup(HMODULE module, const char *name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(module ? GetProcAddress(module, name) : nullptr));
}

void LoadCommonControls() {
    auto initCommonControls =
        Lookup<void(WINAPI *)()>(LoadLibraryA("comctl32.dll"), "InitCommonControls");
    if (initCommonControls)
        initCommonControls();
}

void StartLauncher(const char *command) {
    readBox = true;
    boxText = command;
    shellExecuteEx = Lookup<ShellExecuteFunction>(LoadLibraryA("shell32.dll"), "ShellExecuteExA");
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
    HWND window =
        CreateWindowExA(0, BARE_CLASS, "Bare window", WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX,
                        screenWidth / 2 - 150, screenHeight / 2 - 60, 300, 150, nullptr, nullptr,
                        instance, nullptr);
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
