// A save that fails anywhere keeps the former suspend.ini, leaves no
// temporary file behind and says so in the one error box. The failures are
// made real where the host allows it (a directory in the way, a file size
// limit) and injected into the fake where it does not.
#include "settings_test_support.h"
#include "expected_calls.h"
#include "case_name.h"
#include "fake_win32.h"
#include "message_boxes.h"
#include "test_directory.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const std::string FORMER = "Suspend=former.bat\r\nResume=\r\nMinimize=NO\r\n";

class SaveFailure : public InFreshDirectory {
  protected:
    void SetUp() override {
        InFreshDirectory::SetUp();
        fake::Reset();
        WriteFile("suspend.ini", FORMER);
        SetSettings({"new.bat", "r.bat", true});
    }
    // The failures injected here must not reach the cases that use real files only.
    void TearDown() override {
        fake::Reset();
        InFreshDirectory::TearDown();
    }

    void ExpectFormerFileKept(const WatchMessageBoxes &watch,
                              const std::vector<std::string> &entries = {"suspend.ini"}) {
        EXPECT_EQ(ReadFile("suspend.ini"), FORMER);
        EXPECT_EQ(DirectoryEntries(), entries);
        EXPECT_EQ(watch.Seen(), std::vector<SeenMessageBox>{SAVE_ERROR});
        for (const fake::MessageBox &box : fake::MessageBoxes())
            EXPECT_EQ(box.owner, nullptr);
    }
};

TEST_F(SaveFailure, TemporaryFileCannotBeCreated) {
    std::filesystem::create_directory(TemporaryFileName());
    WatchMessageBoxes watch;
    SaveSettings();
    ExpectFormerFileKept(watch, {"suspend.ini", TemporaryFileName()});
    EXPECT_TRUE(NextCallsAre({"MoveFileExA"}, NOTHING));
}

// As on a full disk: the write itself fails after the file was created.
TEST_F(SaveFailure, WritingTheTemporaryFileFails) {
    struct rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit tiny = before;
    tiny.rlim_cur = 10;
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    WatchMessageBoxes watch;
    SaveSettings();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_DFL);
    ExpectFormerFileKept(watch);
    EXPECT_TRUE(NextCallsAre({"MoveFileExA"}, NOTHING));
}

// The bytes never reached the disk: moving them in could leave an empty file
// after a power cut.
TEST_F(SaveFailure, FlushingTheTemporaryFileFails) {
    fake::FailFlushFileBuffers();
    WatchMessageBoxes watch;
    SaveSettings();
    ExpectFormerFileKept(watch);
    EXPECT_TRUE(NextCallsAre({"MoveFileExA"}, NOTHING));
    EXPECT_EQ(fake::OpenFileHandles(), 0);
}

// Another program holding suspend.ini for a moment makes the replace fail
// with one of two errors; those are waited out for about a second, any
// other failure is reported at once.
struct ReplaceCase {
    const char *what;
    DWORD error;
    int failures;
    int tries;
    bool saved;
};

void PrintTo(const ReplaceCase &replace, std::ostream *out) {
    *out << replace.what;
}

const ReplaceCase REPLACE_CASES[] = {
    {"a sharing violation for a moment", ERROR_SHARING_VIOLATION, 3, 4, true},
    {"access denied until the last try", ERROR_ACCESS_DENIED, 9, 10, true},
    {"a lasting sharing violation", ERROR_SHARING_VIOLATION, fake::LASTING, 10, false},
    {"lasting access denied", ERROR_ACCESS_DENIED, fake::LASTING, 10, false},
    {"another error, though only once", ERROR_WRITE_PROTECT, 1, 1, false},
};

class ReplaceFailure : public SaveFailure, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceFailure, IsWaitedOutOnlyWhileAnotherProgramMayHoldTheFile) {
    const ReplaceCase &replace = GetParam();
    fake::FailMoveFile(replace.error, replace.failures);
    WatchMessageBoxes watch;
    SaveSettings();

    Calls expected = {SaveCall()};
    for (int tries = 1; tries < replace.tries; ++tries) {
        expected.push_back("Sleep(100)");
        expected.push_back(SaveCall());
    }
    if (!replace.saved)
        expected.push_back("DeleteFileA(\"" + TemporaryFileName() + "\")");
    EXPECT_TRUE(NextCallsAre({"MoveFileExA", "Sleep", "DeleteFileA"}, expected));
    if (replace.saved) {
        EXPECT_TRUE(watch.Seen().empty());
        EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=new.bat\r\nResume=r.bat\r\nMinimize=YES\r\n");
        EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"suspend.ini"});
    } else {
        ExpectFormerFileKept(watch);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, ReplaceFailure, ::testing::ValuesIn(REPLACE_CASES),
                         NamedByWhat());

// A directory named suspend.ini, and a read-only suspend.ini, refuse the
// replace as access denied for good: the box comes at once, with no wait.
struct LastingRefusalCase {
    const char *what;
    void (*makeRefusing)();
};

void PrintTo(const LastingRefusalCase &refusal, std::ostream *out) {
    *out << refusal.what;
}

const LastingRefusalCase LASTING_REFUSAL_CASES[] = {
    {"a directory named suspend.ini",
     [] {
         std::filesystem::remove("suspend.ini");
         std::filesystem::create_directory("suspend.ini");
     }},
    {"a read-only suspend.ini",
     [] {
         std::filesystem::permissions("suspend.ini", std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::remove);
     }},
};

class LastingRefusal : public SaveFailure,
                       public ::testing::WithParamInterface<LastingRefusalCase> {};

TEST_P(LastingRefusal, IsReportedAtOnce) {
    GetParam().makeRefusing();
    WatchMessageBoxes watch;
    SaveSettings();

    EXPECT_TRUE(NextCallsAre({"MoveFileExA", "GetFileAttributesA", "Sleep", "DeleteFileA"},
                             {SaveCall(), "GetFileAttributesA(\"suspend.ini\")",
                              "DeleteFileA(\"" + TemporaryFileName() + "\")"}));
    EXPECT_EQ(watch.Seen(), std::vector<SeenMessageBox>{SAVE_ERROR});
    // What was there stays: the directory, or the former content.
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"suspend.ini"});
    EXPECT_TRUE(std::filesystem::is_directory("suspend.ini") || ReadFile("suspend.ini") == FORMER);
}

INSTANTIATE_TEST_SUITE_P(Refusals, LastingRefusal, ::testing::ValuesIn(LASTING_REFUSAL_CASES),
                         NamedByWhat());

TEST_F(SaveFailure, NoFailureNoBox) {
    WatchMessageBoxes watch;
    SaveSettings();
    EXPECT_TRUE(watch.Seen().empty());
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=new.bat\r\nResume=r.bat\r\nMinimize=YES\r\n");
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"suspend.ini"});
}

} // namespace
