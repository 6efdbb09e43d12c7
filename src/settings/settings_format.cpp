/*
 * Reads and writes the suspend.ini bytes. Reading cuts the content at the first Ctrl-Z and splits
 * it at each LF. It drops a CR that stands right before the LF and gives each line to ApplyLine,
 * which matches the three keys case-sensitively at the line start. Writing first adds up the
 * length of the three lines, then allocates once and fills the block with Append, so the sum and
 * the appends must name the same pieces.
 */
#include "settings/settings_format.h"

#include <string.h>

namespace {

// Each key holds its equals sign; sizeof minus one is its length.
const char SUSPEND_KEY[] = "Suspend=";
const char RESUME_KEY[] = "Resume=";
const char MINIMIZE_KEY[] = "Minimize=";
const char LINE_END[] = "\r\n";

// Ctrl-Z ended text files under DOS, and the C runtime's text mode still
// stops reading there; the file is read as that mode would.
const char END_OF_TEXT = 0x1A;

bool StartsWith(const char *line, size_t length, const char *key, size_t keyLength) {
    return length >= keyLength && memcmp(line, key, keyLength) == 0;
}

// "YES" in any case, followed by anything.
bool MeansYes(const char *value, size_t length) {
    // Fewer than three bytes, as in "Minimize=" alone or "Minimize=NO", means no.
    if (length < 3)
        return false;
    for (size_t i = 0; i < 3; ++i) {
        char c = value[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
        if (c != "YES"[i])
            return false;
    }
    return true;
}

void ApplyLine(SettingsRecord *settings, const char *line, size_t length) {
    const size_t suspendKey = sizeof SUSPEND_KEY - 1;
    const size_t resumeKey = sizeof RESUME_KEY - 1;
    const size_t minimizeKey = sizeof MINIMIZE_KEY - 1;
    // A key must open the line exactly: a leading blank or another case leaves the line unmatched,
    // and a line with no key changes nothing.
    if (StartsWith(line, length, SUSPEND_KEY, suspendKey))
        SetText(&settings->suspendPath, line + suspendKey, length - suspendKey);
    else if (StartsWith(line, length, RESUME_KEY, resumeKey))
        SetText(&settings->resumePath, line + resumeKey, length - resumeKey);
    else if (StartsWith(line, length, MINIMIZE_KEY, minimizeKey))
        settings->startMinimized = MeansYes(line + minimizeKey, length - minimizeKey);
}

void Append(char **cursor, const char *bytes, size_t length) {
    memcpy(*cursor, bytes, length);
    *cursor += length;
}

} // namespace

void ApplySettingsFile(SettingsRecord *settings, const char *bytes, size_t length) {
    if (length == 0)
        return;
    // Bytes from the first Ctrl-Z on are dropped, so "Suspend=a\x1AResume=b" keeps only the
    // Suspend line.
    const void *end = memchr(bytes, END_OF_TEXT, length);
    if (end)
        length = static_cast<size_t>(static_cast<const char *>(end) - bytes);

    size_t lineStart = 0;
    while (lineStart < length) {
        const void *newline = memchr(bytes + lineStart, '\n', length - lineStart);
        size_t lineEnd =
            newline ? static_cast<size_t>(static_cast<const char *>(newline) - bytes) : length;
        // After the last LF, or where there is none, the loop ends at length, so a trailing LF
        // yields no empty line after it.
        size_t next = newline ? lineEnd + 1 : length;
        // A CR counts as part of the line end only right before an LF.
        if (newline && lineEnd > lineStart && bytes[lineEnd - 1] == '\r')
            --lineEnd;
        ApplyLine(settings, bytes + lineStart, lineEnd - lineStart);
        lineStart = next;
    }
}

// For example, "Suspend=a\r\nResu" with length 15 walks back over "Resu" to 11, which keeps the
// first line with its CR LF.
size_t ReadableBeforeError(const char *bytes, size_t length) {
    if (length == 0 || memchr(bytes, END_OF_TEXT, length))
        return length;
    size_t whole = length;
    while (whole > 0 && bytes[whole - 1] != '\n')
        --whole;
    return whole;
}

bool FormatSettingsFile(const SettingsRecord *settings, Text *content) {
    const char *suspendPath = TextAsString(&settings->suspendPath);
    const char *resumePath = TextAsString(&settings->resumePath);
    const char *minimize = settings->startMinimized ? "Minimize=YES" : "Minimize=NO";
    const size_t suspendLength = strlen(suspendPath);
    const size_t resumeLength = strlen(resumePath);
    const size_t minimizeLength = strlen(minimize);
    const size_t lineEnd = sizeof LINE_END - 1;

    // For example, paths "a" and "b" with Minimize=NO give 8+1+2 + 7+1+2 + 11+2 = 34 bytes.
    const size_t length = (sizeof SUSPEND_KEY - 1) + suspendLength + lineEnd +
                          (sizeof RESUME_KEY - 1) + resumeLength + lineEnd + minimizeLength +
                          lineEnd;
    if (!AllocateText(content, length))
        return false;
    char *cursor = content->bytes;
    Append(&cursor, SUSPEND_KEY, sizeof SUSPEND_KEY - 1);
    Append(&cursor, suspendPath, suspendLength);
    Append(&cursor, LINE_END, lineEnd);
    Append(&cursor, RESUME_KEY, sizeof RESUME_KEY - 1);
    Append(&cursor, resumePath, resumeLength);
    Append(&cursor, LINE_END, lineEnd);
    Append(&cursor, minimize, minimizeLength);
    Append(&cursor, LINE_END, lineEnd);
    return true;
}
