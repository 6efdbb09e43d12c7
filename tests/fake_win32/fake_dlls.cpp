// The DLL part of the fake: the Windows release the program runs on, the
// system DLLs it reaches at run time, the functions it looks up in them, and
// where a DLL is looked for.
#include "fake_state.h"

#include <powrprof.h>
#include <shellscalingapi.h>

#include <string.h>
#include <strings.h>

namespace fake {

namespace {

// One row for each release: the version numbers it reports and which loader and DPI features the
// fake acts as having or lacking.
struct ReleaseFeatures {
    Release release;
    DWORD major, minor; // as GetVersionExA reports them
    // Whether the loader understands LOAD_LIBRARY_SEARCH_SYSTEM32 and kernel32 hands out
    // SetDefaultDllDirectories and AddDllDirectory.
    bool system32SearchKnown;
    // Where the flag is not understood: true drops it silently, so the search goes on as without
    // it; false makes LoadLibraryExA fail with ERROR_INVALID_PARAMETER.
    bool unknownFlagsIgnored;
    bool shcorePresent;
    bool dpiForMonitorMissing;
    bool dpiForWindowMissing;
    bool suspendResumeFunctionsMissing;
};

// The table of fake_win32.h, row by row.
// clang-format off
const ReleaseFeatures RELEASES[] = {
    // release                  version  search  ignored shcore  !monitor !window !notices
    {Release::Xp,               5, 1,    false,  true,   false,  true,    true,   true},
    {Release::Vista,            6, 0,    false,  true,   false,  true,    true,   true},
    {Release::VistaKb2533623,   6, 0,    true,   false,  false,  true,    true,   true},
    {Release::Seven,            6, 1,    false,  false,  false,  true,    true,   true},
    {Release::SevenKb2533623,   6, 1,    true,   false,  false,  true,    true,   true},
    {Release::Eight,            6, 2,    true,   false,  true,   true,    true,   false},
    {Release::EightOne,         6, 2,    true,   false,  true,   false,   true,   false},
    {Release::TenBefore1607,    6, 2,    true,   false,  true,   false,   true,   false},
    {Release::Ten1607,          6, 2,    true,   false,  true,   false,   false,  false},
    {Release::Eleven,           6, 2,    true,   false,  true,   false,   false,  false},
};
// clang-format on

} // namespace

// A release missing from the table leaves the state untouched. A match overwrites all eight
// settings, so this must come before WithoutSystem32Search or WithoutGetDpiForWindow, or it undoes
// them.
void RunOn(Release release) {
    for (const ReleaseFeatures &features : RELEASES) {
        if (features.release != release)
            continue;
        state().versionMajor = features.major;
        state().versionMinor = features.minor;
        state().system32SearchKnown = features.system32SearchKnown;
        state().unknownFlagsIgnored = features.unknownFlagsIgnored;
        state().shcorePresent = features.shcorePresent;
        state().dpiForMonitorMissing = features.dpiForMonitorMissing;
        state().dpiForWindowMissing = features.dpiForWindowMissing;
        state().suspendResumeFunctionsMissing = features.suspendResumeFunctionsMissing;
    }
}

// Acts as a loader that refuses the flag outright: a load that passes it fails with
// ERROR_INVALID_PARAMETER, and kernel32 hands out neither function.
void WithoutSystem32Search() {
    state().system32SearchKnown = false;
    state().unknownFlagsIgnored = false;
}
void WithoutPowrprof() {
    state().withoutPowrprof = true;
}
// Matched exactly as the program spells the name (the set's count), while System32 names compare
// without case.
void PlantBesideExe(const std::string &dll) {
    state().plantedBesideExe.insert(dll);
}
// Loads minus frees over all modules; zero means each load was freed.
int LiveLoadedDlls() {
    int live = 0;
    for (const auto &loaded : state().loadedDlls)
        live += loaded.second;
    return live;
}
// Loads that found a planted copy beside the exe rather than the system's.
int PlantedDllsLoaded() {
    return state().plantedDllsLoaded;
}

} // namespace fake

using namespace fake;

namespace {

const char SYSTEM32[] = "C:\\WINDOWS\\system32";

// Through the generic function type, as the platform hands them out.
template <typename Function> FARPROC Address(Function *function) {
    // Through void (*)() first, the one function-pointer type that both casts accept.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// Only powrprof.dll and shcore.dll are in System32 here; every other name is not found there.
bool InSystem32(const std::string &dll) {
    if (strcasecmp(dll.c_str(), "powrprof.dll") == 0)
        return !state().withoutPowrprof;
    if (strcasecmp(dll.c_str(), "shcore.dll") == 0)
        return state().shcorePresent;
    return false;
}

// A system DLL by the name it has in the record: "powrprof".
HMODULE SystemModule(const std::string &dll) {
    // Called only with names InSystem32 accepted, which end in ".dll": "PowrProf.dll" becomes
    // "powrprof", the handle GetProcAddress compares with.
    std::string name = dll.substr(0, dll.size() - strlen(".dll"));
    for (char &c : name)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return static_cast<HMODULE>(SharedHandle(name));
}

HMODULE PlantedModule(const std::string &dll) {
    return static_cast<HMODULE>(SharedHandle(dll + " beside the exe"));
}

bool IsPlanted(HMODULE module) {
    for (const std::string &dll : state().plantedBesideExe)
        if (module == PlantedModule(dll))
            return true;
    return false;
}

// Where a name without a path is found: System32 only, or first beside the
// exe and then System32.
HMODULE Found(const std::string &dll, bool system32Only) {
    // A planted copy wins over System32 whenever the search is not confined there.
    if (!system32Only && state().plantedBesideExe.count(dll)) {
        ++state().plantedDllsLoaded;
        return PlantedModule(dll);
    }
    return InSystem32(dll) ? SystemModule(dll) : nullptr;
}

HMODULE FoundAt(const std::string &name, DWORD flags) {
    const std::string folder = std::string(SYSTEM32) + "\\";
    // A full path reaches a DLL only inside System32's own folder, compared without case; a
    // planted copy is never found this way.
    if (name.find('\\') != std::string::npos) {
        if (strncasecmp(name.c_str(), folder.c_str(), folder.size()) != 0)
            return nullptr;
        const std::string dll = name.substr(folder.size());
        return InSystem32(dll) ? SystemModule(dll) : nullptr;
    }
    // A loader that ignores the unknown flag searches as though none was given, so a planted DLL
    // beside the exe can then be found.
    if (!state().system32SearchKnown && state().unknownFlagsIgnored)
        flags &= ~LOAD_LIBRARY_SEARCH_SYSTEM32;
    // With no flags, the default set by SetDefaultDllDirectories decides.
    const bool system32Only =
        (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) || (flags == 0 && state().searchesSystem32Only);
    return Found(name, system32Only);
}

} // namespace

HMODULE LoadLibraryExA(LPCSTR name, HANDLE file, DWORD flags) {
    Record("LoadLibraryExA", name, file,
           Named(flags, {{LOAD_LIBRARY_SEARCH_SYSTEM32, "LOAD_LIBRARY_SEARCH_SYSTEM32"},
                         {LOAD_WITH_ALTERED_SEARCH_PATH, "LOAD_WITH_ALTERED_SEARCH_PATH"}}));
    // A loader that neither knows nor ignores the flag refuses the call before any search.
    if ((flags & LOAD_LIBRARY_SEARCH_SYSTEM32) && !state().system32SearchKnown &&
        !state().unknownFlagsIgnored) {
        state().lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    HMODULE module = FoundAt(name, flags);
    if (!module) {
        state().lastError = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    // One count for each successful load, to be matched by FreeLibrary.
    ++state().loadedDlls[module];
    return module;
}

BOOL FreeLibrary(HMODULE module) {
    Record("FreeLibrary", module);
    auto loaded = state().loadedDlls.find(module);
    // Freeing a module never loaded, or more often than it was loaded, counts as a bad close.
    if (loaded == state().loadedDlls.end() || loaded->second == 0) {
        ++state().badCloses;
        return FALSE;
    }
    --loaded->second;
    return TRUE;
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
    Record("GetSystemDirectoryA", size);
    // sizeof includes the NUL: the 19-character path needs 20 bytes. Too small a buffer gets 20,
    // the size it needs, and nothing written; success copies 20 bytes and returns 19, the length
    // without the NUL.
    if (size < sizeof SYSTEM32)
        return sizeof SYSTEM32;
    memcpy(buffer, SYSTEM32, sizeof SYSTEM32);
    return sizeof SYSTEM32 - 1;
}

BOOL SetDefaultDllDirectories(DWORD directories) {
    Record("SetDefaultDllDirectories",
           Named(directories, {{LOAD_LIBRARY_SEARCH_SYSTEM32, "LOAD_LIBRARY_SEARCH_SYSTEM32"}}));
    // Only exactly LOAD_LIBRARY_SEARCH_SYSTEM32 confines later flag-less loads; any other value,
    // combinations included, clears that.
    state().searchesSystem32Only = directories == LOAD_LIBRARY_SEARCH_SYSTEM32;
    return TRUE;
}

// Looked up only, to tell the System32 search is there.
void *AddDllDirectory(const wchar_t *) {
    Record("AddDllDirectory");
    return nullptr;
}

BOOL GetVersionExA(LPOSVERSIONINFOA version) {
    Record("GetVersionExA", Field("dwOSVersionInfoSize", version->dwOSVersionInfoSize));
    // Only the plain OSVERSIONINFOA size is accepted; anything else fails with the fields
    // untouched.
    if (version->dwOSVersionInfoSize != sizeof *version)
        return FALSE;
    version->dwMajorVersion = state().versionMajor;
    version->dwMinorVersion = state().versionMinor;
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    Record("GetProcAddress", module, name);
    // A planted DLL's functions are anyone's: none is taken for the system's.
    if (IsPlanted(module))
        return nullptr;
    // kernel32's two functions exist only where the System32 search is known, so finding them
    // tells the program it may pass the flag.
    if (module == SharedHandle("kernel32")) {
        if (!state().system32SearchKnown)
            return nullptr;
        if (strcmp(name, "SetDefaultDllDirectories") == 0)
            return Address(SetDefaultDllDirectories);
        if (strcmp(name, "AddDllDirectory") == 0)
            return Address(AddDllDirectory);
        return nullptr;
    }
    if (module == SharedHandle("powrprof") && strcmp(name, "GetPwrCapabilities") == 0)
        return Address(GetPwrCapabilities);
    if (module == SharedHandle("powrprof") && strcmp(name, "SetSuspendState") == 0)
        return Address(SetSuspendState);
    // Missing on releases before 8.1, as the table's "!monitor" column says.
    if (module == SharedHandle("shcore") && strcmp(name, "GetDpiForMonitor") == 0)
        return state().dpiForMonitorMissing ? nullptr : Address(GetDpiForMonitor);
    if (module != SharedHandle("user32"))
        return nullptr;
    // GetDpiForWindow and AdjustWindowRectExForDpi come only with Ten1607 and Eleven.
    if (!state().dpiForWindowMissing) {
        if (strcmp(name, "GetDpiForWindow") == 0)
            return Address(GetDpiForWindow);
        if (strcmp(name, "AdjustWindowRectExForDpi") == 0)
            return Address(AdjustWindowRectExForDpi);
    }
    // Before 8, user32 hands out no other name, whatever is asked for.
    if (state().suspendResumeFunctionsMissing)
        return nullptr;
    if (strcmp(name, "RegisterSuspendResumeNotification") == 0)
        return Address(RegisterSuspendResumeNotification);
    if (strcmp(name, "UnregisterSuspendResumeNotification") == 0)
        return Address(UnregisterSuspendResumeNotification);
    return nullptr;
}
