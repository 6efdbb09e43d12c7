/*
 * Shared helpers for the end-to-end tests, which drive the built programs from outside. Each test
 * gets a ScratchDirectory under the temp folder, named after the test and this process id; it
 * writes ini files and batch files there, reads logs and marker files back, and is removed at the
 * end. SomnivoProcess starts Somnivo in that directory, waits until its settings window takes
 * messages, then sends it messages with timeouts. Other helpers read window text, placement,
 * message boxes and tray icons across the process boundary by polling with WaitUntil. DesktopShare
 * hands out named-mutex slots of the shared desktop, and RunAndRead captures a console program's
 * output.
 */
#include "somnivo_driver.h"

#include "display_scale.h"

#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <string.h>

namespace e2e {

namespace {

// Longer than any case that holds a slice of the desktop takes.
const DWORD WHOLE_DESKTOP_WAIT_MS = 240000;
// A Whole share holds all four slots and any other share holds one, so at most four single-slot
// cases run at once, and none beside a Whole one.
const int DESKTOP_SLOTS = 4;

// Parameterised cases are named like Files/FilledFromFile.X/0. The slashes are replaced because
// the name becomes part of a directory name; outside a test the name is "none".
std::string TestName() {
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// Deletes depth first. Failures are ignored: a file still held open stays, and then the final
// RemoveDirectoryA fails and leaves the directory in place.
void RemoveTree(const std::string &path) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string full = path + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

} // namespace

// Polls every 20 ms. The last check after the deadline lets a condition that turns true during the
// final sleep still count; with 1000 ms that is about 50 polls.
bool WaitUntil(const std::function<bool()> &condition, DWORD timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (!condition()) {
        if (NowMs() > deadline)
            return condition();
        Sleep(20);
    }
    return true;
}

// Steady clock, so changes to the wall clock do not move it; only differences between two readings
// mean anything.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string SomnivoExe() {
    return RunnablePath(SOMNIVO_EXE_BUILT_PATH);
}

std::string PowersimExe() {
    return RunnablePath(POWERSIM_EXE_BUILT_PATH);
}

std::string PlantedPowrprofDll() {
    return RunnablePath(PLANTED_POWRPROF_BUILT_PATH);
}

std::string SomnivoSleepExe() {
    return RunnablePath(SOMNIVO_SLEEP_EXE_BUILT_PATH);
}

std::string StandInPowrprofDll() {
    return RunnablePath(STAND_IN_POWRPROF_BUILT_PATH);
}

// Builds a path such as
// <temp>somnivo-e2e\SettingsWindow.IsCentredWithItsControlsInPlace<suffix>.<pid>. GetTempPathA's
// result ends in a backslash, so plain concatenation works.
ScratchDirectory::ScratchDirectory(const std::string &suffix) {
    char temporary[MAX_PATH] = "";
    GetTempPathA(sizeof temporary, temporary);
    std::string root = std::string(temporary) + "somnivo-e2e";
    CreateDirectoryA(root.c_str(), nullptr);
    // The process id keeps apart two runs of one case.
    path_ = root + "\\" + TestName() + suffix + "." + std::to_string(GetCurrentProcessId());
    // Clears anything left by an earlier run that had the same name and process id, so each case
    // starts empty.
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchDirectory::~ScratchDirectory() {
    // A resume command started without waiting may still be ending, with the
    // directory as its working directory, which keeps the directory in place.
    WaitUntil(
        [this] {
            // Retried inside WaitUntil until the directory is gone or 5 s pass; after that it is
            // left behind without a failure.
            RemoveTree(path_);
            return GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES;
        },
        5000);
}

std::string ScratchDirectory::PathOf(const std::string &name) const {
    return path_ + "\\" + name;
}

// CREATE_ALWAYS truncates an existing file, and the bytes go out untranslated, so callers spell
// out CRLF themselves. A failed ASSERT here only leaves this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void ScratchDirectory::WriteFile(const std::string &name, const std::string &bytes) const {
    HANDLE file = CreateFileA(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create " << PathOf(name);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size()) << "cannot write " << PathOf(name);
}

// nullopt only when the file cannot be opened, while an empty file gives an empty string. Read and
// write sharing lets it read a log that another process still has open for appending.
std::optional<std::string> ScratchDirectory::ReadFile(const std::string &name) const {
    HANDLE file =
        CreateFileA(PathOf(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // A successful read of zero bytes means end of file, which ends the loop.
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool ScratchDirectory::Exists(const std::string &name) const {
    return GetFileAttributesA(PathOf(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ScratchDirectory::MakeDirectory(const std::string &name) const {
    ASSERT_TRUE(CreateDirectoryA(PathOf(name).c_str(), nullptr)) << PathOf(name);
}

// Sorted, so a comparison does not depend on the file system's listing order. It is empty when the
// directory cannot be searched.
std::vector<std::string> ScratchDirectory::Entries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(PathOf("*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = entry.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ScratchDirectory::WriteBatch(const std::string &name,
                                         const std::vector<std::string> &lines) const {
    // "@echo off" keeps cmd from echoing each command into any output it writes.
    std::string content = "@echo off\r\n";
    for (const std::string &line : lines)
        content += line + "\r\n";
    WriteFile(name, content);
    return PathOf(name);
}

// Returns the batch file's full path, ready to go into suspend.ini. Each run appends one "ran"
// line to the marker, after an optional delay.
std::string ScratchDirectory::WriteMarkingBatch(const std::string &name, const std::string &marker,
                                                int delaySeconds) const {
    std::vector<std::string> lines;
    // ping waits a second between its echoes: the one delay every cmd has.
    if (delaySeconds > 0)
        lines.push_back("ping -n " + std::to_string(delaySeconds + 1) + " 127.0.0.1 > nul");
    // ">>" appends, so the marker holds one line per run instead of only the last.
    lines.push_back("echo ran>> \"" + PathOf(marker) + "\"");
    return WriteBatch(name, lines);
}

// Counts each occurrence of "ran", not lines; a missing marker means the batch never ran, so the
// count is 0.
int ScratchDirectory::MarkCount(const std::string &marker) const {
    std::optional<std::string> marks = ReadFile(marker);
    if (!marks)
        return 0;
    int count = 0;
    for (size_t at = marks->find("ran"); at != std::string::npos; at = marks->find("ran", at + 1))
        ++count;
    return count;
}

std::ostream &operator<<(std::ostream &out, const Placement &placement) {
    return out << "(" << placement.x << ", " << placement.y << ") " << placement.width << "x"
               << placement.height;
}

// Gives the rectangle's left and top as offsets back from the screen centre. With a
// 1920-pixel-wide screen and AtScreenDpi(200) giving 200, x is 960 - 200 = 760.
Placement FromScreenMiddle(int left, int up, int width, int height) {
    return {GetSystemMetrics(SM_CXSCREEN) / 2 - AtScreenDpi(left),
            GetSystemMetrics(SM_CYSCREEN) / 2 - AtScreenDpi(up), AtScreenDpi(width),
            AtScreenDpi(height)};
}

// The outer rectangle, frame included, in screen coordinates.
Placement ScreenPlacement(HWND window) {
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Placement PlacementInParent(HWND child) {
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(child, &rect);
    // Treats the RECT as two POINTs and maps both from screen coordinates to the parent's client
    // area.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::string ClassName(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool HasClass(HWND window, const char *className) {
    return lstrcmpiA(ClassName(window).c_str(), className) == 0;
}

// Timed sends keep a hung window from blocking the test. A null window, or no answer to the length
// request, gives the text "<no answer>" instead of a failure.
std::string TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!window ||
        !SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, PATIENCE_MS, &length))
        return "<no answer>";
    // One extra byte for the terminator that WM_GETTEXT writes.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                        SMTO_NORMAL, PATIENCE_MS, &copied);
    // Cuts to the count actually copied, which drops the terminator and covers text that shrank
    // between the two sends.
    text.resize(copied);
    return text;
}

void SetTextOf(HWND window, const std::string &text) {
    DWORD_PTR result = 0;
    // WM_SETTEXT answers TRUE once the text is taken, so both the send and its answer must
    // succeed.
    EXPECT_TRUE(SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                    SMTO_NORMAL, PATIENCE_MS, &result) &&
                result)
        << "the window took no text";
}

// Hidden message-box windows are skipped. The icon is read only when its control is shown, so a
// box without an icon reports null.
std::vector<MessageBoxView> MessageBoxesOf(DWORD processId) {
    std::vector<MessageBoxView> boxes;
    for (HWND window : TopLevelWindows(processId, MESSAGE_BOX_CLASS)) {
        if (!IsWindowVisible(window))
            continue;
        char caption[256] = "";
        GetWindowTextA(window, caption, sizeof caption);
        HWND icon = MessageBoxIconControl(window);
        HICON shown = icon && IsWindowVisible(icon)
                          ? reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0))
                          : nullptr;
        boxes.push_back({window, caption, TextOf(GetDlgItem(window, MESSAGE_BOX_TEXT_ID)),
                         GetWindow(window, GW_OWNER), shown});
    }
    return boxes;
}

// Returns the last poll's boxes, which is empty if none appeared before the timeout.
std::vector<MessageBoxView> WaitForMessageBoxes(DWORD processId, DWORD timeoutMs) {
    std::vector<MessageBoxView> boxes;
    WaitUntil(
        [&] {
            boxes = MessageBoxesOf(processId);
            return !boxes.empty();
        },
        timeoutMs);
    return boxes;
}

// Posted, not sent, so the box closes on its own thread and the test does not wait for it.
void Dismiss(const MessageBoxView &box) {
    PostMessageA(box.window, WM_COMMAND, IDOK, 0);
}

void ExpectSaveErrorBox(const MessageBoxView &box) {
    EXPECT_EQ(box.text, "Error opening suspend.ini for writting.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_TRUE(box.icon);
    // The icon handle is compared with the stock hand icon only outside Wine; under Wine the test
    // only checks that an icon is shown.
    if (!UnderWine()) {
        EXPECT_EQ(box.icon, LoadIcon(nullptr, IDI_HAND));
    }
}

namespace {

// Fills only cbSize, hWnd and uID, with no flags, so a NIM_MODIFY request built from it changes
// nothing about the icon.
NOTIFYICONDATAA IconRequest(HWND window, UINT id) {
    NOTIFYICONDATAA icon;
    memset(&icon, 0, sizeof icon);
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = window;
    icon.uID = id;
    return icon;
}

} // namespace

// NIM_MODIFY fails for an icon that was never added, so success shows an icon with this window and
// id exists.
bool TrayIconExists(HWND window, UINT id) {
    NOTIFYICONDATAA icon = IconRequest(window, id);
    return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;
}

bool DeleteTrayIcon(HWND window, UINT id) {
    NOTIFYICONDATAA icon = IconRequest(window, id);
    return Shell_NotifyIconA(NIM_DELETE, &icon) != FALSE;
}

// Named mutexes are shared by every test process on the machine. Whole waits for all four
// together; any other kind takes the first slot that is free.
DesktopShare::DesktopShare(Kind kind) {
    for (int slot = 0; slot < DESKTOP_SLOTS; ++slot) {
        std::string name = "somnivo-e2e-desktop-" + std::to_string(slot);
        slots_.push_back(CreateMutexA(nullptr, FALSE, name.c_str()));
    }
    // An abandoned mutex is had all the same: its case has ended.
    DWORD got =
        WaitForMultipleObjects(DESKTOP_SLOTS, slots_.data(), kind == Whole, WHOLE_DESKTOP_WAIT_MS);
    // On timeout or failure held_ stays empty, so the destructor releases nothing, and the case
    // runs without its share.
    if (got == WAIT_TIMEOUT || got == WAIT_FAILED)
        return;
    if (kind == Whole) {
        held_ = slots_;
        return;
    }
    // Abandoned results are counted from WAIT_ABANDONED_0; WAIT_ABANDONED_0 + 2 means slot 2.
    DWORD index = got >= WAIT_ABANDONED_0 ? got - WAIT_ABANDONED_0 : got - WAIT_OBJECT_0;
    held_.push_back(slots_[index]);
}

// Releases only the slots this share holds, but closes the handles of all four.
DesktopShare::~DesktopShare() {
    for (HANDLE slot : held_)
        ReleaseMutex(slot);
    for (HANDLE slot : slots_)
        CloseHandle(slot);
}

void SomnivoProcess::Start(const ScratchDirectory &directory, const std::string &arguments,
                           int showState, const std::string &exe) {
    ASSERT_TRUE(process_.Start(exe, arguments, directory.Path(), showState))
        << "cannot start " << exe << ": error " << GetLastError();

    // The result is not checked; the window search below is what decides whether the start counts.
    WaitForInputIdle(process_.Handle(), PATIENCE_MS);
    ASSERT_TRUE(WaitUntil([this] {
        // Exactly one top-level window of this class and title must exist; none, or two, keeps the
        // wait going.
        std::vector<HWND> windows = TopLevelWindows(process_.Id(), "myWindowClass", "Somnivo");
        window_ = windows.size() == 1 ? windows.front() : nullptr;
        return window_ != nullptr;
    })) << "no single settings window of process "
        << process_.Id();
    // The window is listed from the moment it exists, before its controls
    // are made; it answers WM_NULL only once its thread takes messages again,
    // past the window's creation.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, PATIENCE_MS, &ignored))
        << "the settings window of process " << process_.Id() << " takes no messages";
}

// A timeout or failed send adds a non-fatal failure and returns 0, so a caller comparing with 0
// still has the failure reported.
LRESULT SomnivoProcess::Send(UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs) const {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window_, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer))
        ADD_FAILURE() << "no answer to message 0x" << std::hex << message << std::dec << " within "
                      << timeoutMs << " ms";
    return static_cast<LRESULT>(answer);
}

// The message's lParam points at the rectangle, which Wine does not carry
// from one process to another: it goes at one address committed in both.
LRESULT SomnivoProcess::SendDpiChanged(int dpi, const RECT &suggested) const {
    const SIZE_T size = sizeof suggested;
    // Tries sixteen addresses, 16 MiB apart, from 0x30000000 up, until one is free in both this
    // process and Somnivo.
    for (uintptr_t address = 0x30000000; address < 0x40000000; address += 0x01000000) {
        void *here = VirtualAlloc(reinterpret_cast<void *>(address), size, MEM_RESERVE | MEM_COMMIT,
                                  PAGE_READWRITE);
        if (!here)
            continue;
        void *there =
            VirtualAllocEx(process_.Handle(), here, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        SIZE_T written = 0;
        const bool shared =
            there == here &&
            WriteProcessMemory(process_.Handle(), there, &suggested, size, &written) &&
            written == size;
        LRESULT answer = 0;
        if (shared) {
            *static_cast<RECT *>(here) = suggested;
            answer = Send(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(here));
        }
        // The send is synchronous, so both blocks can be freed once it returns.
        if (there)
            VirtualFreeEx(process_.Handle(), there, 0, MEM_RELEASE);
        VirtualFree(here, 0, MEM_RELEASE);
        if (shared)
            return answer;
    }
    // Returns -1 when every candidate address failed.
    ADD_FAILURE() << "no address free in both processes for the suggested rectangle";
    return -1;
}

// Posted, so the window handles WM_CLOSE on its own thread; the result is the exit code from
// WaitForExit.
DWORD SomnivoProcess::Close() const {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    return WaitForExit();
}

// Runs a console program with its output and errors in one pipe and returns its exit code with
// that text. STILL_ACTIVE stands in for the code when there is no pipe, the start fails, or the
// program outlives the wait.
ProgramRun RunAndRead(const std::string &program, const std::string &arguments) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return {STILL_ACTIVE, "<no pipe>"};
    // Keeps the read end out of the child, since only the write end must be inherited.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    std::string commandLine = "\"" + program + "\" " + arguments;
    PROCESS_INFORMATION started;
    BOOL running = CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                                  CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
    // Our copy of the write end would keep the pipe open after the program ends.
    CloseHandle(writeEnd);
    if (!running) {
        CloseHandle(readEnd);
        return {STILL_ACTIVE, "<cannot start " + program + ">"};
    }

    ProgramRun run = {STILL_ACTIVE, ""};
    char buffer[4096];
    DWORD read = 0;
    // Reading until end of file before waiting means a child that fills the pipe buffer cannot
    // block forever. The read ends once every copy of the write end is closed.
    while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
        run.output.append(buffer, read);
    CloseHandle(readEnd);
    // If the program still runs after PATIENCE_MS, GetExitCodeProcess reports STILL_ACTIVE.
    WaitForSingleObject(started.hProcess, PATIENCE_MS);
    GetExitCodeProcess(started.hProcess, &run.exitCode);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return run;
}

} // namespace e2e
