// Somnivo and its baselines as the measurements see them: where each runs,
// what it is told in suspend.ini, and the power events it is sent.
#ifndef SOMNIVO_BENCH_SOMNIVO_UNDER_TEST_H
#define SOMNIVO_BENCH_SOMNIVO_UNDER_TEST_H

#include <windows.h>

#include <string>

#include "bare_window_parts.h"
#include "bench_processes.h"
#include "ui/resource.h"
#include "ui/window_classes.h"
#include "measurements.h"

// A folder of the work directory, made if missing: each program's working
// directory, and so where its suspend.ini is.
std::string Folder(const Paths &paths, const char *name);
bool WriteSettings(const std::string &folder, const std::string &suspend, const std::string &resume,
                   bool minimized);
// Somnivo in a folder of its own with the given settings, ready for events.
bool StartSomnivo(const Paths &paths, const char *folderName, const std::string &suspend,
                  const std::string &resume, bool minimized, Program &somnivo);

LRESULT SendPowerEvent(HWND window, WPARAM code);
// What the system's broadcast would wait for: Somnivo's answer to one event.
double TimePowerEvent(HWND window, WPARAM code, LRESULT &answer);

#endif
