// The running Somnivo instances as the companion reaches them: each through
// its settings window, with the messages of a sleep as the system sends them.
#ifndef SOMNIVO_SLEEP_SOMNIVO_INSTANCES_H
#define SOMNIVO_SLEEP_SOMNIVO_INSTANCES_H

#include <windows.h>

// Somnivo normally runs once; the room is for copies started by hand.
const int MAX_SOMNIVO_INSTANCES = 64;

struct SomnivoInstances {
    HWND windows[MAX_SOMNIVO_INSTANCES];
    int count;
};

// Every top-level settings window of the desktop, in its order at this
// moment; past the most the rest are left out.
void FindSomnivoInstances(SomnivoInstances *found);

// The request to suspend: the instance runs its suspend command and answers
// once that has ended, however long it runs.
void AskBeforeSleep(HWND instance);

// What an unattended wake tells it: the suspend command is readied for the
// next sleep, and nothing runs.
void ReadyForNextSleep(HWND instance);

#endif
