#include "settings/settings.h"

#include "settings/settings_format.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

SettingsRecord Settings = {{nullptr, 0}, {nullptr, 0}, false};

namespace {

void ReleaseSettings() {
    FreeText(&Settings.suspendPath);
    FreeText(&Settings.resumePath);
}

// The texts live until the process ends, after WinMain has returned. Kept
// only so that the registration is made while the program starts.
int releaseAtExit = atexit(ReleaseSettings);

// The whole file, or what of it still counts when reading fails part way.
bool ReadWholeFile(HANDLE file, Text *content) {
    size_t capacity = 4096;
    char *bytes = static_cast<char *>(malloc(capacity));
    size_t length = 0;
    bool failed = false;
    while (bytes) {
        DWORD read = 0;
        if (!ReadFile(file, bytes + length, static_cast<DWORD>(capacity - length), &read,
                      nullptr)) {
            failed = true;
            break;
        }
        if (read == 0)
            break;
        length += read;
        if (length < capacity)
            continue;
        capacity *= 2;
        char *larger = static_cast<char *>(realloc(bytes, capacity));
        if (!larger) {
            failed = true;
            break;
        }
        bytes = larger;
    }
    if (failed)
        length = ReadableBeforeError(bytes, length);
    bool read = bytes && SetText(content, bytes, length);
    free(bytes);
    return read;
}

// Once the move has made the temporary file suspend.ini, a power cut must
// not find it empty: its bytes go to the disk first, which neither the
// write nor the move's write-through promises.
bool WriteWholeFile(const char *name, const Text *content) {
    HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool saved =
        WriteFile(file, content->bytes, static_cast<DWORD>(content->length), &written, nullptr) &&
        written == content->length;
    saved = saved && FlushFileBuffers(file);
    saved = CloseHandle(file) && saved;
    if (!saved)
        DeleteFileA(name);
    return saved;
}

// Indexers, virus scanners and backup tools open a new or changed file for a
// moment without delete sharing, and replacing it fails while they hold it,
// as a sharing violation or as access denied. About a second of such
// moments is waited out; a lock that lasts longer, and any other failure,
// is the caller's to report.
const int REPLACE_TRIES = 10;
const DWORD REPLACE_PAUSE_MS = 100;

// Access is denied for good to a directory of that name, and to a read-only
// file: no wait helps, and the wait would come inside the window's end, or
// the session's, before the error box.
bool ReplacingIsRefusedForGood() {
    DWORD attributes = GetFileAttributesA(SETTINGS_FILE_NAME);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
}

bool ReplaceSettingsFile(const char *temporaryName) {
    for (int tries = 1;; ++tries) {
        if (MoveFileExA(temporaryName, SETTINGS_FILE_NAME,
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DWORD error = GetLastError();
        if (tries == REPLACE_TRIES ||
            (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
            return false;
        // Looked at once, before the first pause.
        if (tries == 1 && error == ERROR_ACCESS_DENIED && ReplacingIsRefusedForGood())
            return false;
        Sleep(REPLACE_PAUSE_MS);
    }
}

// Beside suspend.ini, so the replacing is a rename within one directory;
// named by process, since two instances may save at the same moment. Built
// by hand: the C runtime's formatted printing would triple the program.
void TemporaryFileName(char *name) {
    const char prefix[] = SETTINGS_FILE_NAME ".";
    const char suffix[] = ".tmp";
    char digits[16];
    int count = 0;
    unsigned long id = GetCurrentProcessId();
    do {
        digits[count++] = static_cast<char>('0' + id % 10);
        id /= 10;
    } while (id);
    memcpy(name, prefix, sizeof prefix - 1);
    name += sizeof prefix - 1;
    while (count)
        *name++ = digits[--count];
    memcpy(name, suffix, sizeof suffix);
}

} // namespace

void LoadSettings() {
    (void)releaseAtExit;
    // Others may read, write or replace the file meanwhile, as with any text
    // file.
    HANDLE file = CreateFileA(SETTINGS_FILE_NAME, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    Text content = {nullptr, 0};
    if (ReadWholeFile(file, &content))
        ApplySettingsFile(&Settings, content.bytes, content.length);
    CloseHandle(file);
    FreeText(&content);
}

// Never truncates suspend.ini in place: the new content goes to a temporary
// file, which is forced to the disk and then replaces the old one in a single
// step. A full disk, a crash or a power cut at any moment leaves suspend.ini
// either as it was or whole with the new content, as far as the disk keeps
// what it reports as written; the latest edits are all that can be lost.
void SaveSettings() {
    char temporaryName[64];
    TemporaryFileName(temporaryName);

    Text content = {nullptr, 0};
    bool saved = FormatSettingsFile(&Settings, &content) && WriteWholeFile(temporaryName, &content);
    if (saved) {
        saved = ReplaceSettingsFile(temporaryName);
        if (!saved)
            DeleteFileA(temporaryName);
    }
    FreeText(&content);

    if (!saved)
        MessageBoxA(nullptr, "Error opening " SETTINGS_FILE_NAME " for writting.", "Error",
                    MB_OK | MB_ICONERROR);
}
