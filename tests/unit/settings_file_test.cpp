// suspend.ini read and written through real files, on every build.
#include "settings_test_support.h"
#include "case_name.h"
#include "message_boxes.h"
#include "test_directory.h"

#include <random>

using namespace std::string_literals;

namespace {

// Each test works on real files in the fresh directory InFreshDirectory gives it.
class SettingsFile : public InFreshDirectory {};

// Every reading starts from values the file must override or keep.
const SettingsValues BEFORE = {"old suspend", "old resume", true};

struct ReadingCase {
    const char *what;
    std::string file;
    SettingsValues expected;
};

// The table fixes these rules: a line ends at LF, and a CR is dropped only right before that LF;
// Ctrl-Z ends the input, even inside a value; a key matches only at the start of a line, in exact
// case and with no spaces; the last occurrence of a key wins, and a bare key empties its value; a
// byte-order mark joins the first line, so that line's key no longer matches.
const ReadingCase READING_CASES[] = {
    {"empty file", "", BEFORE},
    {"only Minimize=YES", "Minimize=YES\r\n", {"old suspend", "old resume", true}},
    {"three lines, CR LF",
     "Suspend=s.bat\r\nResume=r.bat\r\nMinimize=NO\r\n",
     {"s.bat", "r.bat", false}},
    {"LF line ends", "Suspend=s.bat\nResume=r.bat\nMinimize=NO\n", {"s.bat", "r.bat", false}},
    {"any order, other lines between",
     "[Somnivo]\r\n\r\nMinimize=NO\r\nnoise\r\nResume=r\r\n; x\r\nSuspend=s\r\n",
     {"s", "r", false}},
    {"last line without line end", "Resume=r\r\nSuspend=last", {"last", "r", true}},
    {"lone CR is part of the line",
     "Suspend=a\rResume=b\rMinimize=NO",
     {"a\rResume=b\rMinimize=NO", "old resume", true}},
    {"CR before CR LF stays", "Suspend=a\r\r\nResume=b\r\n", {"a\r", "b", true}},
    {"CR at the very end stays", "Resume=b\r\nSuspend=a\r", {"a\r", "b", true}},
    {"Ctrl-Z ends the input",
     "Suspend=s\r\n\x1AResume=r\r\nMinimize=NO\r\n",
     {"s", "old resume", true}},
    {"Ctrl-Z inside a value",
     "Suspend=ab\x1A"
     "cd\r\nResume=r\r\n",
     {"ab", "old resume", true}},
    {"NUL inside a value is kept", "Suspend=a\0b\r\n"s, {"a\0b"s, "old resume", true}},
    {"last occurrence wins", "Suspend=first\r\nSuspend=second\r\n", {"second", "old resume", true}},
    {"a bare key empties the value", "Suspend=s\r\nSuspend=\r\nResume=\r\n", {"", "", true}},
    {"keys are case-sensitive and exact",
     "suspend=a\r\n Suspend=b\r\nSuspend =c\r\nRESUME=d\r\n\tResume=e\r\nminimize=NO\r\n", BEFORE},
    {"values keep every byte",
     "Suspend=  \"C:\\a b\\x.exe\" /k=v  \r\n",
     {"  \"C:\\a b\\x.exe\" /k=v  ", "old resume", true}},
    {"8-bit bytes",
     "Resume=C:\\\xE9t\xE9\\\xFF.bat\r\n",
     {"old suspend", "C:\\\xE9t\xE9\\\xFF.bat", true}},
    {"a byte-order mark hides the first line",
     "\xEF\xBB\xBFSuspend=s\r\nResume=r\r\n",
     {"old suspend", "r", true}},
    // Longer than any first read: a value across the boundary, a line after it.
    {"lines beyond the first kilobytes",
     "Resume=" + std::string(6000, 'r') + "\r\n" + std::string(5000, ';') + "\r\nSuspend=far\r\n",
     {"far", std::string(6000, 'r'), true}},
};

void PrintTo(const ReadingCase &reading, std::ostream *out) {
    *out << reading.what;
}

class SettingsReading : public SettingsFile, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(SettingsReading, AppliesTheLineRules) {
    WriteFile("suspend.ini", GetParam().file);
    // Starting from BEFORE means a value the file does not mention must come out unchanged.
    SetSettings(BEFORE);
    LoadSettings();
    EXPECT_EQ(CurrentSettings(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsReading, ::testing::ValuesIn(READING_CASES), NamedByWhat());

struct MinimizeCase {
    std::string value;
    bool minimized;
};

TEST_F(SettingsFile, MinimizeIsTrueOnlyForAValueStartingWithYesInAnyCase) {
    const MinimizeCase cases[] = {
        {"YES", true},
        {"yes", true},
        {"yEs", true},
        {"YESTERDAY", true},
        {"Yes please", true},
        {"NO", false},
        {"", false},
        {"Y", false},
        {"YE", false},
        // Right as far as it goes: the third letter decides.
        {"YEP", false},
        {"yEa", false},
        {" YES", false},
        {"1", false},
        {"TRUE", false},
        {"\xD9"
         "ES",
         false},
    };
    for (const MinimizeCase &minimize : cases) {
        WriteFile("suspend.ini", "Minimize=" + minimize.value + "\r\n");
        // Each case starts from the opposite value, so a load that left the flag alone fails.
        // "YESTERDAY" gives true, since only the first three letters count. "YEP" gives false, and
        // so do "Y" and "YE", which are too short.
        Settings.startMinimized = !minimize.minimized;
        LoadSettings();
        EXPECT_EQ(Settings.startMinimized, minimize.minimized) << '"' << minimize.value << '"';
    }
}

TEST_F(SettingsFile, NoFileLeavesTheRecordAsItWasAndShowsNothing) {
    // The watch starts before the load, so any box raised by the missing file would be seen.
    WatchMessageBoxes watch;
    SetSettings(BEFORE);
    LoadSettings();
    EXPECT_EQ(CurrentSettings(), BEFORE);
    EXPECT_TRUE(watch.Seen().empty());
}

// A directory under the file's name counts as no file: the record keeps BEFORE.
TEST_F(SettingsFile, ADirectoryNamedLikeTheFileIsNotRead) {
    std::filesystem::create_directory("suspend.ini");
    SetSettings(BEFORE);
    LoadSettings();
    EXPECT_EQ(CurrentSettings(), BEFORE);
}

struct WritingCase {
    SettingsValues settings;
    std::string file;
};

TEST_F(SettingsFile, WritesThreeLinesWithCrLf) {
    // "a\0b" is written only up to its NUL, while a CR and a Ctrl-Z inside a value are written as
    // they are.
    const WritingCase cases[] = {
        {{"", "", false}, "Suspend=\r\nResume=\r\nMinimize=NO\r\n"},
        {{"", "", true}, "Suspend=\r\nResume=\r\nMinimize=YES\r\n"},
        {{"C:\\s.bat", " r x ", false}, "Suspend=C:\\s.bat\r\nResume= r x \r\nMinimize=NO\r\n"},
        {{"a\0b"s, "c", true}, "Suspend=a\r\nResume=c\r\nMinimize=YES\r\n"},
        {{"a\rb\x1A"
          "c",
          "\xE9", false},
         "Suspend=a\rb\x1A"
         "c\r\nResume=\xE9\r\nMinimize=NO\r\n"},
    };
    for (const WritingCase &writing : cases) {
        SetSettings(writing.settings);
        SaveSettings();
        EXPECT_EQ(ReadFile("suspend.ini"), writing.file) << writing.settings;
    }
    // After five saves only suspend.ini remains, so no temporary file is left behind.
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"suspend.ini"});
}

// The 32 bytes are 10 for "Suspend=\r\n", 9 for "Resume=\r\n" and 13 for "Minimize=NO\r\n"; YES
// adds one byte.
TEST_F(SettingsFile, SizesAre32And33BytesWhenBothPathsAreEmpty) {
    SetSettings({"", "", false});
    SaveSettings();
    EXPECT_EQ(ReadFile("suspend.ini").size(), 32u);
    SetSettings({"", "", true});
    SaveSettings();
    EXPECT_EQ(ReadFile("suspend.ini").size(), 33u);
}

TEST_F(SettingsFile, ReplacesWhatWasThere) {
    // The old file is longer than the new one, and none of its bytes outlive the save.
    WriteFile("suspend.ini", std::string(5000, 'x') + "\r\nSuspend=old\r\n");
    SetSettings({"new", "", false});
    SaveSettings();
    EXPECT_EQ(ReadFile("suspend.ini"), "Suspend=new\r\nResume=\r\nMinimize=NO\r\n");
}

TEST_F(SettingsFile, WritingThenReadingGivesTheSameRecord) {
    // The fixed seed draws the same 200 records on every run, so a failing round can be repeated.
    std::mt19937 random(20261211);
    // Every byte but NUL, LF and Ctrl-Z survives the trip.
    std::string alphabet;
    // The alphabet holds 253 bytes: 1 to 255, without LF and Ctrl-Z.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\n' && byte != 0x1A)
            alphabet += static_cast<char>(byte);
    auto randomPath = [&] {
        // Lengths run from 0 to 39, so empty paths come up too.
        std::string path(random() % 40, ' ');
        for (char &byte : path)
            byte = alphabet[random() % alphabet.size()];
        return path;
    };
    for (int round = 0; round < 200; ++round) {
        SettingsValues written = {randomPath(), randomPath(), random() % 2 == 0};
        SetSettings(written);
        SaveSettings();
        // Blanking the record before the load means the compared values are read back from the
        // file.
        SetSettings({"", "", false});
        LoadSettings();
        // ASSERT stops at the first bad round and prints its number.
        ASSERT_EQ(CurrentSettings(), written) << "round " << round;
    }
}

TEST_F(SettingsFile, ADirectoryInTheWayIsReportedAndKept) {
    std::filesystem::create_directory("suspend.ini");
    WriteFile("suspend.ini/inside", "kept");
    WatchMessageBoxes watch;
    SetSettings({"s", "r", true});
    SaveSettings();
    // The save shows exactly one SAVE_ERROR box and leaves the directory and its file untouched,
    // with no temporary file beside them.
    EXPECT_EQ(watch.Seen(), std::vector<SeenMessageBox>{SAVE_ERROR});
    EXPECT_TRUE(std::filesystem::is_directory("suspend.ini"));
    EXPECT_EQ(ReadFile("suspend.ini/inside"), "kept");
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"suspend.ini"});
}

} // namespace
