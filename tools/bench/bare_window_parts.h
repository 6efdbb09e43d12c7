// bare_window.exe's class and the words it takes on its command line, each
// adding one part of what somnivo.exe does at start-up or at a power event.
#ifndef SOMNIVO_BENCH_BARE_WINDOW_PARTS_H
#define SOMNIVO_BENCH_BARE_WINDOW_PARTS_H

const char BARE_CLASS[] = "BareWindowClass";

// Loads comctl32.dll and calls its InitCommonControls.
const char PART_COMCTL32[] = "comctl32";
// Creates the settings window's five controls from its table: two edit
// boxes with a sunken edge, two labels and a check box, each given the
// default GUI font and a text.
const char PART_CONTROLS[] = "controls";
// Creates one empty edit box and, at each WM_POWERBROADCAST, looks it up
// with GetDlgItem and reads its length, as Somnivo reads its boxes.
const char PART_BOX_READER[] = "box-reader";
// launch=COMMAND: the box reader with COMMAND in its box, which it starts
// with ShellExecuteExA and waits for at each WM_POWERBROADCAST, as Somnivo
// does with its Suspend box. COMMAND has no blank.
const char PART_LAUNCHER[] = "launch=";

#endif
