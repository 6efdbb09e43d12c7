#include "native_powrprof.h"

#include <windows.h>

NativePowrprofFirst::NativePowrprofFirst(const std::string &exeName)
    : key_("Software\\Wine\\AppDefaults\\" + exeName) {
    HKEY overrides = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &overrides, nullptr) != ERROR_SUCCESS)
        return;
    const char order[] = "native,builtin";
    // sizeof order counts the terminating NUL, which a REG_SZ value stores.
    set_ = RegSetValueExA(overrides, "powrprof", 0, REG_SZ, reinterpret_cast<const BYTE *>(order),
                          sizeof order) == ERROR_SUCCESS;
    RegCloseKey(overrides);
}

NativePowrprofFirst::~NativePowrprofFirst() {
    // The subkey goes first, since RegDeleteKeyA does not delete a key that still has subkeys.
    RegDeleteKeyA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
}

StandInPowrprof::StandInPowrprof(const std::string &standIn, const std::string &exeName)
    : nativeFirst_(exeName) {
    char system32[MAX_PATH] = "";
    UINT length = GetSystemDirectoryA(system32, sizeof system32);
    // Without the override or a fitting path, setAside_ stays empty, so the destructor leaves
    // System32 alone.
    if (!nativeFirst_.Set() || length == 0 || length >= sizeof system32)
        return;
    system32Copy_ = std::string(system32) + "\\powrprof.dll";
    setAside_ = system32Copy_ + ".somnivo-set-aside";
    // A copy set aside before is Wine's own; the one in its place is a stand-in.
    if (GetFileAttributesA(setAside_.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !CopyFileA(system32Copy_.c_str(), setAside_.c_str(), TRUE))
        return;
    // FALSE lets the copy replace the file already there.
    installed_ = CopyFileA(standIn.c_str(), system32Copy_.c_str(), FALSE) != FALSE;
}

StandInPowrprof::~StandInPowrprof() {
    if (!setAside_.empty())
        MoveFileExA(setAside_.c_str(), system32Copy_.c_str(), MOVEFILE_REPLACE_EXISTING);
}
