#include "somnivo_under_test.h"

#include <stdio.h>

#include "bench_clock.h"
#include "bench_report.h"

std::string Folder(const Paths &paths, const char *name) {
    std::string folder = paths.work + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool WriteSettings(const std::string &folder, const std::string &suspend, const std::string &resume,
                   bool minimized) {
    std::string file = folder + "\\suspend.ini";
    FILE *out = fopen(file.c_str(), "wb");
    if (!out)
        return false;
    fprintf(out, "Suspend=%s\r\nResume=%s\r\nMinimize=%s\r\n", suspend.c_str(), resume.c_str(),
            minimized ? "YES" : "NO");
    return fclose(out) == 0;
}

bool StartSomnivo(const Paths &paths, const char *folderName, const std::string &suspend,
                  const std::string &resume, bool minimized, Program &somnivo) {
    std::string folder = Folder(paths, folderName);
    if (!WriteSettings(folder, suspend, resume, minimized)) {
        Progress("could not write %s\\suspend.ini", folder.c_str());
        return false;
    }
    DWORD inputIdle;
    if (!StartProgram(paths.somnivo, folder, SW_SHOWNORMAL, SETTINGS_WINDOW_CLASS, somnivo))
        return false;
    if (!WaitUntilReady(somnivo, minimized ? Shown::No : Shown::Yes, inputIdle)) {
        Progress("somnivo.exe in %s did not become ready", folder.c_str());
        DWORD exitCode;
        StopProgram(somnivo, exitCode);
        return false;
    }
    return true;
}

LRESULT SendPowerEvent(HWND window, WPARAM code) {
    return SendMessageA(window, WM_POWERBROADCAST, code, 0);
}

double TimePowerEvent(HWND window, WPARAM code, LRESULT &answer) {
    LONGLONG start = Now();
    answer = SendPowerEvent(window, code);
    return Microseconds(Now() - start);
}
