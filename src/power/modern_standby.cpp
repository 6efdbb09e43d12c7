#include "power/modern_standby.h"

#include "platform/system_dlls.h"

#include <powrprof.h>

#include <stddef.h>

// Older headers name the Modern Standby flag ("AoAc") spare2[2].
static_assert(offsetof(SYSTEM_POWER_CAPABILITIES, spare2) + 2 == 20,
              "the Modern Standby flag is byte 20 of the power capabilities");

namespace {

typedef BOOLEAN(WINAPI *CapabilitiesFunction)(SYSTEM_POWER_CAPABILITIES *capabilities);

} // namespace

// powrprof.dll is no KnownDLL: imported, or loaded by name, it would be
// taken from beside the exe before System32.
bool UsesModernStandby() {
    HMODULE powrprof = LoadSystem32Dll("powrprof.dll");
    CapabilitiesFunction getCapabilities =
        DllFunction<CapabilitiesFunction>(powrprof, "GetPwrCapabilities");
    // Wine fills in only the bytes before the flag and leaves it as it was.
    SYSTEM_POWER_CAPABILITIES capabilities = {};
    bool modern = getCapabilities && getCapabilities(&capabilities) && capabilities.spare2[2];
    if (powrprof)
        FreeLibrary(powrprof);
    return modern;
}
