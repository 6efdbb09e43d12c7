/*
 * Runs Windows Installer packages for the tests and reads back what they leave. msiexec is started
 * silently with a time limit, and each package's properties and word count are read from its own
 * database. The installed product's state and details are read from the installer's records, and
 * the per-user folders come from the shell's folder IDs. ProductCodeOf ties a package file to its
 * installed product, and Repair, InstalledForThisUser, ProductInfo and RemoveEveryInstall rely on
 * it. RemoveEveryInstall ends running programs and drops pending renames before it uninstalls, and
 * it deletes leftover folders last.
 */
#include "installed_package.h"

#include "process_windows.h"

#include <msi.h>
#include <msidefs.h>
#include <msiquery.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <set>
#include <vector>

namespace installer {

namespace {

// The call's result is not checked; the buffer starts empty. The shell gives the folder without a
// closing backslash, so callers append "\\name".
std::string FolderPath(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::string VariantPath(const std::string &name) {
    return RunnablePath((std::string(SOMNIVO_INSTALLER_VARIANTS_DIR) + "/" + name).c_str());
}

// Closes an installer handle at the end of its scope.
class MsiHandle {
  public:
    MsiHandle() = default;
    ~MsiHandle() {
        if (handle_)
            MsiCloseHandle(handle_);
    }
    MsiHandle(const MsiHandle &) = delete;
    MsiHandle &operator=(const MsiHandle &) = delete;
    // Overloading unary & lets an installer call that fills an MSIHANDLE* write straight into the
    // wrapper. Each instance here is filled once.
    MSIHANDLE *operator&() { return &handle_; }
    // Lets the wrapper be passed where the API takes a handle as input.
    operator MSIHANDLE() const { return handle_; }

  private:
    // 0 stands for no handle, and the destructor closes only a nonzero one.
    MSIHANDLE handle_ = 0;
};

std::string ProductCodeOf(const Package &package) {
    return PackageProperty(package, "ProductCode").value_or("");
}

std::vector<std::string> ProductsOfUpgradeCode(const std::string &upgradeCode) {
    std::vector<std::string> products;
    // A product code is a braced GUID of 38 characters, plus the NUL.
    char product[39] = "";
    // Indexes count up from 0 until the call returns anything but success, which covers both the
    // end of the list and an error.
    for (DWORD index = 0;
         MsiEnumRelatedProductsA(upgradeCode.c_str(), 0, index, product) == ERROR_SUCCESS; ++index)
        products.push_back(product);
    return products;
}

// Deletes the folder and all it holds, as Explorer does, asking nothing.
void RemoveFolderTree(const std::string &path) {
    // A list of paths, each ended by a NUL, the list by another.
    const std::string paths = path + '\0';
    SHFILEOPSTRUCTA removal = {};
    removal.wFunc = FO_DELETE;
    removal.pFrom = paths.c_str();
    // FOF_NO_UI shows no confirmation, progress or error. The result is not examined, so a folder
    // that is already gone passes silently.
    removal.fFlags = FOF_NO_UI;
    SHFileOperationA(&removal);
}

// Ends every program started from the folder: a case that died leaves its
// Somnivo running, and files in use change what the installer does.
void EndProgramsRunningFrom(const std::string &folder) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32 entry;
    // Process32First requires dwSize to be set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                        entry.th32ProcessID);
        // Processes that cannot be opened with these rights are skipped.
        if (!process)
            continue;
        char image[MAX_PATH] = "";
        DWORD size = sizeof image;
        // Comparing with the folder plus a backslash stops a sibling such as
        // "...\\Somnivo2\\x.exe" from matching. For example, with folder "C:\\A\\Somnivo" the
        // first 13 characters are compared case-insensitively, so "c:\\a\\somnivo\\somnivo.exe"
        // matches.
        if (QueryFullProcessImageNameA(process, 0, image, &size) &&
            _strnicmp(image, (folder + "\\").c_str(), folder.size() + 1) == 0)
            EndProcess(process, PATIENCE_MS);
        CloseHandle(process);
    }
    CloseHandle(snapshot);
}

// A file in use is replaced or removed at the next restart of Windows, which
// never comes here: what is left to do then would act on a later case's files.
void ForgetRenamesAtRestart() {
    HKEY sessionManager = nullptr;
    // Write access to HKLM is needed. When the key cannot be opened, nothing is forgotten.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0,
                      KEY_SET_VALUE, &sessionManager) != ERROR_SUCCESS)
        return;
    // Deleting the value drops every pending rename on the machine, not only Somnivo's.
    RegDeleteValueA(sessionManager, "PendingFileRenameOperations");
    RegCloseKey(sessionManager);
}

// msiexec with the arguments and /qn, as a silent deployment runs it; its exit
// code, whole (the exit status of Wine's own process keeps only the low byte).
DWORD RunMsiexec(const std::string &arguments) {
    // /qn comes last, after any properties.
    std::string commandLine = "msiexec.exe " + arguments + " /qn";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    // When msiexec cannot be started, the system error code is returned in place of an exit code.
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return GetLastError();
    // If msiexec has not ended within PATIENCE_MS, the result stays STILL_ACTIVE, which matches no
    // expected code.
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(started.hProcess, PATIENCE_MS) == WAIT_OBJECT_0)
        GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return exitCode;
}

} // namespace

Package ThisBuild() {
    return {RunnablePath(SOMNIVO_MSI_BUILT_PATH), RunnablePath(SOMNIVO_EXE_BUILT_PATH)};
}

Package LaterVersion() {
    return {VariantPath("later.msi"), VariantPath("later/somnivo.exe")};
}

std::optional<Package> OtherArchitecture() {
    Package other = {VariantPath("other.msi"), VariantPath("other/somnivo.exe")};
    // Only the MSI decides whether the variant exists; its somnivo.exe is not checked.
    if (!Exists(other.msi))
        return std::nullopt;
    return other;
}

DWORD Install(const Package &package, const std::string &properties) {
    // The MSI path is quoted and the properties are passed as given. An empty properties string
    // only leaves an extra space before /qn.
    return RunMsiexec("/i \"" + package.msi + "\" " + properties);
}

DWORD Uninstall(const Package &package) {
    return RunMsiexec("/x \"" + package.msi + "\"");
}

DWORD Repair(const Package &package) {
    // What msiexec /famus asks for, which Wine's msiexec leaves undone: every
    // file, registry value and shortcut of the package written again.
    MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
    // An unreadable package gives an empty product code, and the call then fails with an installer
    // error.
    return MsiReinstallProductA(ProductCodeOf(package).c_str(),
                                REINSTALLMODE_FILEREPLACE | REINSTALLMODE_MACHINEDATA |
                                    REINSTALLMODE_USERDATA | REINSTALLMODE_SHORTCUT);
}

// Programs are ended first so that no file is in use, and earlier cases' restart renames are
// dropped before anything is uninstalled.
void RemoveEveryInstall() {
    EndProgramsRunningFrom(InstallFolder());
    ForgetRenamesAtRestart();
    std::vector<Package> packages = {ThisBuild(), LaterVersion()};
    if (std::optional<Package> other = OtherArchitecture())
        packages.push_back(*other);
    // The set uninstalls each product once, even when several packages lead to the same one.
    std::set<std::string> products;
    for (const Package &package : packages) {
        for (const std::string &product :
             ProductsOfUpgradeCode(PackageProperty(package, "UpgradeCode").value_or("")))
            products.insert(product);
        // Wine's own uninstall of a product whose files were in use leaves it
        // registered, yet no longer under its upgrade code.
        if (MsiQueryProductStateA(ProductCodeOf(package).c_str()) != INSTALLSTATE_UNKNOWN)
            products.insert(ProductCodeOf(package));
    }
    for (const std::string &product : products)
        RunMsiexec("/x " + product);
    // What the user made, and what a broken package may have left.
    RemoveFolderTree(InstallFolder());
    RemoveFolderTree(StartMenuFolder());
    DeleteFileA(StartupShortcut().c_str());
}

std::optional<std::string> PackageProperty(const Package &package, const char *name) {
    MsiHandle database;
    if (MsiOpenDatabaseA(package.msi.c_str(), MSIDBOPEN_READONLY, &database) != ERROR_SUCCESS)
        return std::nullopt;
    MsiHandle view;
    // The name goes between single quotes in the query, so it must hold no quote itself.
    std::string query =
        std::string("SELECT `Value` FROM `Property` WHERE `Property` = '") + name + "'";
    if (MsiDatabaseOpenViewA(database, query.c_str(), &view) != ERROR_SUCCESS ||
        MsiViewExecute(view, 0) != ERROR_SUCCESS)
        return std::nullopt;
    MsiHandle record;
    const UINT fetched = MsiViewFetch(view, &record);
    // The query found no row: the package is readable but lacks the property.
    if (fetched == ERROR_NO_MORE_ITEMS)
        return "";
    if (fetched != ERROR_SUCCESS)
        return std::nullopt;
    char value[256] = "";
    DWORD size = sizeof value;
    // The copy's result is not checked; value starts empty.
    MsiRecordGetStringA(record, 1, value, &size);
    return value;
}

int PackageWordCount(const Package &package) {
    MsiHandle summary;
    if (MsiGetSummaryInformationA(0, package.msi.c_str(), 0, &summary) != ERROR_SUCCESS)
        return 0;
    UINT type = 0;
    INT value = 0;
    FILETIME time;
    DWORD size = 0;
    // Word count is an integer property, so no string buffer is passed and its size is 0.
    MsiSummaryInfoGetPropertyA(summary, PID_WORDCOUNT, &type, &value, &time, nullptr, &size);
    return value;
}

bool InstalledForThisUser(const Package &package) {
    char state[16] = "";
    DWORD size = sizeof state;
    // Only the per-user unmanaged context is asked, so a per-machine install gives false. The
    // state arrives as a string, and "5" is INSTALLSTATE_DEFAULT.
    return MsiGetProductInfoExA(ProductCodeOf(package).c_str(), nullptr,
                                MSIINSTALLCONTEXT_USERUNMANAGED, INSTALLPROPERTY_PRODUCTSTATE,
                                state, &size) == ERROR_SUCCESS &&
           std::string(state) == "5";
}

std::string ProductInfo(const Package &package, const char *property) {
    char value[MAX_PATH] = "";
    DWORD size = sizeof value;
    // An unknown product or property gives "".
    if (MsiGetProductInfoA(ProductCodeOf(package).c_str(), property, value, &size) != ERROR_SUCCESS)
        return "";
    return value;
}

std::string InstallFolder() {
    return FolderPath(CSIDL_LOCAL_APPDATA) + "\\Programs\\Somnivo";
}

std::string InstalledFile(const std::string &name) {
    return InstallFolder() + "\\" + name;
}

std::string StartMenuFolder() {
    return FolderPath(CSIDL_PROGRAMS) + "\\Somnivo";
}

std::string StartMenuShortcut(const std::string &name) {
    return StartMenuFolder() + "\\" + name + ".lnk";
}

std::string StartupShortcut() {
    return FolderPath(CSIDL_STARTUP) + "\\Somnivo.lnk";
}

std::optional<Shortcut> ReadShortcut(const std::string &path) {
    if (!Exists(path))
        return std::nullopt;
    // S_FALSE still counts as SUCCEEDED, so every successful initialization is balanced by
    // CoUninitialize. A failed one, such as another threading mode, is not undone.
    HRESULT initialized = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<Shortcut> shortcut;
    IShellLinkA *link = nullptr;
    IPersistFile *file = nullptr;
    // Each byte becomes one wide character, which keeps ASCII paths intact.
    std::wstring widePath(path.begin(), path.end());
    // The steps short-circuit, so a failure at any of them yields nothing even though the file
    // exists.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void **>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file))) &&
        SUCCEEDED(file->Load(widePath.c_str(), STGM_READ))) {
        char target[MAX_PATH] = "";
        char folder[MAX_PATH] = "";
        char arguments[MAX_PATH] = "";
        link->GetPath(target, sizeof target, nullptr, 0);
        link->GetWorkingDirectory(folder, sizeof folder);
        link->GetArguments(arguments, sizeof arguments);
        shortcut = Shortcut{target, folder, arguments};
    }
    // The interfaces are released in reverse order of acquisition, before COM is uninitialized.
    if (file)
        file->Release();
    if (link)
        link->Release();
    if (SUCCEEDED(initialized))
        CoUninitialize();
    return shortcut;
}

bool Exists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> ReadBytes(const std::string &path) {
    // FILE_SHARE_READ makes the open fail while another handle has the file open for writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Stops at end of file (read is 0) or on an error. In the error case the bytes read so far are
    // returned.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::string &path, const std::string &bytes) {
    // CREATE_ALWAYS truncates or creates the file. A failure to open is silent and writes nothing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
}

bool UserKeyExists(const char *key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

} // namespace installer
