#include "power_arguments.h"

#include <cstring>

namespace {

struct Verb {
    const char *word;
    PowerEvents events;
};

// cycle follows what Windows sends around one sleep since Vista: the
// suspend notice, the automatic resume that comes with every wake, then the
// one that says a user is there. Windows XP asked first (the query), and a
// program that answered the query had its command run before the notice.
const Verb VERBS[] = {
    {"query", {{0}, 1}},        {"suspend", {{4}, 1}},      {"resume", {{7}, 1}},
    {"resume-auto", {{18}, 1}}, {"cycle", {{4, 18, 7}, 3}}, {"cycle-xp", {{0, 4, 18, 7}, 4}},
};

struct EventName {
    std::uint32_t code;
    const char *name;
};

const EventName EVENT_NAMES[] = {
    {0, "PBT_APMQUERYSUSPEND"},     {2, "PBT_APMQUERYSUSPENDFAILED"},
    {4, "PBT_APMSUSPEND"},          {6, "PBT_APMRESUMECRITICAL"},
    {7, "PBT_APMRESUMESUSPEND"},    {10, "PBT_APMPOWERSTATUSCHANGE"},
    {18, "PBT_APMRESUMEAUTOMATIC"}, {0x8013, "PBT_POWERSETTINGCHANGE"},
};

// Digits only: a sign, a blank or a trailing letter is more likely a typo than
// a code, and strtoul would quietly accept or wrap them.
bool ReadCode(const char *text, std::uint32_t &code) {
    if (*text == '\0')
        return false;
    std::uint64_t value = 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(*text - '0');
        if (value > UINT32_MAX)
            return false;
    }
    code = static_cast<std::uint32_t>(value);
    return true;
}

} // namespace

const char POWER_USAGE[] =
    "usage: powersim query|suspend|resume|resume-auto|cycle|cycle-xp|CODE\n"
    "Sends a power event to every running Somnivo settings window and shows each answer,\n"
    "so you can try your suspend and resume commands without putting the machine to sleep.\n"
    "\n"
    "  query        PBT_APMQUERYSUSPEND (0)\n"
    "  suspend      PBT_APMSUSPEND (4)\n"
    "  resume       PBT_APMRESUMESUSPEND (7)\n"
    "  resume-auto  PBT_APMRESUMEAUTOMATIC (18)\n"
    "  cycle        4, 18 and 7, as Windows sends them around one sleep since Vista\n"
    "  cycle-xp     0, 4, 18 and 7, as Windows XP sent them, the query first\n"
    "  CODE         any decimal code from 0 to 4294967295\n"
    "\n"
    "Words are lower case only.\n";

PowerRequest ReadPowerArguments(int argc, const char *const argv[], PowerEvents &events) {
    if (argc != 2)
        return PowerRequest::Invalid;
    const char *argument = argv[1];
    if (std::strcmp(argument, "--help") == 0)
        return PowerRequest::Help;
    for (const Verb &verb : VERBS) {
        if (std::strcmp(argument, verb.word) == 0) {
            events = verb.events;
            return PowerRequest::Send;
        }
    }
    std::uint32_t code;
    if (!ReadCode(argument, code))
        return PowerRequest::Invalid;
    events.codes[0] = code;
    events.count = 1;
    return PowerRequest::Send;
}

const char *PowerHoldNote(std::uint32_t code, unsigned long long heldTenthsOfMs) {
    // Since Vista, Windows waits about 2 s for the programs' answers to the
    // suspend notice, then sleeps anyway; the query (0) no longer comes.
    const std::uint32_t suspendNotice = 4;
    const unsigned long long windowsWait = 2 * 1000 * 10;
    if (code == suspendNotice && heldTenthsOfMs > windowsWait)
        return " (longer than the ~2 s Windows waits since Vista)";
    return "";
}

const char *PowerEventName(std::uint32_t code) {
    for (const EventName &entry : EVENT_NAMES) {
        if (entry.code == code)
            return entry.name;
    }
    return "unknown";
}
