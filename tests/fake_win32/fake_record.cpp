// The record of calls: how each argument is shown, and the lines the tests
// read back.
#include "fake_state.h"

#include <stdio.h>

namespace fake {

// Searches the names in order and the first match wins; no match gives the decimal digits, so
// Named(5000, {{INFINITE, "INFINITE"}}) shows as 5000.
Literal Named(long long value, std::initializer_list<ConstantName> names) {
    for (const ConstantName &constant : names)
        if (constant.value == value)
            return Literal(constant.name);
    return Literal(std::to_string(value));
}

std::string Format(const void *handle) {
    return Name(handle);
}

// NULL is left unquoted so an absent pointer reads differently from a text that says "NULL", which
// comes out quoted.
std::string Format(const char *text) {
    if (!text)
        return "NULL";
    return "\"" + std::string(text) + "\"";
}

std::string Format(Hex number) {
    char text[32];
    // Goes through unsigned long for the %lx conversion; Hex(0x200) prints as 0x200.
    snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(number.value));
    return text;
}

std::string Format(Message message) {
    static const std::map<UINT, std::string> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"},
        {WM_ENDSESSION, "WM_ENDSESSION"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_POWERBROADCAST, "WM_POWERBROADCAST"},
        {WM_DPICHANGED, "WM_DPICHANGED"},
        {BM_SETCHECK, "BM_SETCHECK"},
        {WM_APP, "WM_APP"},
    };
    auto found = names.find(message.value);
    // A message missing from the table, such as WM_APP + 1, falls back to its number in hex.
    return found != names.end() ? found->second : Format(Hex(message.value));
}

std::string Format(Resource resource) {
    // An integer resource is a small number cast to a pointer, not a string, so it is printed as
    // that number and never read as text: 104 shows bare, a named one quoted.
    if (IS_INTRESOURCE(resource.name))
        return std::to_string(reinterpret_cast<uintptr_t>(resource.name));
    return Format(resource.name);
}

std::string Format(const Literal &literal) {
    return literal.text;
}

std::string Format(Presence pointer) {
    return pointer.given ? pointer.role : "NULL";
}

std::string Format(const RECT &rect) {
    // Each edge goes through the integral Format template, so all four print in decimal.
    return "(" + Format(rect.left) + ", " + Format(rect.top) + ", " + Format(rect.right) + ", " +
           Format(rect.bottom) + ")";
}

std::string CallLine(const char *function, const std::vector<std::string> &arguments) {
    std::string line = std::string(function) + "(";
    // The separator goes before every argument but the first; with no arguments the line is just
    // Function().
    for (size_t i = 0; i < arguments.size(); ++i)
        line += (i ? ", " : "") + arguments[i];
    return line + ")";
}

void AddToRecord(const std::string &line) {
    state().calls.push_back(line);
}

const std::vector<std::string> &Calls() {
    return state().calls;
}

namespace {

// Matching the name together with its "(" keeps a name that only begins another, such as Sleep
// against SleepEx, from matching. Lines keep their recorded order, and a function named twice in
// the list adds each of its lines twice.
std::vector<std::string> CallsFrom(size_t first, const std::vector<std::string> &functions) {
    std::vector<std::string> selected;
    for (size_t i = first; i < state().calls.size(); ++i) {
        const std::string &line = state().calls[i];
        for (const std::string &function : functions)
            if (line.compare(0, function.size() + 1, function + "(") == 0)
                selected.push_back(line);
    }
    return selected;
}

} // namespace

std::vector<std::string> CallsTo(const std::vector<std::string> &functions) {
    return CallsFrom(0, functions);
}

std::vector<std::string> TakeCalls(const std::vector<std::string> &functions) {
    std::vector<std::string> taken =
        functions.empty() ? std::vector<std::string>(state().calls.begin() + state().firstUntaken,
                                                     state().calls.end())
                          : CallsFrom(state().firstUntaken, functions);
    // The mark moves to the end even when a filter left lines out, so lines skipped by this take
    // are never returned by a later one.
    state().firstUntaken = state().calls.size();
    return taken;
}

} // namespace fake
