// Handle names by kind, and the handles made for the fake.
#include "fake_state.h"

namespace fake {

namespace {

// Any value outside the enum's cases falls through to "handle".
const char *KindWord(HandleKind kind) {
    switch (kind) {
    case HandleKind::Block:
        return "block";
    case HandleKind::Icon:
        return "icon";
    case HandleKind::Cursor:
        return "cursor";
    case HandleKind::Process:
        return "process";
    case HandleKind::Registration:
        return "registration";
    case HandleKind::File:
        return "file";
    case HandleKind::Menu:
        return "menu";
    case HandleKind::DeviceContext:
        return "dc";
    case HandleKind::Font:
        return "font";
    case HandleKind::Thread:
        return "thread";
    case HandleKind::Token:
        return "token";
    }
    return "handle";
}

} // namespace

std::string NumberedName(HandleKind kind) {
    // The per-kind counter is raised before use, so the first file is "file#1". Each kind counts
    // on its own, so handing out an icon does not move the file count.
    return KindWord(kind) + ("#" + std::to_string(++state().handedOut[kind]));
}

std::string OwnedName(HandleKind kind, const std::string &owner) {
    return KindWord(kind) + ("(" + owner + ")");
}

uintptr_t NewHandle(const std::string &name) {
    // Handles step by 0x10 from nextHandle, so no two handles made here share a value.
    uintptr_t handle = state().nextHandle;
    state().nextHandle += 0x10;
    state().handleNames[handle] = name;
    return handle;
}

void NameHandle(const void *handle, const std::string &name) {
    state().handleNames[reinterpret_cast<uintptr_t>(handle)] = name;
}

HANDLE SharedHandle(const std::string &name) {
    HANDLE &shared = state().sharedHandles[name];
    // The map's entry starts null, which marks an object not yet made. Later calls return the same
    // handle.
    if (!shared)
        shared = reinterpret_cast<HANDLE>(NewHandle(name));
    return shared;
}

std::string Name(const void *handle) {
    if (!handle)
        return "NULL";
    auto found = state().handleNames.find(reinterpret_cast<uintptr_t>(handle));
    // A null handle reads "NULL", and a handle never named reads as its value in hex.
    return found != state().handleNames.end() ? found->second
                                              : Format(Hex(reinterpret_cast<uintptr_t>(handle)));
}

} // namespace fake
