// The file part of the fake: kernel32's file calls over the host's real
// files, so the tests see the bytes on disk, recorded, with failures to
// inject where the host cannot make them real.
#include "fake_state.h"

#include <algorithm>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fake {

// Sets a flag that nothing here clears, so every later FlushFileBuffers on a known handle fails
// before reaching fsync.
void FailFlushFileBuffers() {
    state().flushFails = true;
}
// Caps the bytes each open file may deliver in total. ReadFile trims a request to the cap and
// fails once a file has read that many.
void FailReadFileAfter(size_t bytes) {
    state().readFailsAfter = bytes;
}
// Closes the host descriptor and forgets the handle. An unknown handle returns false and closes
// nothing.
bool CloseFakeFile(HANDLE file) {
    auto open = state().openFiles.find(file);
    if (open == state().openFiles.end())
        return false;
    close(open->second.descriptor);
    state().openFiles.erase(open);
    return true;
}

// The next times calls to MoveFileExA fail with error as their last error. MoveFileExA never
// counts LASTING down, so with it those failures go on.
void FailMoveFile(DWORD error, int times) {
    state().moveFileError = error;
    state().moveFileFailures = times;
}

// Counts handles CreateFileA made that CloseFakeFile has not yet closed.
int OpenFileHandles() {
    return static_cast<int>(state().openFiles.size());
}

} // namespace fake

using namespace fake;

namespace {

// Names the access bits for the record. For example, GENERIC_READ with GENERIC_WRITE gives
// "GENERIC_READ|GENERIC_WRITE", and with neither bit set the number is written in hex instead.
Literal Access(DWORD access) {
    std::string names;
    if (access & GENERIC_READ)
        names = "GENERIC_READ";
    if (access & GENERIC_WRITE)
        names += std::string(names.empty() ? "" : "|") + "GENERIC_WRITE";
    return Literal(names.empty() ? Format(Hex(access)) : names);
}

OpenFile *Find(HANDLE file) {
    auto found = state().openFiles.find(file);
    return found != state().openFiles.end() ? &found->second : nullptr;
}

// Read-only: without its owner's write permission, which root's rename
// would ignore.
bool IsReadOnly(const struct stat &status) {
    return !S_ISDIR(status.st_mode) && !(status.st_mode & S_IWUSR);
}

} // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD disposition, DWORD attributes, HANDLE) {
    Record("CreateFileA", name, Access(access), Hex(shareMode),
           Named(disposition, {{CREATE_ALWAYS, "CREATE_ALWAYS"}, {OPEN_EXISTING, "OPEN_EXISTING"}}),
           Hex(attributes));
    // Write access picks O_WRONLY, or O_RDWR when read access is also set, and anything else opens
    // read-only. Without CREATE_ALWAYS there is no O_CREAT, so a missing file fails to open.
    int flags = (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
    if (disposition == CREATE_ALWAYS)
        flags |= O_CREAT | O_TRUNC;
    // The host's umask reduces the 0666 of a created file.
    int descriptor = open(name, flags, 0666);
    if (descriptor < 0)
        return INVALID_HANDLE_VALUE;
    // Like the platform, a directory cannot be opened as a file.
    struct stat status;
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(descriptor);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE file = reinterpret_cast<HANDLE>(NewHandle(NumberedName(HandleKind::File)));
    // Each file starts with none of its bytes read, which is where the read failure counts from.
    state().openFiles[file] = {descriptor, 0};
    return file;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD read, LPOVERLAPPED) {
    Record("ReadFile", file, bytes);
    *read = 0;
    OpenFile *open = Find(file);
    if (!open)
        return FALSE;
    size_t wanted = bytes;
    // Example: with a cap of 100 and 60 bytes already read, a request for 64 is trimmed to 40. The
    // next call finds 100 read and fails.
    if (state().readFailsAfter != NO_READ_FAILURE) {
        if (open->bytesRead >= state().readFailsAfter)
            return FALSE;
        wanted = std::min(wanted, state().readFailsAfter - open->bytesRead);
    }
    ssize_t count = ::read(open->descriptor, buffer, wanted);
    if (count < 0)
        return FALSE;
    // bytesRead counts only what the host actually delivered, so a short read leaves room under
    // the cap.
    open->bytesRead += static_cast<size_t>(count);
    *read = static_cast<DWORD>(count);
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written, LPOVERLAPPED) {
    Record("WriteFile", file, bytes);
    *written = 0;
    OpenFile *open = Find(file);
    if (!open)
        return FALSE;
    // A short write is reported as it is, with written set to the host's count.
    ssize_t count = write(open->descriptor, buffer, bytes);
    if (count < 0)
        return FALSE;
    *written = static_cast<DWORD>(count);
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    Record("FlushFileBuffers", file);
    OpenFile *open = Find(file);
    if (!open || state().flushFails)
        return FALSE;
    return fsync(open->descriptor) == 0;
}

BOOL DeleteFileA(LPCSTR name) {
    Record("DeleteFileA", name);
    return unlink(name) == 0;
}

DWORD GetFileAttributesA(LPCSTR name) {
    Record("GetFileAttributesA", name);
    struct stat status;
    if (stat(name, &status) != 0)
        return INVALID_FILE_ATTRIBUTES;
    // Example: a writable regular file gets 0 and so FILE_ATTRIBUTE_NORMAL. A file without its
    // owner's write permission gets only FILE_ATTRIBUTE_READONLY. A directory gets only
    // FILE_ATTRIBUTE_DIRECTORY, because IsReadOnly excludes directories.
    DWORD attributes = S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (IsReadOnly(status))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags) {
    Record("MoveFileExA", existingName, newName, Hex(flags));
    // Injected failures come first and touch no file. Each counted one uses up one of
    // FailMoveFile's times.
    if (state().moveFileFailures != 0) {
        if (state().moveFileFailures != LASTING)
            --state().moveFileFailures;
        state().lastError = state().moveFileError;
        return FALSE;
    }
    // Like the platform, a read-only file is not replaced, and access is denied.
    struct stat target;
    // This is checked before rename, because the host's rename would replace the read-only file. A
    // missing target passes, since stat fails.
    if (stat(newName, &target) == 0 && IsReadOnly(target)) {
        state().lastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    // Success leaves the last error as it was.
    if (rename(existingName, newName) == 0)
        return TRUE;
    // Like the platform, replacing a directory fails, and says access is denied.
    bool refused = errno == EISDIR || errno == EACCES || errno == EPERM || errno == EBUSY;
    // Any other host error becomes ERROR_GEN_FAILURE.
    state().lastError = refused ? ERROR_ACCESS_DENIED : ERROR_GEN_FAILURE;
    return FALSE;
}
