// The host build's stand-in for the platform's <shellscalingapi.h>: the DPI
// of a monitor, which shcore.dll tells from Windows 8.1 on.
#ifndef SOMNIVO_FAKE_SHELLSCALINGAPI_H
#define SOMNIVO_FAKE_SHELLSCALINGAPI_H

#include <windows.h>

enum MONITOR_DPI_TYPE { MDT_EFFECTIVE_DPI = 0, MDT_ANGULAR_DPI = 1, MDT_RAW_DPI = 2 };

// Reached only through GetProcAddress.
HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT *dpiX, UINT *dpiY);

#endif
