/*
 * Prepares the folders and settings files the measured programs run in, starts somnivo.exe in one
 * and waits for it, and times its answers to power events. Folder makes a subfolder of the work
 * directory, and WriteSettings fills it with a settings file in the program's own format.
 * StartSomnivo chains both before StartProgram and WaitUntilReady, and TimePowerEvent wraps
 * SendPowerEvent with the bench clock.
 */
#include "somnivo_under_test.h"

#include <stdio.h>

#include "bench_clock.h"
#include "bench_report.h"
#include "settings/settings_format.h"

std::string Folder(const Paths &paths, const char *name) {
    std::string folder = paths.work + "\\" + name;
    // A failing CreateDirectoryA, as for a folder that already exists, is ignored, so a second
    // call with the same name reuses that folder.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// In the program's own format, so that a change of the file's keys or line
// ends reaches the bench with no edit here.
bool WriteSettings(const std::string &folder, const std::string &suspend, const std::string &resume,
                   bool minimized) {
    SettingsRecord settings = {{nullptr, 0}, {nullptr, 0}, minimized};
    Text content = {nullptr, 0};
    bool formatted = SetText(&settings.suspendPath, suspend.data(), suspend.size()) &&
                     SetText(&settings.resumePath, resume.data(), resume.size()) &&
                     FormatSettingsFile(&settings, &content);
    // The file is opened only if both texts were set and the file was formatted; written then
    // holds only when every byte went out and fclose succeeded, and the three texts are freed on
    // every path.
    FILE *out = formatted ? fopen((folder + "\\" SETTINGS_FILE_NAME).c_str(), "wb") : nullptr;
    bool written = out && fwrite(content.bytes, 1, content.length, out) == content.length;
    // fclose runs whenever the file opened, even after a short write.
    written = out && fclose(out) == 0 && written;
    FreeText(&settings.suspendPath);
    FreeText(&settings.resumePath);
    FreeText(&content);
    return written;
}

bool StartSomnivo(const Paths &paths, const char *folderName, const std::string &suspend,
                  const std::string &resume, bool minimized, Program &somnivo) {
    std::string folder = Folder(paths, folderName);
    if (!WriteSettings(folder, suspend, resume, minimized)) {
        Progress("could not write %s\\" SETTINGS_FILE_NAME, folder.c_str());
        return false;
    }
    DWORD inputIdle;
    if (!StartProgram(paths.somnivo, folder, SW_SHOWNORMAL, SETTINGS_WINDOW_CLASS, somnivo))
        return false;
    // A minimized start is awaited without a shown window, and on failure the process is stopped
    // so no instance is left running.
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
    // SendMessageA returns only when the window procedure does, so the time, in microseconds,
    // covers Somnivo's whole handling of the event.
    LONGLONG start = Now();
    answer = SendPowerEvent(window, code);
    return Microseconds(Now() - start);
}
