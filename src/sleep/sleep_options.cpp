/*
 * Splits the command line into blank-separated arguments, where a quoted one runs to its closing
 * quote. Each --hibernate switches to hibernation. The first --help, or the first argument that is
 * neither option, ends the reading: help asks for the usage text, and an unknown argument is
 * copied out.
 */
#include "sleep/sleep_options.h"

#include <string.h>

const char SLEEP_USAGE[] =
    "Usage: somnivo-sleep [--hibernate]\n"
    "\n"
    "Asks every running Somnivo to run its suspend command, waits until each "
    "command has ended, then puts the computer to sleep.\n"
    "\n"
    "--hibernate\thibernate instead of sleep\n"
    "--help\tshow this text\n"
    "\n"
    "Exit codes: 0 the sleep was asked for and accepted, 1 cancelled, 2 Windows "
    "refused, 3 the computer slept by itself during the wait.";

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Copies the next argument, without the quotes around it and cut to the
// buffer; returns where the rest of the line starts, or null when none is
// left.
const char *NextArgument(const char *line, char *argument, size_t size) {
    while (IsBlank(*line))
        ++line;
    if (*line == '\0')
        return nullptr;
    const bool quoted = *line == '"';
    if (quoted)
        ++line;
    size_t length = 0;
    // An argument longer than the buffer keeps its first size minus one bytes, and the rest is
    // skipped, so the line stays in step.
    for (; *line != '\0' && (quoted ? *line != '"' : !IsBlank(*line)); ++line)
        if (length + 1 < size)
            argument[length++] = *line;
    argument[length] = '\0';
    // Without a closing quote, the rest of the line is taken as the argument.
    if (quoted && *line == '"')
        ++line;
    return line;
}

} // namespace

SleepRequest ReadSleepOptions(const char *commandLine, SleepOptions *options) {
    options->kind = SleepKind::Sleep;
    options->unknownOption[0] = '\0';
    char argument[sizeof options->unknownOption];
    const char *rest = commandLine ? commandLine : "";
    while ((rest = NextArgument(rest, argument, sizeof argument)) != nullptr) {
        if (strcmp(argument, "--help") == 0)
            return SleepRequest::Help;
        if (strcmp(argument, "--hibernate") != 0) {
            // Both arrays have one size, so the cut argument fits with its terminator.
            memcpy(options->unknownOption, argument, sizeof argument);
            return SleepRequest::UnknownOption;
        }
        options->kind = SleepKind::Hibernate;
    }
    return SleepRequest::Run;
}
