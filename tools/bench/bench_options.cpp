#include "bench_options.h"

#include <string.h>

namespace {

// Far more than any run needs, and small enough that seconds turned into
// milliseconds still fit the platform's 32-bit timeouts.
const long MAXIMUM_VALUE = 1000000;

struct Option {
    const char *name;
    int Config::*field;
    // Zero rounds or seconds would leave a figure with nothing to divide by;
    // no warm-up or no extra time is a choice.
    long minimum;
};

const Option OPTIONS[] = {
    {"hold", &Config::holdRepetitions, 1},
    {"latency", &Config::latencyCount, 1},
    {"startup", &Config::startupRepetitions, 1},
    {"idle-seconds", &Config::idleSeconds, 1},
    {"idle", &Config::idleRepetitions, 1},
    {"cycles", &Config::cycles, 1},
    {"warmup", &Config::warmupCycles, 0},
    {"hold-budget", &Config::holdBudgetSeconds, 0},
    {"latency-budget", &Config::latencyBudgetSeconds, 0},
    {"startup-budget", &Config::startupBudgetSeconds, 0},
};

const Option *FindOption(const char *name, size_t length) {
    for (const Option &option : OPTIONS) {
        if (strlen(option.name) == length && strncmp(name, option.name, length) == 0)
            return &option;
    }
    return nullptr;
}

// Digits only: a sign, a blank, a point or a trailing letter is a typo, not
// a count, and atoi would quietly make it 0 or cut it short.
bool ReadWholeNumber(const char *text, long &value) {
    if (*text == '\0')
        return false;
    value = 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9')
            return false;
        value = value * 10 + (*text - '0');
        if (value > MAXIMUM_VALUE)
            return false;
    }
    return true;
}

std::string KnownNames() {
    std::string names;
    for (const Option &option : OPTIONS)
        names += std::string(names.empty() ? "" : ", ") + option.name;
    return names;
}

bool ReadOption(const char *argument, Config &config, std::string &error) {
    const char *equals = strchr(argument, '=');
    const Option *option = equals ? FindOption(argument, equals - argument) : nullptr;
    if (!option) {
        error = std::string("unknown option ") + argument + " (known: " + KnownNames() + ")";
        return false;
    }
    long value;
    if (!ReadWholeNumber(equals + 1, value) || value < option->minimum) {
        error = std::string(argument) + ": " + option->name + " takes a whole number from " +
                std::to_string(option->minimum) + " to " + std::to_string(MAXIMUM_VALUE);
        return false;
    }
    config.*option->field = static_cast<int>(value);
    return true;
}

} // namespace

bool ReadOptions(int count, char *const arguments[], Config &config, std::string &error) {
    for (int index = 0; index < count; ++index) {
        if (!ReadOption(arguments[index], config, error))
            return false;
    }
    return true;
}
