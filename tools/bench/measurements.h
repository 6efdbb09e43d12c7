// The bench's figures. Each measures somnivo.exe against a baseline in the
// same run and prints its rows and notes as soon as it has them.
#ifndef SOMNIVO_BENCH_MEASUREMENTS_H
#define SOMNIVO_BENCH_MEASUREMENTS_H

#include <string>

#include "bench_options.h"

// The file of that name in the folder of the program at path.
inline std::string Beside(const std::string &path, const char *name) {
    return path.substr(0, path.find_last_of("\\/") + 1) + name;
}

struct Paths {
    std::string somnivo;
    std::string bareWindow;
    // Beside bare_window.exe: the same program with somnivo.exe's manifest.
    std::string bareWindowStyled;
    std::string exitAtOnce;
    std::string work;
};

void MeasureHold(const Config &config, const Paths &paths);
void MeasureLatency(const Config &config, const Paths &paths);
void MeasureStartup(const Config &config, const Paths &paths);
void MeasureIdle(const Config &config, const Paths &paths);
void MeasureLeaks(const Config &config, const Paths &paths);
void MeasureSleep(const Config &config, const Paths &paths);

#endif
