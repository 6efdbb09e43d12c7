// A process's CPU time, handles and private memory as the system counts
// them. Under Wine 8 the plain calls do not answer for another process
// (GetProcessTimes gives the caller's own times, GetProcessHandleCount 0,
// PrivateUsage 0), so these read the system's own tables instead.
#ifndef SOMNIVO_BENCH_SYSTEM_TABLES_H
#define SOMNIVO_BENCH_SYSTEM_TABLES_H

#include <windows.h>

// User plus kernel time of a whole process, in steps of 10 ms under Wine;
// -1 when the table cannot be read.
double CpuMilliseconds(DWORD processId);
// What GetProcessTimes says, kept to be shown beside the table's figure.
double GetProcessTimesMilliseconds(HANDLE process);
// The process's entries in the system handle table; -1 when it cannot be read.
long CountHandles(DWORD processId);
// Committed memory that belongs to the process alone.
double PrivateCommittedBytes(HANDLE process);

#endif
