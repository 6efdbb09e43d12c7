// The companion's command line: sleep or hibernate, its usage, or an option
// it does not know.
#ifndef SOMNIVO_SLEEP_SLEEP_OPTIONS_H
#define SOMNIVO_SLEEP_SLEEP_OPTIONS_H

enum class SleepKind { Sleep, Hibernate };

enum class SleepRequest { Run, Help, UnknownOption };

struct SleepOptions {
    SleepKind kind;
    // The option not understood, cut to fit, for the message that names it.
    char unknownOption[48];
};

// Reads the arguments after the program's name, each separated by blanks
// and perhaps quoted. The first option not understood ends the reading.
SleepRequest ReadSleepOptions(const char *commandLine, SleepOptions *options);

// What --help shows, and what follows an unknown option's message.
extern const char SLEEP_USAGE[];

#endif
