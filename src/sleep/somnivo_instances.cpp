/*
 * Finds the running Somnivo settings windows and sends each one the power messages of a sleep,
 * waiting for each answer.
 */
#include "sleep/somnivo_instances.h"

#include "ui/window_classes.h"

void FindSomnivoInstances(SomnivoInstances *found) {
    found->count = 0;
    HWND window = nullptr;
    // Each search resumes after the last window found, and the array's capacity ends the search
    // before a further match is stored.
    while (found->count < MAX_SOMNIVO_INSTANCES &&
           (window = FindWindowExA(nullptr, window, SETTINGS_WINDOW_CLASS, nullptr)) != nullptr)
        found->windows[found->count++] = window;
}

void AskBeforeSleep(HWND instance) {
    // SendMessageA blocks until the instance returns from its handler.
    SendMessageA(instance, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0);
}

void ReadyForNextSleep(HWND instance) {
    SendMessageA(instance, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
}
