// How the bare programs reach a system DLL's function without importing
// it, so that what they load is what the figure they stand in for loads.
#ifndef SOMNIVO_BENCH_DLL_FUNCTION_H
#define SOMNIVO_BENCH_DLL_FUNCTION_H

#include <windows.h>

// Null when the DLL or the function is missing. Through the generic
// function type, which converts to any other without a warning.
template <typename Function> Function Lookup(HMODULE module, const char *name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(module ? GetProcAddress(module, name) : nullptr));
}

#endif
