/*
 * Tests the driver binding against fake libraries chosen per ctest entry through LD_LIBRARY_PATH,
 * and each test skips unless its scenario's folder is the one set. Binding entries are compared
 * with the addresses dlsym returns from the copy already in the process, so a match shows each
 * name was looked up in that copy. The cases are a complete, partial, missing, unloadable, foreign
 * and count-less library, a library present only in the current directory, and one installed
 * between two LoadDriver calls.
 */
#include "FakeDriverScenario.h"

#include "driver/KobrixDriver.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every entry with the name it must have been looked up under.
std::vector<std::pair<std::string, void*>> Entries()
{
    using namespace kobrix;
    // Casts each entry's current value to a plain pointer so that function pointers of different
    // types fit one list; an entry that was never set reads as null.
    auto address = [](auto entry) { return reinterpret_cast<void*>(entry); };
    return {{"GetNumCards", address(GetNumCards)}, {"QueryCardInfo", address(QueryCardInfo)},
        {"QueryBARBase", address(QueryBARBase)}, {"WaitForIRQ", address(WaitForIRQ)},
        {"COSWaitForIRQ", address(COSWaitForIRQ)}, {"WDGHandleIRQ", address(WDGHandleIRQ)},
        {"AbortRequest", address(AbortRequest)}, {"CloseCard", address(CloseCard)}, {"WDGInit", address(WDGInit)},
        {"WDGSetTimeout", address(WDGSetTimeout)}, {"WDGSetResetDuration", address(WDGSetResetDuration)},
        {"WDGPet", address(WDGPet)}, {"WDGReadTemp", address(WDGReadTemp)}, {"WDGReadStatus", address(WDGReadStatus)},
        {"WDGStart", address(WDGStart)}, {"WDGStop", address(WDGStop)}, {"EmergencyReboot", address(EmergencyReboot)},
        {"InPortB", address(InPortB)}, {"OutPortB", address(OutPortB)}, {"InPort", address(InPort)},
        {"OutPort", address(OutPort)}, {"InPortL", address(InPortL)}, {"OutPortL", address(OutPortL)},
        {"InPortDWord", address(InPortDWord)}, {"OutPortDWord", address(OutPortDWord)},
        {"RelInPortB", address(RelInPortB)}, {"RelOutPortB", address(RelOutPortB)}, {"RelInPort", address(RelInPort)},
        {"RelOutPort", address(RelOutPort)}, {"RelInPortL", address(RelInPortL)},
        {"RelOutPortL", address(RelOutPortL)}, {"RelInPortDWord", address(RelInPortDWord)},
        {"RelOutPortDWord", address(RelOutPortDWord)}};
}

// Each entry holds the address of the library's function of the same name, or is unset where the library has none.
void ExpectEntriesMatchLoadedLibrary()
{
    // RTLD_NOLOAD returns a handle only for a library already mapped, so this check never loads a
    // copy itself, and the dlclose below only drops the reference this call added.
    void* library = dlopen(kobrix::LibraryName(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the library is not loaded";
    for (const auto& [name, address] : Entries())
        EXPECT_EQ(address, dlsym(library, name.c_str())) << name;
    dlclose(library);
}

void ExpectNoEntrySet()
{
    for (const auto& [name, address] : Entries())
        EXPECT_EQ(address, nullptr) << name;
}

TEST(CompleteLibrary, LoadsEveryEntryAndStopsLookingOnceLoaded)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
    // Guards the list itself, which must keep all 33 names the fake library exports, or the checks
    // below would quietly cover fewer.
    EXPECT_EQ(Entries().size(), 33u);
    ExpectNoEntrySet();
    EXPECT_FALSE(kobrix::DriverLoaded());
    kobrix::LoadDriver();
    EXPECT_TRUE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::LibraryState(), kobrix::lsOpened);
    ExpectEntriesMatchLoadedLibrary();
    // A second call after a full load must leave the binding loaded.
    kobrix::LoadDriver();
    EXPECT_TRUE(kobrix::DriverLoaded());
}

TEST(CompleteLibrary, GetNumCardsAnswersThroughTheBinding)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
    kobrix::LoadDriver();
    ASSERT_NE(kobrix::GetNumCards, nullptr);
    // The fake reads FAKE_KOBRIX_CARDS on every call, so each value set here is answered straight
    // away; "-1" shows a negative count passing through unchanged.
    for (const char* cards : {"3", "0", "-1"}) {
        setenv("FAKE_KOBRIX_CARDS", cards, 1);
        EXPECT_EQ(kobrix::GetNumCards(), std::stoi(cards));
    }
}

TEST(PartialLibrary, KeepsTheEntriesFoundButIsNotLoaded)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_PARTIAL_DIR);
    // In this scenario WDGPet is absent: the entries that were found stay set, yet the driver does
    // not count as loaded.
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::WDGPet, nullptr);
    EXPECT_NE(kobrix::GetNumCards, nullptr);
    EXPECT_NE(kobrix::RelOutPortDWord, nullptr);
    ExpectEntriesMatchLoadedLibrary();
    // A later call looks everything up again and comes to the same answer.
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
    ExpectEntriesMatchLoadedLibrary();
}

TEST(MissingLibrary, LoadDriverReturnsQuietlyWithNothingSet)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_MISSING_DIR);
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::LibraryState(), kobrix::lsMissing);
    // A missing library leaves no loader message, unlike an unloadable one.
    EXPECT_EQ(kobrix::LoadError(), "");
    EXPECT_EQ(kobrix::GetNumCards, nullptr);
    ExpectNoEntrySet();
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
}

TEST(UnloadableLibrary, IsFoundButNotLoadedAndKeepsTheLoadersReason)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_UNLOADABLE_DIR);
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::LibraryState(), kobrix::lsUnloadable);
    // rfind with position 0 returns 0 only when the message starts with the library's full path
    // followed by ": ".
    EXPECT_EQ(kobrix::LoadError().rfind(std::string(FAKE_KOBRIX_UNLOADABLE_DIR) + "/libKOBRIX.so: ", 0), 0u)
        << kobrix::LoadError();
    ExpectNoEntrySet();
}

// The loader names such a file by the bare name it was asked for, as it does a
// missing one; it is still no missing library.
TEST(ForeignLibrary, IsUnloadableNotMissing)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_FOREIGN_DIR);
    // The 32-bit header is written before loading, so the loader finds a file with the right name
    // but the wrong class.
    WriteForeignLibrary(FAKE_KOBRIX_FOREIGN_DIR);
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::LibraryState(), kobrix::lsUnloadable);
    EXPECT_NE(kobrix::LoadError().find("ELFCLASS32"), std::string::npos) << kobrix::LoadError();
    ExpectNoEntrySet();
}

TEST(CountlessLibrary, IsOpenedWithoutGetNumCards)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COUNTLESS_DIR);
    // The library opens but lacks GetNumCards, so every other entry is set while DriverLoaded
    // stays false.
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::LibraryState(), kobrix::lsOpened);
    EXPECT_EQ(kobrix::GetNumCards, nullptr);
    EXPECT_NE(kobrix::WDGPet, nullptr);
    ExpectEntriesMatchLoadedLibrary();
}

// The library is never looked for in the current directory, even when it lies there.
TEST(MissingLibrary, ALibraryInTheCurrentDirectoryIsNotLoaded)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_MISSING_DIR);
    namespace fs = std::filesystem;
    // The process id in the folder name keeps parallel runs apart.
    fs::path folder = fs::temp_directory_path() / ("kobrix-cwd-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy_file(FAKE_KOBRIX_LIBRARY, folder / kobrix::LibraryName(), fs::copy_options::overwrite_existing);
    fs::path previous = fs::current_path();
    // The previous directory is restored right after the call and before the folder is removed.
    fs::current_path(folder);
    kobrix::LoadDriver();
    fs::current_path(previous);
    fs::remove_all(folder);
    EXPECT_FALSE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::GetNumCards, nullptr);
}

TEST(LateLibrary, ALaterCallLoadsALibraryInstalledMeanwhile)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_LATE_DIR);
    namespace fs = std::filesystem;
    const fs::path installed = fs::path(FAKE_KOBRIX_LATE_DIR) / kobrix::LibraryName();
    // Any copy left by an earlier run is removed first, so the first call really finds nothing.
    fs::remove(installed);
    kobrix::LoadDriver();
    EXPECT_FALSE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::LibraryState(), kobrix::lsMissing);
    EXPECT_EQ(kobrix::GetNumCards, nullptr);

    fs::copy_file(FAKE_KOBRIX_LIBRARY, installed);
    kobrix::LoadDriver();
    // The file goes right after loading; the mapped library stays in the process, so the checks
    // below still see it.
    fs::remove(installed);
    EXPECT_TRUE(kobrix::DriverLoaded());
    EXPECT_EQ(kobrix::LibraryState(), kobrix::lsOpened);
    ExpectEntriesMatchLoadedLibrary();
}

}
