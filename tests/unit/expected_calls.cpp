/*
 * Builds what the unit tests compare the fake's call record against. `SideBySide` compares two
 * call lists and, on a mismatch, renders them as a two-column table; both `NextCallsAre` overloads
 * feed it the calls taken from the fake, the second after filtering them through a selection. The
 * remaining functions build single record lines or message boxes in the exact text form the fake
 * records, so tests can compare strings directly.
 */
#include "expected_calls.h"

#include <shellapi.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace {

::testing::AssertionResult SideBySide(const Calls &actual, const Calls &expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // Starts at 8, the length of "expected", so the left column is never narrower than its
    // heading; widening it to the longest expected line keeps `width - left.size()` from
    // underflowing.
    size_t width = 8;
    for (const std::string &line : expected)
        width = std::max(width, line.size());
    std::ostringstream table;
    table << "\n   " << std::string("expected").append(width - 8, ' ') << " | actual\n";
    // Runs to the longer list, padding the shorter side with empty cells; rows that differ are
    // marked with " * ", so with expected {a, b} and actual {a} only the second row is marked.
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        std::string left = i < expected.size() ? expected[i] : "";
        std::string right = i < actual.size() ? actual[i] : "";
        table << (left == right ? "   " : " * ") << left << std::string(width - left.size(), ' ')
              << " | " << right << "\n";
    }
    return ::testing::AssertionFailure() << table.str();
}

} // namespace

::testing::AssertionResult NextCallsAre(const Calls &functions, const Calls &expected) {
    return SideBySide(fake::TakeCalls(functions), expected);
}

::testing::AssertionResult NextCallsAre(const Calls &functions, const CallSelection &select,
                                        const Calls &expected) {
    // The selection runs after the take, so calls it drops are still consumed and the next check
    // does not see them.
    return SideBySide(select(fake::TakeCalls(functions)), expected);
}

Calls Join(std::initializer_list<Calls> parts) {
    Calls joined;
    for (const Calls &part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

std::string LoadByFlagCall(const std::string &dll) {
    return "LoadLibraryExA(\"" + dll + "\", NULL, LOAD_LIBRARY_SEARCH_SYSTEM32)";
}

std::string LoadByPathCall(const std::string &dll) {
    return "LoadLibraryExA(\"C:\\WINDOWS\\system32\\" + dll +
           "\", NULL, LOAD_WITH_ALTERED_SEARCH_PATH)";
}

std::string LaunchCall(const std::string &command) {
    return "ShellExecuteExA(cbSize=" + std::to_string(sizeof(SHELLEXECUTEINFOA)) +
           ", fMask=0x40, hwnd=NULL, verb=\"open\", file=\"" + command +
           "\", parameters=NULL, directory=NULL, nShow=1)";
}

std::string TemporaryFileName() {
    // The process id keeps each test process's temporary file apart; pid 1234 gives
    // "suspend.ini.1234.tmp".
    return "suspend.ini." + std::to_string(getpid()) + ".tmp";
}

std::string SaveCall() {
    return "MoveFileExA(\"" + TemporaryFileName() + "\", \"suspend.ini\", 0x9)";
}

std::string RemoveIconCall() {
    return "Shell_NotifyIconA(NIM_DELETE, cbSize=" + std::to_string(NOTIFYICONDATAA_V1_SIZE) +
           ", hWnd=myWindowClass, uID=1, uFlags=0, callback=0x0, hIcon=NULL, tip=\"\")";
}

fake::MessageBox ControlFailureBox(HWND window, const std::string &text) {
    return {window, text, "Serious Braindamage", 0x10};
}

fake::MessageBox StartupFailureBox(const std::string &text) {
    return {nullptr, text, "Error!", 0x30};
}
