#include "system_tables.h"

#include <vector>

namespace {

typedef LONG(NTAPI *QuerySystemInformation)(ULONG, PVOID, ULONG, PULONG);

const LONG STATUS_INFO_LENGTH_MISMATCH_CODE = static_cast<LONG>(0xC0000004);

// One of the system's tables, whole: the buffer grows until it fits.
bool ReadSystemTable(ULONG table, std::vector<char> &buffer) {
    static QuerySystemInformation query =
        reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return false;
    if (buffer.size() < (1 << 16))
        buffer.resize(1 << 16);
    LONG status;
    ULONG needed = 0;
    while ((status = query(table, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           STATUS_INFO_LENGTH_MISMATCH_CODE)
        buffer.resize(buffer.size() * 2);
    return status == 0;
}

// The head of an entry of the system's process table, up to the process id.
struct ProcessEntry {
    ULONG nextEntryOffset;
    ULONG threadCount;
    LARGE_INTEGER unused[3];
    LARGE_INTEGER createTime;
    LARGE_INTEGER userTime;
    LARGE_INTEGER kernelTime;
    USHORT imageNameLength;
    USHORT imageNameCapacity;
    PWSTR imageName;
    LONG basePriority;
    HANDLE processId;
};

const ULONG SYSTEM_PROCESS_INFORMATION_TABLE = 5;

} // namespace

// User plus kernel time of a whole process, from the system's process
// table. Under Wine 8, GetProcessTimes on another process answers with the
// caller's own times; the table has each process's own, as Linux counts
// them (in steps of 10 ms).
double CpuMilliseconds(DWORD processId) {
    std::vector<char> buffer;
    if (!ReadSystemTable(SYSTEM_PROCESS_INFORMATION_TABLE, buffer))
        return -1.0;
    size_t offset = 0;
    for (;;) {
        const ProcessEntry &entry = *reinterpret_cast<const ProcessEntry *>(&buffer[offset]);
        if (HandleToULong(entry.processId) == processId)
            // Both count 100 ns.
            return static_cast<double>(entry.userTime.QuadPart + entry.kernelTime.QuadPart) /
                   10000.0;
        if (entry.nextEntryOffset == 0)
            return -1.0;
        offset += entry.nextEntryOffset;
    }
}

double GetProcessTimesMilliseconds(HANDLE process) {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user))
        return -1.0;
    ULARGE_INTEGER kernelTime, userTime;
    kernelTime.LowPart = kernel.dwLowDateTime;
    kernelTime.HighPart = kernel.dwHighDateTime;
    userTime.LowPart = user.dwLowDateTime;
    userTime.HighPart = user.dwHighDateTime;
    return static_cast<double>(kernelTime.QuadPart + userTime.QuadPart) / 10000.0;
}

namespace {

// The system's handle table, filtered by process: GetProcessHandleCount is a
// stub answering 0 under Wine 8, and the table is what Windows' own tools read.
struct HandleEntry {
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG access;
    USHORT creatorBackTrace;
    USHORT objectType;
    ULONG attributes;
    ULONG reserved;
};

struct HandleTable {
    ULONG_PTR count;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};

const ULONG SYSTEM_EXTENDED_HANDLE_INFORMATION = 64;

} // namespace

long CountHandles(DWORD processId) {
    std::vector<char> buffer;
    if (!ReadSystemTable(SYSTEM_EXTENDED_HANDLE_INFORMATION, buffer))
        return -1;
    const HandleTable *table = reinterpret_cast<const HandleTable *>(buffer.data());
    long count = 0;
    for (ULONG_PTR index = 0; index < table->count; ++index) {
        if (table->entries[index].processId == processId)
            ++count;
    }
    return count;
}

// Private bytes as Windows means them: committed memory that belongs to the
// process alone. Under Wine 8, GetProcessMemoryInfo leaves PrivateUsage at
// 0 for another process, so the bench walks the address space instead.
double PrivateCommittedBytes(HANDLE process) {
    MEMORY_BASIC_INFORMATION region;
    const char *address = nullptr;
    double total = 0.0;
    while (VirtualQueryEx(process, address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<double>(region.RegionSize);
        const char *next = static_cast<const char *>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return total;
}
