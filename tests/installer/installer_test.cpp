// The Windows Installer package end to end: installed, upgraded, repaired and
// uninstalled silently by msiexec, as an administrator deploys it, and
// Somnivo started from its shortcuts as Windows starts it.
#include "installed_package.h"

#include "process_windows.h"
#include "somnivo_version.h"
#include "ui/resource.h"
#include "ui/window_classes.h"

#include <gtest/gtest.h>
#include <msi.h>

#include <vector>

namespace installer {
namespace {

// The user's settings, with bytes a rewrite would not keep: an unknown line
// and no line end at the end.
const std::string USER_SETTINGS =
    "Suspend=C:\\Tools\\before sleep.bat\r\nResume=\r\nMinimize=YES\r\nColour=blue";

// Without case, as Windows compares paths; a folder's closing backslash names
// the same folder.
bool SamePath(std::string one, std::string other) {
    for (std::string *path : {&one, &other})
        while (!path->empty() && path->back() == '\\')
            path->pop_back();
    return lstrcmpiA(one.c_str(), other.c_str()) == 0;
}

// Whether two files hold the same bytes; a failure names them and their sizes.
::testing::AssertionResult SameBytes(const std::string &one, const std::string &other) {
    std::optional<std::string> oneBytes = ReadBytes(one);
    std::optional<std::string> otherBytes = ReadBytes(other);
    if (oneBytes && oneBytes == otherBytes)
        return ::testing::AssertionSuccess();
    auto size = [](const std::optional<std::string> &bytes) {
        return bytes ? std::to_string(bytes->size()) + " bytes" : std::string("missing");
    };
    return ::testing::AssertionFailure() << one << " (" << size(oneBytes) << ") differs from "
                                         << other << " (" << size(otherBytes) << ")";
}

// Every shortcut starts a program of the install folder, in that folder.
void ExpectShortcutToInstalled(const std::string &path, const char *program = "somnivo.exe",
                               const char *arguments = "") {
    std::optional<Shortcut> shortcut = ReadShortcut(path);
    ASSERT_TRUE(shortcut) << "no shortcut " << path;
    EXPECT_PRED2(SamePath, shortcut->target, InstalledFile(program)) << path;
    EXPECT_PRED2(SamePath, shortcut->workingDirectory, InstallFolder()) << path;
    EXPECT_EQ(shortcut->arguments, arguments) << path;
}

// The Start menu's ways to a sleep that waits for the whole suspend command.
const char SLEEP_SHORTCUT[] = "Sleep after the suspend command";
const char HIBERNATE_SHORTCUT[] = "Hibernate after the suspend command";

// A Somnivo started as Explorer starts a shortcut, at sign-in or from the
// Start menu: the shortcut's target, with its arguments, in its working
// directory.
class ShortcutStartedSomnivo {
  public:
    void Open(const std::string &path) {
        std::optional<Shortcut> shortcut = ReadShortcut(path);
        ASSERT_TRUE(shortcut) << "no shortcut " << path;
        ASSERT_TRUE(process_.Start(shortcut->target, shortcut->arguments,
                                   shortcut->workingDirectory, SW_SHOWNORMAL))
            << "cannot start " << shortcut->target << ": error " << GetLastError();
        const DWORD deadline = GetTickCount() + PATIENCE_MS;
        while (!window_ && GetTickCount() < deadline) {
            std::vector<HWND> windows =
                TopLevelWindows(process_.Id(), SETTINGS_WINDOW_CLASS, SETTINGS_WINDOW_TITLE);
            if (windows.size() == 1 && IsWindowVisible(windows.front()))
                window_ = windows.front();
            else
                Sleep(20);
        }
        ASSERT_TRUE(window_) << "no settings window shown by process " << process_.Id();
    }

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
        DWORD_PTR answer = 0;
        EXPECT_TRUE(SendMessageTimeoutA(window_, message, wParam, lParam, SMTO_NORMAL, PATIENCE_MS,
                                        &answer))
            << "no answer to message 0x" << std::hex << message;
        return static_cast<LRESULT>(answer);
    }

    void TypeSuspendCommand(const std::string &command) const {
        HWND edit = GetDlgItem(window_, IDC_SUSPEND_EDIT);
        DWORD_PTR set = 0;
        SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(command.c_str()),
                            SMTO_NORMAL, PATIENCE_MS, &set);
        ASSERT_TRUE(set) << "the Suspend box took no text";
    }

    // Closes the window as its close box does; whether the process ended.
    bool Close() const {
        PostMessageA(window_, WM_CLOSE, 0, 0);
        return WaitForSingleObject(process_.Handle(), PATIENCE_MS) == WAIT_OBJECT_0;
    }

  private:
    // Ended should it still run, so one failed case leaves nothing behind.
    StartedProcess process_{PATIENCE_MS};
    HWND window_ = nullptr;
};

// Each case starts on a machine that never had Somnivo, and leaves one.
class Installer : public ::testing::Test {
  protected:
    void SetUp() override { RemoveEveryInstall(); }
    void TearDown() override { RemoveEveryInstall(); }
};

TEST_F(Installer, InstallsForThisUserAloneWithoutElevation) {
    // Word count bit 3: no administrator needed, so no elevation prompt.
    EXPECT_EQ(PackageWordCount(ThisBuild()) & 8, 8);
    EXPECT_EQ(PackageProperty(ThisBuild(), "ALLUSERS"), "");

    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(InstalledForThisUser(ThisBuild()));
    EXPECT_TRUE(SameBytes(InstalledFile("somnivo.exe"), ThisBuild().somnivoExe));
    EXPECT_TRUE(
        SameBytes(InstalledFile("somnivo-sleep.exe"), RunnablePath(SOMNIVO_SLEEP_EXE_BUILT_PATH)));
    EXPECT_TRUE(Exists(InstalledFile("powersim.exe")));
    EXPECT_TRUE(SameBytes(InstalledFile("README.txt"), RunnablePath(README_BUILT_PATH)));
    EXPECT_FALSE(Exists(InstalledFile("suspend.ini")));
}

TEST_F(Installer, ShowsInAppsAndFeaturesWithNameVersionPublisherAndMoon) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ProductInfo(ThisBuild(), INSTALLPROPERTY_INSTALLEDPRODUCTNAME), "Somnivo");
    EXPECT_EQ(ProductInfo(ThisBuild(), INSTALLPROPERTY_VERSIONSTRING), SOMNIVO_VERSION);
    EXPECT_EQ(ProductInfo(ThisBuild(), INSTALLPROPERTY_PUBLISHER), SOMNIVO_AUTHORS);
    // Windows Installer keeps the icon of Apps & features in its own folder.
    std::string icon = ProductInfo(ThisBuild(), INSTALLPROPERTY_PRODUCTICON);
    EXPECT_TRUE(SameBytes(icon, RunnablePath(ICON_SOURCE_PATH)));
    // Nothing to change, but an uninstall entry.
    EXPECT_EQ(PackageProperty(ThisBuild(), "ARPNOMODIFY"), "1");
    EXPECT_EQ(PackageProperty(ThisBuild(), "ARPNOREMOVE"), "");
}

TEST_F(Installer, StartMenuAndStartupShortcutsStartSomnivoInItsFolder) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    ExpectShortcutToInstalled(StartMenuShortcut());
    ExpectShortcutToInstalled(StartupShortcut());
}

TEST_F(Installer, StartMenuShortcutsSleepOrHibernateAfterTheSuspendCommand) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    ExpectShortcutToInstalled(StartMenuShortcut(SLEEP_SHORTCUT), "somnivo-sleep.exe");
    ExpectShortcutToInstalled(StartMenuShortcut(HIBERNATE_SHORTCUT), "somnivo-sleep.exe",
                              "--hibernate");
}

// The Start menu keeps its shortcut. An update keeps the choice made before,
// unless its own command line makes another.
TEST_F(Installer, StartWithWindowsOffLeavesOutTheStartupShortcutUntilAskedFor) {
    struct Update {
        const char *properties;
        bool startupShortcut;
    };
    for (const Update &update : {Update{"", false}, Update{"STARTWITHWINDOWS=1", true}}) {
        SCOPED_TRACE(std::string("update with \"") + update.properties + "\"");
        ASSERT_EQ(Install(ThisBuild(), "STARTWITHWINDOWS=0"), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_FALSE(Exists(StartupShortcut()));
        ExpectShortcutToInstalled(StartMenuShortcut());

        ASSERT_EQ(Install(LaterVersion(), update.properties), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(Exists(StartupShortcut()), update.startupShortcut);
        ExpectShortcutToInstalled(StartMenuShortcut());
        RemoveEveryInstall();
    }
}

TEST_F(Installer, SomnivoStartedAtSignInKeepsItsSettingsBesideItself) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    ShortcutStartedSomnivo somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Open(StartupShortcut()));
    ASSERT_NO_FATAL_FAILURE(somnivo.TypeSuspendCommand("before sleep.bat"));
    ASSERT_TRUE(somnivo.Close());
    EXPECT_EQ(ReadBytes(InstalledFile("suspend.ini")),
              "Suspend=before sleep.bat\r\nResume=\r\nMinimize=NO\r\n");
}

TEST_F(Installer, UpgradeReplacesTheProgramAndKeepsTheSettings) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    WriteBytes(InstalledFile("suspend.ini"), USER_SETTINGS);

    ASSERT_EQ(Install(LaterVersion()), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(InstalledForThisUser(LaterVersion()));
    EXPECT_FALSE(InstalledForThisUser(ThisBuild()));
    EXPECT_TRUE(SameBytes(InstalledFile("somnivo.exe"), LaterVersion().somnivoExe));
    EXPECT_EQ(ReadBytes(InstalledFile("suspend.ini")), USER_SETTINGS);
    ExpectShortcutToInstalled(StartupShortcut());

    // A repair puts back every file of the package, and only those.
    DeleteFileA(InstalledFile("README.txt").c_str());
    ASSERT_EQ(Repair(LaterVersion()), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(Exists(InstalledFile("README.txt")));
    EXPECT_EQ(ReadBytes(InstalledFile("suspend.ini")), USER_SETTINGS);
}

TEST_F(Installer, OlderVersionIsRefusedOverANewerOne) {
    ASSERT_EQ(Install(LaterVersion()), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_INSTALL_FAILURE));
    EXPECT_FALSE(InstalledForThisUser(ThisBuild()));
    EXPECT_TRUE(InstalledForThisUser(LaterVersion()));
    EXPECT_TRUE(SameBytes(InstalledFile("somnivo.exe"), LaterVersion().somnivoExe));
}

// Both architectures install into the one folder and would both start at
// sign-in: either refuses while the other is there. Once the other is
// uninstalled it installs, with the same settings.
TEST_F(Installer, OtherArchitectureMustBeUninstalledFirst) {
    std::optional<Package> other = OtherArchitecture();
    if (!other)
        GTEST_SKIP() << "32-bit Windows installs no 64-bit package; the win64 preset tries both";
    for (const auto &[first, second] :
         {std::make_pair(*other, ThisBuild()), std::make_pair(ThisBuild(), *other)}) {
        SCOPED_TRACE(first.msi + " then " + second.msi);
        ASSERT_EQ(Install(first), static_cast<DWORD>(ERROR_SUCCESS));
        WriteBytes(InstalledFile("suspend.ini"), USER_SETTINGS);
        EXPECT_EQ(Install(second), static_cast<DWORD>(ERROR_INSTALL_FAILURE));
        EXPECT_TRUE(InstalledForThisUser(first));
        EXPECT_FALSE(InstalledForThisUser(second));
        EXPECT_TRUE(SameBytes(InstalledFile("somnivo.exe"), first.somnivoExe));

        ASSERT_EQ(Uninstall(first), static_cast<DWORD>(ERROR_SUCCESS));
        ASSERT_EQ(Install(second), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_TRUE(SameBytes(InstalledFile("somnivo.exe"), second.somnivoExe));
        ExpectShortcutToInstalled(StartupShortcut());
        EXPECT_EQ(ReadBytes(InstalledFile("suspend.ini")), USER_SETTINGS);
        RemoveEveryInstall();
    }
}

TEST_F(Installer, UninstallRemovesWhatItMadeAndLeavesTheSettings) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    WriteBytes(InstalledFile("suspend.ini"), USER_SETTINGS);

    ASSERT_EQ(Uninstall(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(InstalledForThisUser(ThisBuild()));
    for (const char *name : {"somnivo.exe", "somnivo-sleep.exe", "powersim.exe", "README.txt"})
        EXPECT_FALSE(Exists(InstalledFile(name))) << name;
    for (const char *name : {"Somnivo", SLEEP_SHORTCUT, HIBERNATE_SHORTCUT})
        EXPECT_FALSE(Exists(StartMenuShortcut(name))) << name;
    EXPECT_FALSE(Exists(StartMenuFolder()));
    EXPECT_FALSE(Exists(StartupShortcut()));
    EXPECT_FALSE(UserKeyExists("Software\\Somnivo"));
    EXPECT_EQ(ReadBytes(InstalledFile("suspend.ini")), USER_SETTINGS);
}

TEST_F(Installer, UninstallWithoutSettingsLeavesNoFolder) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_EQ(Uninstall(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(Exists(InstallFolder()));
}

// Windows Installer closes a running Somnivo through the Restart Manager
// (Vista and later), or replaces its files at the next restart (Windows XP,
// Wine). Either way the settings typed into it are saved where they belong.
TEST_F(Installer, RunningSomnivoLosesNoSettingsInAnUpgrade) {
    ASSERT_EQ(Install(ThisBuild()), static_cast<DWORD>(ERROR_SUCCESS));
    ShortcutStartedSomnivo somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Open(StartMenuShortcut()));
    ASSERT_NO_FATAL_FAILURE(somnivo.TypeSuspendCommand("typed.bat"));

    const DWORD upgraded = Install(LaterVersion());
    EXPECT_TRUE(upgraded == ERROR_SUCCESS || upgraded == ERROR_SUCCESS_REBOOT_REQUIRED)
        << "msiexec ended with " << upgraded;
    EXPECT_TRUE(InstalledForThisUser(LaterVersion()));

    // What the Restart Manager sends a window of a program whose files are in use.
    EXPECT_TRUE(somnivo.Send(WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP));
    somnivo.Send(WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
    const std::string typed = "Suspend=typed.bat\r\nResume=\r\nMinimize=NO\r\n";
    EXPECT_EQ(ReadBytes(InstalledFile("suspend.ini")), typed);
    EXPECT_TRUE(somnivo.Close());
    EXPECT_EQ(ReadBytes(InstalledFile("suspend.ini")), typed);
}

} // namespace
} // namespace installer
