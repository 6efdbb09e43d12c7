// The fake's state, and forgetting it between tests.
#include "fake_state.h"

#include <unistd.h>

namespace fake {

State &state() {
    static State instance;
    return instance;
}

void Reset() {
    for (auto &open : state().openFiles)
        close(open.second.descriptor);
    state() = State();
}

} // namespace fake
