// The handles the fake hands out and the names they carry in the record.
// Windows are named by their class (see the windows' part); every other
// handle is named by its kind.
#ifndef SOMNIVO_FAKE_HANDLES_H
#define SOMNIVO_FAKE_HANDLES_H

#include <windows.h>

#include <string>

namespace fake {

enum class HandleKind {
    Block,
    Icon,
    Cursor,
    Process,
    Registration,
    File,
    Menu,
    DeviceContext,
    Font,
    Thread,
    Token
};

// "icon#2": the second icon handed out since the last Reset.
std::string NumberedName(HandleKind kind);
// "menu(myWindowClass)": a handle named by what it belongs to.
std::string OwnedName(HandleKind kind, const std::string &owner);

// A new handle with a name for the record.
uintptr_t NewHandle(const std::string &name);
// A name for a handle the fake did not make, such as a block of memory.
void NameHandle(const void *handle, const std::string &name);
// The one handle of a shared object, made on first use.
HANDLE SharedHandle(const std::string &name);

} // namespace fake

#endif
