/*
 * Tests how powersim's arguments are read. Named words and decimal codes become the codes to send,
 * in order, and anything else is invalid. --help asks for the usage. The tests also check the
 * names given to the platform's event codes, and the note added when a suspend notice was held
 * past about two seconds.
 */
#include "power_arguments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Puts a program name in front, so the list reads like argv with the words under test from index
// 1.
PowerRequest Read(std::vector<const char *> arguments, PowerEvents &events) {
    arguments.insert(arguments.begin(), "powersim");
    return ReadPowerArguments(static_cast<int>(arguments.size()), arguments.data(), events);
}

TEST(PowerArguments, SendsTheCodesAskedForInOrder) {
    struct Case {
        const char *argument;
        std::vector<std::uint32_t> codes;
    };
    // Words expand to fixed sequences: cycle sends suspend, automatic resume, then resume (4, 18,
    // 7), and cycle-xp puts the query (0) first. Decimal codes pass through as they are, with
    // leading zeros allowed, up to 4294967295.
    const Case cases[] = {
        {"query", {0}},
        {"suspend", {4}},
        {"resume", {7}},
        {"resume-auto", {18}},
        {"cycle", {4, 18, 7}},
        {"cycle-xp", {0, 4, 18, 7}},
        {"0", {0}},
        {"4", {4}},
        {"32787", {32787}},
        {"007", {7}},
        {"4294967295", {4294967295u}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.argument);
        PowerEvents events = {};
        ASSERT_EQ(Read({test.argument}, events), PowerRequest::Send);
        EXPECT_EQ(std::vector<std::uint32_t>(events.codes, events.codes + events.count),
                  test.codes);
    }
}

TEST(PowerArguments, RejectsWhatIsNeitherAWordNorACode) {
    // Exactly one argument is accepted. No argument, two arguments, signs, spaces, hex, values
    // past 4294967295, other letter case and unknown words are all invalid.
    const std::vector<const char *> cases[] = {
        {},
        {"query", "suspend"},
        {"--help", "query"},
        {""},
        {"-1"},
        {"+4"},
        {" 4"},
        {"4 "},
        {"4x"},
        {"0x8013"},
        {"4294967296"},
        {"99999999999999999999"},
        {"sleep"},
        {"Query"},
        {"CYCLE"},
        {"cycle-XP"},
        {"cyclexp"},
        {"-help"},
    };
    for (const std::vector<const char *> &arguments : cases) {
        SCOPED_TRACE(arguments.empty() ? "(none)" : arguments[0]);
        PowerEvents events = {};
        EXPECT_EQ(Read(arguments, events), PowerRequest::Invalid);
    }
}

TEST(PowerArguments, HelpAsksForTheUsage) {
    PowerEvents events = {};
    EXPECT_EQ(Read({"--help"}, events), PowerRequest::Help);
}

TEST(PowerArguments, NamesTheCodesOfThePlatform) {
    struct Case {
        std::uint32_t code;
        const char *name;
    };
    const Case cases[] = {
        {0, "PBT_APMQUERYSUSPEND"},
        {2, "PBT_APMQUERYSUSPENDFAILED"},
        {4, "PBT_APMSUSPEND"},
        {6, "PBT_APMRESUMECRITICAL"},
        {7, "PBT_APMRESUMESUSPEND"},
        {10, "PBT_APMPOWERSTATUSCHANGE"},
        {18, "PBT_APMRESUMEAUTOMATIC"},
        {0x8013, "PBT_POWERSETTINGCHANGE"},
        {1, "unknown"},
        {5, "unknown"},
        {0x8012, "unknown"},
        {4294967295u, "unknown"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.code);
        EXPECT_STREQ(PowerEventName(test.code), test.name);
    }
}

TEST(PowerArguments, NotesASuspendNoticeHeldPastWindowsWait) {
    const char *const note = " (longer than the ~2 s Windows waits since Vista)";
    struct Case {
        const char *what;
        std::uint32_t code;
        unsigned long long heldTenthsOfMs;
        const char *note;
    };
    // The note appears only for a suspend notice (code 4) held longer than 20000 tenths of a
    // millisecond, that is 2 s. Exactly 20000 gets no note while 20001 does, and the other codes
    // get none even at 3000000.
    const Case cases[] = {
        {"suspend notice, short", 4, 123, ""},
        {"suspend notice, exactly 2 s", 4, 20000, ""},
        {"suspend notice, just past 2 s", 4, 20001, note},
        {"suspend notice, minutes", 4, 3000000, note},
        {"query, long", 0, 3000000, ""},
        {"resume, long", 7, 3000000, ""},
        {"automatic resume, long", 18, 3000000, ""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_STREQ(PowerHoldNote(test.code, test.heldTenthsOfMs), test.note);
    }
}

} // namespace
