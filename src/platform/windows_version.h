// The one place the program asks which Windows it runs on. Everything else
// is found by looking the function up; the version decides only where a
// function is there but must not be used.
#ifndef SOMNIVO_PLATFORM_WINDOWS_VERSION_H
#define SOMNIVO_PLATFORM_WINDOWS_VERSION_H

// Windows Vista, version 6.0, as the system reports it. Windows 8.1 and later
// report 6.2 to a program whose manifest does not name them, which changes
// nothing here.
bool IsWindowsVista();

#endif
