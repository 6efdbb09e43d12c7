// How the fake writes a call into the record: the function's name and its
// arguments, each shown by what it is, so every line reads the same way.
//   Record("ShowWindow", window, showCommand) -> ShowWindow(myWindowClass, 1)
#ifndef SOMNIVO_FAKE_RECORD_H
#define SOMNIVO_FAKE_RECORD_H

#include <windows.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace fake {

// A number the platform reads as bits (styles, flags, masks) or as an opaque
// value: 0x50000080.
struct Hex {
    explicit Hex(uintptr_t bits) : value(bits) {}
    uintptr_t value;
};
// A window message: its name when the record knows it, else its number in hex.
struct Message {
    UINT value;
};
// A resource named by number or by text: 104, or "name".
struct Resource {
    LPCSTR name;
};
// Text already worded for the record, shown as it is: INFINITE, zero-filled.
struct Literal {
    explicit Literal(std::string words) : text(std::move(words)) {}
    std::string text;
};
// A pointer shown only by whether it was given: its role, or NULL.
struct Presence {
    bool given;
    const char *role;
};
// A pointer the line leaves out unless it was given, then shows by its role.
struct OnlyIfGiven {
    bool given;
    const char *role;
};

struct ConstantName {
    long long value;
    const char *name;
};
// A value the platform names: its name from the list, else its number.
Literal Named(long long value, std::initializer_list<ConstantName> names);

// Numbers in decimal, handles and memory by name, text quoted (NULL when
// absent).
template <typename Number, std::enable_if_t<std::is_integral_v<Number>, int> = 0>
std::string Format(Number number) {
    return std::to_string(number);
}
std::string Format(const void *handle);
std::string Format(const char *text);
std::string Format(Hex number);
std::string Format(Message message);
std::string Format(Resource resource);
std::string Format(const Literal &literal);
std::string Format(Presence pointer);
// A rectangle by its edges: (left, top, right, bottom).
std::string Format(const RECT &rect);

// A member of a record passed by address: name=value.
template <typename Value> Literal Field(const char *name, const Value &value) {
    return Literal(std::string(name) + "=" + Format(value));
}

template <typename Argument> void Show(std::vector<std::string> &shown, const Argument &argument) {
    shown.push_back(Format(argument));
}
inline void Show(std::vector<std::string> &shown, const OnlyIfGiven &pointer) {
    if (pointer.given)
        shown.push_back(pointer.role);
}

// Function(argument, argument, ...)
std::string CallLine(const char *function, const std::vector<std::string> &arguments);
void AddToRecord(const std::string &line);

// One line: Function(argument, argument, ...).
template <typename... Arguments> void Record(const char *function, const Arguments &...arguments) {
    std::vector<std::string> shown;
    (Show(shown, arguments), ...);
    AddToRecord(CallLine(function, shown));
}

// One line for a call the record tells by what it returned: Function() -> answer.
template <typename Answer> void RecordAnswer(const char *function, const Answer &answer) {
    AddToRecord(CallLine(function, {}) + " -> " + Format(answer));
}

} // namespace fake

#endif
