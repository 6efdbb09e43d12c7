/*
 * Tests ReadOptions, which turns name=count arguments into Config fields. On refusal it returns
 * false with an error naming the offending argument. Read adapts a vector of C strings to the
 * argc/argv form ReadOptions takes. One table checks which field each name sets, and the other
 * checks which texts are refused.
 */
#include "bench_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector holds only option texts, with no program name in front. The const_cast matches
// ReadOptions' main-style char** parameter.
bool Read(std::vector<const char *> arguments, Config &config, std::string &error) {
    return ReadOptions(static_cast<int>(arguments.size()), const_cast<char **>(arguments.data()),
                       config, error);
}

TEST(BenchOptions, SetsTheFieldsNamed) {
    struct Case {
        const char *argument;
        // A pointer to an int member lets one table cover different Config fields; the test reads
        // the field back with config.*test.field.
        int Config::*field;
        int value;
    };
    // Leading zeros are read as decimal ("007" gives 7). Zero is accepted for warmup and
    // hold-budget, and 1000000 is accepted for cycles, while "hold=0" and "cycles=1000001" are
    // refused in the next test.
    const Case cases[] = {
        {"hold=5", &Config::holdRepetitions, 5},
        {"latency=200", &Config::latencyCount, 200},
        {"startup=3", &Config::startupRepetitions, 3},
        {"idle-seconds=1", &Config::idleSeconds, 1},
        {"idle=1", &Config::idleRepetitions, 1},
        {"cycles=1000000", &Config::cycles, 1000000},
        {"warmup=0", &Config::warmupCycles, 0},
        {"hold-budget=0", &Config::holdBudgetSeconds, 0},
        {"latency-budget=007", &Config::latencyBudgetSeconds, 7},
        {"startup-budget=90", &Config::startupBudgetSeconds, 90},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.argument);
        // A fresh Config for each case, so a field set by one case cannot make another pass.
        Config config;
        std::string error;
        ASSERT_TRUE(Read({test.argument}, config, error)) << error;
        EXPECT_EQ(config.*test.field, test.value);
    }
}

TEST(BenchOptions, RefusesWhatIsNotAKnownNameWithACountInRange) {
    struct Case {
        std::vector<const char *> arguments;
        const char *named;
    };
    // Refused forms are: empty or non-digit counts, surrounding spaces, a sign, decimals, zero
    // where at least one is needed, counts too big for an int, unknown names, and a missing '=' or
    // name. The last case shows that an accepted argument before a bad one does not hide the bad
    // one.
    const Case cases[] = {
        {{"hold=abc"}, "hold=abc"},
        {{"hold="}, "hold="},
        {{"warmup="}, "warmup="},
        {{"hold=5x"}, "hold=5x"},
        {{"hold=5 "}, "hold=5 "},
        {{"hold= 5"}, "hold= 5"},
        {{"hold=+5"}, "hold=+5"},
        {{"hold=-5"}, "hold=-5"},
        {{"hold=2.5"}, "hold=2.5"},
        {{"hold=0"}, "hold=0"},
        {{"idle-seconds=0"}, "idle-seconds=0"},
        {{"cycles=0"}, "cycles=0"},
        {{"warmup=-1"}, "warmup=-1"},
        {{"startup-parts=60"}, "startup-parts=60"},
        {{"cycles=1000001"}, "cycles=1000001"},
        {{"warmup=99999999999999999999"}, "warmup=99999999999999999999"},
        {{"holds=5"}, "holds=5"},
        {{"hold"}, "hold"},
        {{"=5"}, "=5"},
        {{"latency=200", "startup=three"}, "startup=three"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.named);
        Config config;
        std::string error;
        EXPECT_FALSE(Read(test.arguments, config, error));
        // The error must contain the refused argument verbatim.
        EXPECT_NE(error.find(test.named), std::string::npos) << error;
    }
}

} // namespace
