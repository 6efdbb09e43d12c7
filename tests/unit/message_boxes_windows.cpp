/*
 * Watches this process's message boxes from a background thread that polls every 20 ms. Each
 * visible box is recorded once, when first seen, and its OK is posted once the hold time has
 * passed. The constructor starts the thread, and the destructor sets stop and joins the thread
 * before freeing the watch. Seen copies the records under the lock.
 */
#include "message_boxes.h"

#include <windows.h>

#include "process_windows.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Finds the box's MB_ICON flag by comparing its icon handle with the system's shared icons; it
// gives 0 when there is no icon control or the icon is not one of these four.
unsigned IconStyle(HWND box) {
    HWND iconControl = MessageBoxIconControl(box);
    if (!iconControl)
        return 0;
    HICON icon = reinterpret_cast<HICON>(SendMessageA(iconControl, STM_GETICON, 0, 0));
    // The system's icons are shared, so the box holds the very same handle.
    if (icon == LoadIcon(nullptr, IDI_HAND))
        return MB_ICONERROR;
    if (icon == LoadIcon(nullptr, IDI_EXCLAMATION))
        return MB_ICONWARNING;
    if (icon == LoadIcon(nullptr, IDI_ASTERISK))
        return MB_ICONINFORMATION;
    if (icon == LoadIcon(nullptr, IDI_QUESTION))
        return MB_ICONQUESTION;
    return 0;
}

std::string WindowText(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

} // namespace

struct WatchMessageBoxes::Watch {
    using Clock = std::chrono::steady_clock;

    explicit Watch(int holdMilliseconds) : hold(holdMilliseconds) {}

    const std::chrono::milliseconds hold;
    std::atomic<bool> stop{false};
    // This is mutable so the const Seen can lock it. It guards only seen, because firstSeen and
    // answered are touched by the watching thread alone.
    mutable std::mutex lock;
    std::vector<SeenMessageBox> seen;
    std::map<HWND, Clock::time_point> firstSeen;
    std::set<HWND> answered;
    std::thread thread;

    // A box stays visible until it handles the posted message, so answered makes sure OK is posted
    // to it only once and it is never recorded twice.
    void Consider(HWND window) {
        if (!IsWindowVisible(window) || answered.count(window))
            return;
        if (!firstSeen.count(window)) {
            char text[1024] = "";
            GetDlgItemTextA(window, MESSAGE_BOX_TEXT_ID, text, sizeof text);
            std::lock_guard<std::mutex> guard(lock);
            seen.push_back({text, WindowText(window), IconStyle(window)});
            firstSeen[window] = Clock::now();
        }
        if (Clock::now() - firstSeen[window] < hold)
            return;
        answered.insert(window);
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    }

    void Run() {
        while (!stop) {
            for (HWND window : TopLevelWindows(GetCurrentProcessId(), MESSAGE_BOX_CLASS))
                Consider(window);
            Sleep(20);
        }
    }
};

WatchMessageBoxes::WatchMessageBoxes(int holdMilliseconds) : watch_(new Watch(holdMilliseconds)) {
    watch_->thread = std::thread([this] { watch_->Run(); });
}

WatchMessageBoxes::~WatchMessageBoxes() {
    watch_->stop = true;
    watch_->thread.join();
    delete watch_;
}

std::vector<SeenMessageBox> WatchMessageBoxes::Seen() const {
    std::lock_guard<std::mutex> guard(watch_->lock);
    return watch_->seen;
}
