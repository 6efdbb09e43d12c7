// The system DLLs on each Windows from XP to 11: where powrprof.dll and
// shcore.dll are taken from, and whether every later load by name is held
// to System32, with a DLL of each name planted beside the exe.
#include "case_name.h"
#include "expected_calls.h"
#include "platform/system_dlls.h"

namespace {

// Not there: nothing to narrow with. There on Vista: left alone.
const Calls NOT_NARROWED = {KERNEL32_MODULE, FIND_NARROWING};
const Calls NOT_NARROWED_ON_VISTA = {KERNEL32_MODULE, FIND_NARROWING, ASK_VERSION};
const Calls NARROWED = {KERNEL32_MODULE, FIND_NARROWING, ASK_VERSION, NARROW};

// Whether the System32 search is there decides how a DLL is asked for.
Calls ByFlag(const std::string &dll) {
    return {KERNEL32_MODULE, FIND_SYSTEM32_SEARCH, LoadByFlagCall(dll)};
}
Calls ByPath(const std::string &dll) {
    return {KERNEL32_MODULE, FIND_SYSTEM32_SEARCH, "GetSystemDirectoryA(260)", LoadByPathCall(dll)};
}

struct ReleaseCase {
    const char *what;
    fake::Release release;
    Calls narrowing;
    Calls powrprof;
    Calls shcore;
    const char *shcoreFound; // its module, or "NULL"
};

void PrintTo(const ReleaseCase &release, std::ostream *out) {
    *out << release.what;
}

const ReleaseCase RELEASE_CASES[] = {
    {"Windows XP", fake::Release::Xp, NOT_NARROWED, ByPath("powrprof.dll"), ByPath("shcore.dll"),
     "NULL"},
    {"Windows Vista", fake::Release::Vista, NOT_NARROWED, ByPath("powrprof.dll"),
     ByPath("shcore.dll"), "NULL"},
    {"Windows Vista with KB2533623", fake::Release::VistaKb2533623, NOT_NARROWED_ON_VISTA,
     ByFlag("powrprof.dll"), ByFlag("shcore.dll"), "NULL"},
    {"Windows 7", fake::Release::Seven, NOT_NARROWED, ByPath("powrprof.dll"), ByPath("shcore.dll"),
     "NULL"},
    {"Windows 7 with KB2533623", fake::Release::SevenKb2533623, NARROWED, ByFlag("powrprof.dll"),
     ByFlag("shcore.dll"), "NULL"},
    {"Windows 8", fake::Release::Eight, NARROWED, ByFlag("powrprof.dll"), ByFlag("shcore.dll"),
     "shcore"},
    {"Windows 8.1", fake::Release::EightOne, NARROWED, ByFlag("powrprof.dll"), ByFlag("shcore.dll"),
     "shcore"},
    {"Windows 10 before 1607", fake::Release::TenBefore1607, NARROWED, ByFlag("powrprof.dll"),
     ByFlag("shcore.dll"), "shcore"},
    {"Windows 10 from 1607", fake::Release::Ten1607, NARROWED, ByFlag("powrprof.dll"),
     ByFlag("shcore.dll"), "shcore"},
    {"Windows 11", fake::Release::Eleven, NARROWED, ByFlag("powrprof.dll"), ByFlag("shcore.dll"),
     "shcore"},
};

class SystemDlls : public ::testing::TestWithParam<ReleaseCase> {
  protected:
    void SetUp() override {
        fake::Reset();
        fake::RunOn(GetParam().release);
        fake::PlantBesideExe("powrprof.dll");
        fake::PlantBesideExe("shcore.dll");
    }
    void TearDown() override { fake::Reset(); }
};

TEST_P(SystemDlls, ComeFromSystem32Only) {
    const ReleaseCase &release = GetParam();
    SearchDllsInSystem32Only();
    EXPECT_TRUE(NextCallsAre(EVERY_FUNCTION, release.narrowing));

    HMODULE powrprof = LoadSystem32Dll("powrprof.dll");
    EXPECT_TRUE(NextCallsAre(EVERY_FUNCTION, release.powrprof));
    EXPECT_EQ(fake::Name(powrprof), "powrprof");

    HMODULE shcore = LoadSystem32Dll("shcore.dll");
    EXPECT_TRUE(NextCallsAre(EVERY_FUNCTION, release.shcore));
    EXPECT_EQ(fake::Name(shcore), release.shcoreFound);

    EXPECT_EQ(fake::PlantedDllsLoaded(), 0);
    FreeLibrary(powrprof);
    if (shcore)
        FreeLibrary(shcore);
    EXPECT_EQ(fake::LiveLoadedDlls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, SystemDlls, ::testing::ValuesIn(RELEASE_CASES), NamedByWhat());

} // namespace
