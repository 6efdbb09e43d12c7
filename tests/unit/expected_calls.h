// The words the unit tests use for the program's calls on the fake: the one
// check of what the program called since the last check, the record lines and
// named sequences that more than one suite expects, and message boxes
// compared whole.
#ifndef SOMNIVO_TESTS_EXPECTED_CALLS_H
#define SOMNIVO_TESTS_EXPECTED_CALLS_H

#include "fake_win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;
// What a check keeps of the named functions' calls: some of them, or each
// in a form of its own.
using CallSelection = std::function<Calls(const Calls &)>;

// Takes the calls recorded since the last take (of the named functions only,
// or all when none are named, and of those what `select` keeps), compares
// them with the expected sequence and, on a mismatch, prints both side by
// side, marking where they part. The next check starts after them.
::testing::AssertionResult NextCallsAre(const Calls &functions, const Calls &expected);
::testing::AssertionResult NextCallsAre(const Calls &functions, const CallSelection &select,
                                        const Calls &expected);

// No function named: a check of every call.
inline const Calls EVERY_FUNCTION = {};

// Named sequences one after the other.
Calls Join(std::initializer_list<Calls> parts);

inline const Calls NOTHING = {};

// The launcher's request to open `command`.
std::string LaunchCall(const std::string &command);

// The system DLLs. Whether Windows can hold a load to System32 tells how a
// DLL is asked for: with the flag, or by its full path.
inline const std::string KERNEL32_MODULE = "GetModuleHandleA(\"kernel32.dll\")";
inline const std::string FIND_SYSTEM32_SEARCH = "GetProcAddress(kernel32, \"AddDllDirectory\")";
std::string LoadByFlagCall(const std::string &dll);
std::string LoadByPathCall(const std::string &dll);
// Every later load by name held to System32, asked for where it is there, and
// made unless the version is Vista's.
inline const std::string FIND_NARROWING = "GetProcAddress(kernel32, \"SetDefaultDllDirectories\")";
inline const std::string ASK_VERSION =
    "GetVersionExA(dwOSVersionInfoSize=" + std::to_string(sizeof(OSVERSIONINFOA)) + ")";
inline const std::string NARROW = "SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)";

// Saving: the new file is written under a temporary name of the process's
// own, beside suspend.ini, then moved over it.
std::string TemporaryFileName();
std::string SaveCall();

// The notification-area icon's removal, in the record's first form (88 bytes
// on the 32-bit platform).
std::string RemoveIconCall();
// The hide timer ends the hiding to the tray.
inline const Calls HIDE = {"KillTimer(myWindowClass, 1234)", "ShowWindow(myWindowClass, 0)"};
// A double click on the icon.
inline const Calls BRING_BACK = {RemoveIconCall(), "ShowWindow(myWindowClass, 5)",
                                 "ShowWindow(myWindowClass, 9)", "SetFocus(myWindowClass)"};

// Message boxes, compared whole: owner, text, caption and style.
namespace fake {
inline bool operator==(const MessageBox &one, const MessageBox &other) {
    return one.owner == other.owner && one.text == other.text && one.caption == other.caption &&
           one.style == other.style;
}
inline std::ostream &operator<<(std::ostream &out, const MessageBox &box) {
    return out << "{owner " << Name(box.owner) << ", \"" << box.text << "\", \"" << box.caption
               << "\", 0x" << std::hex << box.style << std::dec << "}";
}
} // namespace fake
using MessageBoxList = std::vector<fake::MessageBox>;

// A child control that could not be made, reported by the window being made.
fake::MessageBox ControlFailureBox(HWND window, const std::string &text);
// A start-up that cannot go on: no owner.
fake::MessageBox StartupFailureBox(const std::string &text);

#endif
