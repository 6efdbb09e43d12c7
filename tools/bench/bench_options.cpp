#include "bench_options.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct Option {
    const char *name;
    int Config::*field;
};

const Option options[] = {
    {"hold", &Config::holdRepetitions},       {"latency", &Config::latencyCount},
    {"startup", &Config::startupRepetitions}, {"idle-seconds", &Config::idleSeconds},
    {"idle", &Config::idleRepetitions},       {"cycles", &Config::cycles},
    {"warmup", &Config::warmupCycles},
};

bool ReadOption(const char *argument, Config &config) {
    const char *equals = strchr(argument, '=');
    bool known = false;
    for (const Option &option : options) {
        if (equals && strlen(option.name) == static_cast<size_t>(equals - argument) &&
            strncmp(argument, option.name, equals - argument) == 0) {
            config.*option.field = atoi(equals + 1);
            known = true;
        }
    }
    return known;
}

} // namespace

bool ReadOptions(int count, char *const arguments[], Config &config) {
    for (int index = 0; index < count; ++index) {
        if (!ReadOption(arguments[index], config)) {
            fprintf(stderr, "somnivo_bench: unknown option %s\n", arguments[index]);
            return false;
        }
    }
    return true;
}
