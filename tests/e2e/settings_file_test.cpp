// suspend.ini as the running program writes it: at close, at the end of a
// session, and when it cannot.
#include "case_name.h"
#include "somnivo_driver.h"

namespace e2e {
namespace {

// Every case below runs the real program against its own scratch directory and judges only the
// bytes of suspend.ini and the entries left beside it once the program is done.
class SavedSettings : public SomnivoTest {
  protected:
    // BM_CLICK makes the button behave as if the user clicked it, so the parent window gets the
    // click notification and not just a changed check state.
    void Click(const SomnivoProcess &somnivo, int id) {
        SendMessageA(somnivo.Control(id), BM_CLICK, 0, 0);
    }
};

// file is what suspend.ini holds before the start, with nullopt meaning no file exists at all;
// saved is the exact bytes expected after the close.
struct ClosingCase {
    const char *what;
    std::optional<std::string> file;
    std::string saved;
};

// The second case mixes a line ending in LF only, a comment, two Suspend lines where the later one
// wins, lowercase yes and a shuffled order; the save comes out as Suspend, Resume, Minimize with
// CRLF and YES.
const ClosingCase CLOSING_CASES[] = {
    {"no file", std::nullopt, "Suspend=\r\nResume=\r\nMinimize=NO\r\n"},
    {"every line kind",
     "Resume=wake me.bat\nSuspend=old.bat\r\n; a note\r\nSuspend=C:\\\xE9t\xE9 x\\s.bat /q\r\n"
     "Minimize=yes\r\n",
     "Suspend=C:\\\xE9t\xE9 x\\s.bat /q\r\nResume=wake me.bat\r\nMinimize=YES\r\n"},
};

void PrintTo(const ClosingCase &closing, std::ostream *out) {
    *out << closing.what;
}

class Closing : public SavedSettings, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(Closing, WritesExactlyThreeLinesAndEndsWithZero) {
    if (GetParam().file)
        scratch_.WriteFile("suspend.ini", *GetParam().file);
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));

    EXPECT_EQ(somnivo.Close(), 0u);
    EXPECT_EQ(scratch_.ReadFile("suspend.ini"), GetParam().saved);
    // The temporary file has replaced the old one.
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"suspend.ini"});
}

INSTANTIATE_TEST_SUITE_P(Files, Closing, ::testing::ValuesIn(CLOSING_CASES), NamedByWhat());

// startMinimized goes into the Minimize= line of the starting file, check is the expected
// BM_GETCHECK result after the clicks, and savedLine is the last line expected after the close.
struct ClickCase {
    const char *what;
    const char *startMinimized;
    int clicks;
    LRESULT check;
    const char *savedLine;
};

// Worked through, "two clicks uncheck" starts from NO, and the first click checks the box while
// the second unchecks it, so BM_GETCHECK gives BST_UNCHECKED and the file ends with Minimize=NO.
const ClickCase CLICK_CASES[] = {
    {"one click checks", "NO", 1, BST_CHECKED, "Minimize=YES\r\n"},
    {"two clicks uncheck", "NO", 2, BST_UNCHECKED, "Minimize=NO\r\n"},
    {"one click on a checked box unchecks", "YES", 1, BST_UNCHECKED, "Minimize=NO\r\n"},
};

void PrintTo(const ClickCase &click, std::ostream *out) {
    *out << click.what;
}

class CheckBoxClicks : public SavedSettings, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(CheckBoxClicks, AreSavedAtClose) {
    const ClickCase &click = GetParam();
    scratch_.WriteFile("suspend.ini", std::string("Suspend=s\r\nResume=r\r\nMinimize=") +
                                          click.startMinimized + "\r\n");
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    for (int i = 0; i < click.clicks; ++i)
        Click(somnivo, 106);

    // The check state is read before the close, so a wrong toggle can be told apart from a wrong
    // save.
    EXPECT_EQ(SendMessageA(somnivo.Control(106), BM_GETCHECK, 0, 0), click.check);
    EXPECT_EQ(somnivo.Close(), 0u);
    EXPECT_EQ(scratch_.ReadFile("suspend.ini"),
              std::string("Suspend=s\r\nResume=r\r\n") + click.savedLine);
}

INSTANTIATE_TEST_SUITE_P(Clicks, CheckBoxClicks, ::testing::ValuesIn(CLICK_CASES), NamedByWhat());

// An emptied box saves as a bare Suspend= line, and quotes, spaces and arguments in the other box
// are saved as typed.
TEST_F(SavedSettings, BoxesAreSavedAsTheyAreAtClose) {
    scratch_.WriteFile("suspend.ini", "Suspend=sleep.bat\r\nResume=wake.bat\r\nMinimize=NO\r\n");
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    somnivo.SetControlText(101, "");
    somnivo.SetControlText(102, "\"C:\\new \xE9 dir\\wake.exe\" --now");

    EXPECT_EQ(somnivo.Close(), 0u);
    EXPECT_EQ(scratch_.ReadFile("suspend.ini"),
              "Suspend=\r\nResume=\"C:\\new \xE9 dir\\wake.exe\" --now\r\nMinimize=NO\r\n");
}

TEST_F(SavedSettings, UnwritableFileIsReportedAtOnceAndTheProgramStillEnds) {
    // A directory under the settings file's name makes every attempt to replace it fail.
    scratch_.MakeDirectory("suspend.ini");
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    // The clock is read before the close is posted, so boxAfterMs spans the whole way from the
    // close to the error box.
    const double closed = NowMs();
    PostMessageA(somnivo.Window(), WM_CLOSE, 0, 0);

    std::vector<MessageBoxView> boxes = WaitForMessageBoxes(somnivo.Id());
    const double boxAfterMs = NowMs() - closed;
    ASSERT_FALSE(boxes.empty());
    // A directory never becomes a file: no wait for it to, inside the end of
    // the window, before the user hears of it.
    EXPECT_LT(boxAfterMs, 300.0);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectSaveErrorBox(boxes.front());
    // The settings window is on its way out, and the program waits for the user.
    EXPECT_FALSE(IsWindowVisible(somnivo.Window()));
    EXPECT_TRUE(somnivo.Running());

    Dismiss(boxes.front());
    EXPECT_EQ(somnivo.WaitForExit(), 0u);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"suspend.ini"});
    // After the exit the directory is still there, with nothing written into its place.
    const DWORD attributes = GetFileAttributesA(scratch_.PathOf("suspend.ini").c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

struct EndSessionCase {
    const char *what;
    // This value is passed as the WPARAM of WM_ENDSESSION, where TRUE means the session really
    // ends.
    WPARAM sessionEnds;
    bool saves;
};

const EndSessionCase END_SESSION_CASES[] = {
    {"session ends", TRUE, true},
    {"session goes on", FALSE, false},
};

void PrintTo(const EndSessionCase &endSession, std::ostream *out) {
    *out << endSession.what;
}

class EndSession : public SavedSettings, public ::testing::WithParamInterface<EndSessionCase> {};

// Windows may end the process after this message without any close.
TEST_P(EndSession, SavesTheCurrentSettingsOnlyWhenTheSessionEnds) {
    const std::string file = "Suspend=sleep.bat\r\nResume=wake.bat\r\nMinimize=NO\r\n";
    scratch_.WriteFile("suspend.ini", file);
    SomnivoProcess somnivo;
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_));
    somnivo.SetControlText(101, "typed sleep.bat");
    Click(somnivo, 106);

    // The answer is 0 either way, and the message alone closes nothing: the window stays shown and
    // the typed text stays in its box.
    EXPECT_EQ(somnivo.Send(WM_ENDSESSION, GetParam().sessionEnds, 0), 0);

    // When the session ends, the save holds the typed Suspend command and the click that turned NO
    // into YES; when it goes on, the file is untouched.
    EXPECT_EQ(scratch_.ReadFile("suspend.ini"),
              GetParam().saves ? "Suspend=typed sleep.bat\r\nResume=wake.bat\r\nMinimize=YES\r\n"
                               : file);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"suspend.ini"});
    EXPECT_TRUE(somnivo.Running());
    EXPECT_TRUE(IsWindowVisible(somnivo.Window()));
    EXPECT_EQ(somnivo.ControlText(101), "typed sleep.bat");
}

INSTANTIATE_TEST_SUITE_P(Sessions, EndSession, ::testing::ValuesIn(END_SESSION_CASES),
                         NamedByWhat());

} // namespace
} // namespace e2e
