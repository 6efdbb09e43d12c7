// The message boxes' part of the fake: each box is recorded and answered at
// once, OK unless a test chose another answer, so no test waits for a user.
#include "fake_state.h"

namespace fake {

const std::vector<MessageBox> &MessageBoxes() {
    return state().messageBoxes;
}

void AnswerMessageBoxes(int answer) {
    state().messageBoxAnswer = answer;
}

} // namespace fake

using namespace fake;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Record("MessageBoxA", owner, text, caption, Hex(type));
    state().messageBoxes.push_back({owner, text ? text : "", caption ? caption : "", type});
    return state().messageBoxAnswer;
}
