// The Windows Installer package as an administrator and a user meet it:
// msiexec run silently, the per-user places the package writes to, its
// shortcuts read through the shell, and its product in the installer's records.
#ifndef SOMNIVO_TESTS_INSTALLER_INSTALLED_PACKAGE_H
#define SOMNIVO_TESTS_INSTALLER_INSTALLED_PACKAGE_H

#include <windows.h>

#include <optional>
#include <string>

namespace installer {

// Long enough for msiexec under Wine on a busy machine; a step that takes
// this long has failed.
constexpr DWORD PATIENCE_MS = 60000;

// A package and the somnivo.exe it holds, both as built.
struct Package {
    std::string msi;
    std::string somnivoExe;
};
// The package of this build tree.
Package ThisBuild();
// The same sources one minor version up, made by the tests' fixture.
Package LaterVersion();
// This version for the other architecture, where the fixture makes one.
std::optional<Package> OtherArchitecture();

DWORD Install(const Package &package, const std::string &properties = "");
DWORD Uninstall(const Package &package);
// Writes every file, registry value and shortcut of the installed package
// again, as a repair from Apps & features does, silently.
DWORD Repair(const Package &package);

// Uninstalls every Somnivo, of either architecture and any version, and
// removes what the tests left in its folder, so that each case starts from a
// machine that never had it.
void RemoveEveryInstall();

// A property of the package's Property table; empty when it has none, and
// nothing when the package could not be read.
std::optional<std::string> PackageProperty(const Package &package, const char *name);
// The summary information's word count: its bits say what the package asks
// of Windows (8: no elevation); 0 when it could not be read.
int PackageWordCount(const Package &package);
// Whether the package's product is installed, for this user alone.
bool InstalledForThisUser(const Package &package);
// What Apps & features shows of the installed product (INSTALLPROPERTY_...).
std::string ProductInfo(const Package &package, const char *property);

// %LOCALAPPDATA%\Programs\Somnivo, and a file in it.
std::string InstallFolder();
std::string InstalledFile(const std::string &name);
// The Start menu's folder of Somnivo, a shortcut in it by its name (Somnivo's
// own by default), and the Startup shortcut.
std::string StartMenuFolder();
std::string StartMenuShortcut(const std::string &name = "Somnivo");
std::string StartupShortcut();

// What a shortcut starts, and where, as the shell reads it.
struct Shortcut {
    std::string target;
    std::string workingDirectory;
    std::string arguments;
};
// Nothing when there is no shortcut file there.
std::optional<Shortcut> ReadShortcut(const std::string &path);

bool Exists(const std::string &path);
// Nothing when the file is missing.
std::optional<std::string> ReadBytes(const std::string &path);
void WriteBytes(const std::string &path, const std::string &bytes);
// Whether HKCU\<key> exists.
bool UserKeyExists(const char *key);

} // namespace installer

#endif
