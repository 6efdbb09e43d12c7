/*
 * Fills a zeroed version record, whose size field GetVersionExA requires, and compares its major
 * version with 6 and its minor version with 0.
 */
#include "platform/windows_version.h"

#include <windows.h>

#include <string.h>

bool IsWindowsVista() {
    OSVERSIONINFOA version;
    memset(&version, 0, sizeof version);
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwMajorVersion == 6 && version.dwMinorVersion == 0;
}
