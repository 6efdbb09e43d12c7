// A portable exe often runs from a download folder, where anyone may have
// left a DLL. Windows takes a DLL that is not one of its KnownDLLs from the
// exe's folder first; Wine does the same for a DLL whose load order puts the
// native one first.
#include "native_powrprof.h"
#include "somnivo_driver.h"

namespace e2e {
namespace {

class PlantedDll : public SomnivoTest {};

TEST_F(PlantedDll, BesideTheExeIsNeverLoaded) {
    // Named for this case alone, so the load order reaches no other program.
    const std::string exeName = "somnivo-planted-" + std::to_string(GetCurrentProcessId()) + ".exe";
    NativePowrprofFirst nativeFirst(exeName);
    if (UnderWine()) {
        ASSERT_TRUE(nativeFirst.Set()) << "no load order for " << exeName;
    }
    scratch_.MakeDirectory("download");
    const std::string exe = scratch_.PathOf("download\\" + exeName);
    ASSERT_TRUE(CopyFileA(SomnivoExe().c_str(), exe.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(PlantedPowrprofDll().c_str(),
                          scratch_.PathOf("download\\powrprof.dll").c_str(), FALSE));
    // The mark is there to be seen: a copy loaded here leaves it.
    const std::string copy = scratch_.PathOf("download\\copy.dll");
    ASSERT_TRUE(CopyFileA(PlantedPowrprofDll().c_str(), copy.c_str(), FALSE));
    HMODULE loaded = LoadLibraryA(copy.c_str());
    ASSERT_NE(loaded, nullptr);
    FreeLibrary(loaded);
    ASSERT_TRUE(scratch_.Exists("download\\copy.dll.loaded")) << "the planted DLL marks nothing";

    SomnivoProcess somnivo;
    // Once started, the program has read the power capabilities: its
    // settings window is made.
    ASSERT_NO_FATAL_FAILURE(somnivo.Start(scratch_, "", -1, exe));
    EXPECT_EQ(somnivo.Close(), 0u);

    EXPECT_FALSE(scratch_.Exists("download\\powrprof.dll.loaded"))
        << "the powrprof.dll beside the exe ran inside it";
}

} // namespace
} // namespace e2e
