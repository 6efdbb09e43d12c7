// The messages' part of the fake: delivering to a window's procedure, the
// queue and the loop that empties it, and the system's default answers.
#include "fake_state.h"

namespace fake {

// Answers 0 for a window that is unknown or destroyed. A window answered on another program's
// behalf gets that answer instead of going to its procedure, and a window with no procedure is
// handled as a built-in control.
LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *target = FindWindow(window);
    if (!target || target->destroyed)
        return 0;
    auto otherProgram = state().otherProgramsAnswers.find(window);
    if (otherProgram != state().otherProgramsAnswers.end())
        return otherProgram->second(message, wParam, lParam);
    if (target->procedure)
        return target->procedure(window, message, wParam, lParam);
    return BuiltInControl(*target, message, wParam);
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message's time and point are left zero.
    MSG posted = {window, message, wParam, lParam, 0, {0, 0}};
    state().queue.push_back(posted);
}

// Replaces any earlier action. GetMessageA runs it only when the queue is empty, so the action can
// post what the loop handles next.
void WhenIdle(std::function<void()> action) {
    state().idle = std::move(action);
}

void SetDefWindowProcResult(LRESULT result) {
    state().defWindowProcResult = result;
}

} // namespace fake

using namespace fake;

BOOL GetMessageA(LPMSG message, HWND, UINT, UINT) {
    if (state().queue.empty() && state().idle)
        state().idle();
    // With still nothing queued, answers -1, the platform's error value, rather than waiting.
    if (state().queue.empty()) {
        RecordAnswer("GetMessageA", -1);
        return -1;
    }
    *message = state().queue.front();
    state().queue.pop_front();
    RecordAnswer("GetMessageA", Message{message->message});
    // WM_QUIT is taken from the queue and answered with 0, as the platform answers it. Every other
    // message answers 1.
    return message->message == WM_QUIT ? 0 : 1;
}

BOOL TranslateMessage(const MSG *message) {
    Record("TranslateMessage", message->hwnd, Message{message->message});
    // Makes no character messages, so the queue holds only what was posted.
    return FALSE;
}

LRESULT DispatchMessageA(const MSG *message) {
    Record("DispatchMessageA", message->hwnd, Message{message->message}, Hex(message->wParam),
           Hex(message->lParam));
    return Deliver(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode) {
    Record("PostQuitMessage", exitCode);
    Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Record("DefWindowProcA", window, Message{message}, Hex(wParam), Hex(lParam));
    // What the system does with the few commands a test cares about.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        Deliver(window, WM_CLOSE);
    // The low four bits of a system command's word are masked off in both tests. SC_CLOSE sends
    // WM_CLOSE through Deliver, and SC_MINIMIZE minimizes the window. Either way the chosen result
    // is still returned.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE)
        Minimize(window);
    // Returns whatever SetDefWindowProcResult last chose, for every message.
    return state().defWindowProcResult;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_SETFONT's word parameter is the font's handle.
    Record("SendMessageA", window, Message{message},
           Literal(message == WM_SETFONT ? Format(reinterpret_cast<void *>(wParam))
                                         : Format(Hex(wParam))),
           Hex(lParam));
    // The message is delivered at once, without going through the queue.
    return Deliver(window, message, wParam, lParam);
}

UINT RegisterWindowMessageA(LPCSTR name) {
    Record("RegisterWindowMessageA", name);
    // A new name is inserted before counting, so the first name gets 0xC001 and the second 0xC002.
    // A name asked for again keeps its number.
    auto &number = state().registeredMessages[name];
    if (!number)
        number = 0xC000 + static_cast<UINT>(state().registeredMessages.size());
    return number;
}

LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, PDWORD_PTR result) {
    Record("SendMessageTimeoutA",
           Literal(window == HWND_BROADCAST ? "HWND_BROADCAST" : Format(window)), Message{message},
           Hex(wParam), Hex(lParam), Hex(flags), timeout);
    // The broadcast itself is the system's; a test sees it in the record.
    if (window == HWND_BROADCAST)
        return state().displayOffFails ? 0 : 1;
    // When not broadcast, the answer goes into result when result is given, and the call itself
    // always reports success.
    LRESULT answer = Deliver(window, message, wParam, lParam);
    if (result)
        *result = static_cast<DWORD_PTR>(answer);
    return 1;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Record("PostMessageA", window, Message{message}, Hex(wParam), Hex(lParam));
    // An unknown window queues nothing.
    if (!FindWindow(window))
        return FALSE;
    Post(window, message, wParam, lParam);
    return TRUE;
}

// No keyboard reaches the fake: every message goes on to the window.
BOOL IsDialogMessageA(HWND, LPMSG) {
    return FALSE;
}
