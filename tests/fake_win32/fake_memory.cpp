// The memory part of the fake: global blocks from the host's heap, filled
// with garbage unless asked for zeros.
#include "fake_state.h"

#include <stdlib.h>
#include <string.h>

namespace fake {

int LiveGlobalBlocks() {
    return static_cast<int>(state().globalBlocks.size());
}
void FailGlobalAlloc() {
    state().globalAllocFails = true;
}

} // namespace fake

using namespace fake;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    Record("GlobalAlloc", Hex(flags), bytes);
    if (state().globalAllocFails)
        return nullptr;
    // Garbage unless asked for zeros, so a missing GMEM_ZEROINIT shows.
    void *block = malloc(bytes);
    memset(block, (flags & GMEM_ZEROINIT) ? 0 : 0xA5, bytes);
    state().globalBlocks.insert(block);
    NameHandle(block, NumberedName(HandleKind::Block));
    return block;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    Record("GlobalFree", memory);
    if (!state().globalBlocks.erase(memory))
        return memory; // not ours: the platform's failure
    free(memory);
    return nullptr;
}
