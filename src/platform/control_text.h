// Reading the text of a child control at this moment, for the callers that
// need to tell a missing control from an empty one, and either from a text
// that could not be read for want of memory.
#ifndef SOMNIVO_PLATFORM_CONTROL_TEXT_H
#define SOMNIVO_PLATFORM_CONTROL_TEXT_H

#include <windows.h>

enum class ControlText { Missing, Empty, Read, NoMemory };

// On ControlText::Read, *text is the control's text, zero-terminated, in a
// block from GlobalAlloc that the caller releases with GlobalFree; otherwise
// *text is left alone.
ControlText ReadControlText(HWND parent, int id, char **text);

#endif
