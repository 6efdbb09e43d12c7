// powersim's command line: which WM_POWERBROADCAST codes to send, and their names.
// Free of Win32 so the host build can test it.
#ifndef SOMNIVO_POWERSIM_POWER_ARGUMENTS_H
#define SOMNIVO_POWERSIM_POWER_ARGUMENTS_H

#include <cstddef>
#include <cstdint>

// cycle-xp is the longest list a command line can ask for.
constexpr std::size_t MAX_POWER_EVENTS = 4;

struct PowerEvents {
    std::uint32_t codes[MAX_POWER_EVENTS];
    std::size_t count;
};

enum class PowerRequest { Send, Help, Invalid };

// argv[0] is the program; on send, events holds the codes in the order to send them.
PowerRequest ReadPowerArguments(int argc, const char *const argv[], PowerEvents &events);

// The platform's name for a power event code, or "unknown".
const char *PowerEventName(std::uint32_t code);

// What to add to the line of an answer held for `heldTenthsOfMs`: a word
// on Windows' own limit when the suspend notice was held past it, else "".
const char *PowerHoldNote(std::uint32_t code, unsigned long long heldTenthsOfMs);

extern const char POWER_USAGE[];

#endif
