/*
 * Helpers for comparing recorded call lines. SameCalls succeeds on equal lists and otherwise fails
 * with a two-column table of expected against actual. Join concatenates sequences, and LaunchCall
 * builds the expected line for the launcher's ShellExecuteExA request.
 */
#include "call_sequence.h"

#include <shellapi.h>

#include <algorithm>
#include <sstream>

::testing::AssertionResult SameCalls(const std::vector<std::string> &actual,
                                     const std::vector<std::string> &expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // Starts at 8, the length of "expected", so the header padding width - 8 never goes negative.
    // Only expected lines set the width; longer actual lines simply run past the column.
    size_t width = 8;
    for (const std::string &line : expected)
        width = std::max(width, line.size());
    std::ostringstream table;
    table << "\n   " << std::string("expected").append(width - 8, ' ') << " | actual\n";
    // Runs to the longer list, filling missing rows with blanks, and marks rows that differ with "
    // * ". For example, expected {a, b} against actual {a} flags the second row, " * b | ".
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        std::string left = i < expected.size() ? expected[i] : "";
        std::string right = i < actual.size() ? actual[i] : "";
        table << (left == right ? "   " : " * ") << left << std::string(width - left.size(), ' ')
              << " | " << right << "\n";
    }
    return ::testing::AssertionFailure() << table.str();
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const std::vector<std::string> &part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

std::string LaunchCall(const std::string &command) {
    // cbSize comes from sizeof, so the expected line matches the struct size of the build being
    // tested. The command is embedded as is, inside quotes.
    return "ShellExecuteExA(cbSize=" + std::to_string(sizeof(SHELLEXECUTEINFOA)) +
           ", fMask=0x40, hwnd=NULL, verb=\"open\", file=\"" + command +
           "\", parameters=NULL, directory=NULL, nShow=1)";
}
