#include "app/logic/game_launch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/path_text.h"
#include "tests/support/temp_dir.h"

namespace sortie::app {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;
using gamedata::kProgramHeaderBytes;
using gamedata::ProgramKind;
using gamedata::ReadProgramKind;

constexpr std::uint16_t kX86 = 0x014c;
constexpr std::uint16_t kX64 = 0x8664;
constexpr std::uint16_t kArm64 = 0xAA64;

// The start of a Windows program: the DOS header with the offset of the PE
// header at 0x3C, and at that offset "PE\0\0" and the machine.
std::vector<std::uint8_t> Program(std::uint16_t machine, std::uint32_t header = 0x80) {
    // The 24 bytes are the 4 of the signature and the 20 of the file header that follows it, so
    // the default gives 0x80 + 24 = 152 bytes. The header offset must be at least 0x40, or the
    // signature would overwrite the offset field at 0x3C to 0x3F.
    std::vector<std::uint8_t> bytes(header + 24, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The offset is stored lowest byte first: 0x80 becomes 80 00 00 00.
    for (int k = 0; k < 4; ++k)
        bytes[0x3C + k] = static_cast<std::uint8_t>(header >> (8 * k));
    // The two zero bytes that end the signature come from the zero fill above.
    bytes[header] = 'P';
    bytes[header + 1] = 'E';
    // Lowest byte first as well: 0x8664 is written as 64 86.
    bytes[header + 4] = static_cast<std::uint8_t>(machine);
    bytes[header + 5] = static_cast<std::uint8_t>(machine >> 8);
    return bytes;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// One header and the kind it must be read as. The name also becomes part of the test's name, so it
// has to be unique and made of letters, digits and underscores. The output operator makes a
// failure print that name instead of the raw bytes.
struct KindCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ProgramKind kind;
    friend std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.name; }
};

std::vector<KindCase> KindCases() {
    std::vector<std::uint8_t> endsAtMachine = Program(kX86, 0x40);
    // Cuts the file right after the machine: 0x40 + 4 signature bytes + 2 machine bytes = 70
    // bytes, the shortest file with this offset that can still be told apart.
    endsAtMachine.resize(0x40 + 6);
    std::vector<std::uint8_t> machineCut = endsAtMachine;
    // At 69 bytes the high half of the machine is gone, so the reader has to refuse instead of
    // reading past the end.
    machineCut.pop_back();
    std::vector<std::uint8_t> wrongSignature = Program(kX64);
    // Only the last signature byte is wrong, which a check of just the two letters would miss.
    wrongSignature[0x80 + 3] = 1;
    std::vector<std::uint8_t> farAway = Program(kX64);
    // The offset becomes 0xFFFFFFFF. A bounds check that adds to it in 32 bits would wrap,
    // 0xFFFFFFFF + 4 giving 3, and wrongly pass.
    for (int k = 0; k < 4; ++k)
        farAway[0x3C + k] = 0xFF;
    std::vector<std::uint8_t> pointsAtMZ = Program(kX64);
    // Offset 0 lies within the file but leads back to "MZ", so here the signature has to decide,
    // not the bounds.
    for (int k = 0; k < 4; ++k)
        pointsAtMZ[0x3C + k] = 0;
    std::vector<std::uint8_t> dosOnly = Program(kX86);
    // Leaves the 64 bytes of the DOS header, whose offset 0x80 now points past the end.
    dosOnly.resize(0x40);
    std::vector<std::uint8_t> noMZ = Program(kX86);
    noMZ[0] = 'Z';
    noMZ[1] = 'M';
    return {
        {"x86", Program(kX86), ProgramKind::Windows32},
        {"x64", Program(kX64), ProgramKind::Windows64},
        {"arm64", Program(kArm64), ProgramKind::WindowsOther},
        {"headerRightAfterTheDosHeader", Program(kX64, 0x40), ProgramKind::Windows64},
        {"endsWithTheMachine", endsAtMachine, ProgramKind::Windows32},
        {"endsInsideTheMachine", machineCut, ProgramKind::NotWindows},
        {"wrongSignature", wrongSignature, ProgramKind::NotWindows},
        {"offsetPastAnyFile", farAway, ProgramKind::NotWindows},
        {"offsetPointsAtTheDosHeader", pointsAtMZ, ProgramKind::NotWindows},
        {"dosHeaderOnly", dosOnly, ProgramKind::NotWindows},
        {"shorterThanTheDosHeader", Bytes("MZ not a program here"), ProgramKind::NotWindows},
        {"noMZ", noMZ, ProgramKind::NotWindows},
        {"script", Bytes("#!/bin/sh\nexit 0\n"), ProgramKind::NotWindows},
        {"empty", {}, ProgramKind::NotWindows},
    };
}

class ProgramKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ProgramKindTest, isReadFromTheHeaderWithinTheBytes) {
    EXPECT_EQ(ReadProgramKind(GetParam().bytes), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Headers, ProgramKindTest, ::testing::ValuesIn(KindCases()),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef _WIN32

TEST(LaunchGameOnWindowsTest, startsTheGameItselfWithNoArgumentsWhateverItIs) {
    TempDir dir;
    auto folders = gamedata::FoldersFor(dir.path());
    for (const auto& bytes : {Program(kX86), Program(kX64), Bytes("not a program")}) {
        fixture::WriteFile(dir / "EAW.EXE", bytes);
        LaunchPlan plan = LaunchGame(folders, (dir / "bin").string(), {});
        ASSERT_EQ(plan.ways.size(), 1u);
        // Compares the files themselves, not the spelling of their paths, so a different letter
        // case in the name does not matter.
        EXPECT_TRUE(fs::equivalent(plan.ways[0].program, dir / "EAW.EXE"));
        EXPECT_TRUE(plan.ways[0].arguments.empty());
        EXPECT_EQ(plan.ways[0].workingDirectory, dir.path());
        EXPECT_EQ(plan.whyNot(), "");
    }
}

#else

// A game folder with a stand-in game, and a stand-in wine in bin/.
class LaunchGameTest : public ::testing::Test {
protected:
    // Writes the game file and then replaces its permissions outright, so the right to run depends
    // on the argument alone and not on the umask or an earlier file.
    void writeGame(const std::vector<std::uint8_t>& bytes, bool executable,
                   std::string_view name = kGameProgram) {
        fixture::WriteFile(dir / name, bytes);
        fs::permissions(dir / name, executable ? fs::perms::owner_all
                                               : fs::perms::owner_read | fs::perms::owner_write);
    }
    fs::path writeWine(const fs::path& where) {
        fixture::WriteFile(where, std::string("#!/bin/sh\n"));
        fs::permissions(where, fs::perms::owner_all);
        return where;
    }
    // The search path begins with a folder that does not exist, so every plan made here also needs
    // the search to carry on past it.
    LaunchPlan launch(std::span<const fs::path> places = Wine32Places()) {
        return LaunchGame(folders, "/nonexistent:" + (dir / "bin").string(), places);
    }
    LaunchCommand itself() const { return {dir / "eaw.exe", {}, dir.path()}; }
    // The game moves from being the program to being the only argument, as UTF-8 text, while the
    // working directory stays the game folder.
    LaunchCommand throughWine() const {
        return {dir / "bin" / "wine", {gamedata::PathToUtf8(dir / "eaw.exe")}, dir.path()};
    }

    // Must stay declared before the folders, whose initializer uses its path; members are
    // initialized in order of declaration.
    TempDir dir;
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
};

enum class Way { Itself, Wine, None };
enum class Why { Nothing, NoWine, NoWine32, NotAProgram };

struct LaunchCase {
    const char* name;
    std::vector<std::uint8_t> game;
    bool executable;
    bool wine;
    bool wine32;  // Debian's wine32 loader beside the wine
    Way way;
    Why whyNot;
    friend std::ostream& operator<<(std::ostream& os, const LaunchCase& c) { return os << c.name; }
};

// Starts with "MZ" but ends before the PE header its offset names, so having the DOS letters is
// not enough to be handed to wine.
std::vector<std::uint8_t> DosProgram() {
    std::vector<std::uint8_t> bytes = Program(kX86);
    bytes.resize(0x40);
    return bytes;
}

// Adds the parameter to the shared fixture here, so that the fixture itself stays usable for the
// plain tests below.
class LaunchWayTest : public LaunchGameTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchWayTest, dependsOnTheProgramAndTheWine) {
    const LaunchCase& c = GetParam();
    writeGame(c.game, c.executable);
    if (c.wine)
        writeWine(dir / "bin" / "wine");
    // Written independently of the wine itself, so a case can have the loader without a wine; the
    // missing wine is then the reason expected.
    if (c.wine32)
        fixture::WriteFile(dir / "lib" / "wine" / "wine", std::string("loader"));
    LaunchPlan plan = launch();
    // Whole lists are compared, so an additional fallback command would fail the case too.
    switch (c.way) {
        case Way::Itself:
            EXPECT_EQ(plan.ways, std::vector<LaunchCommand>{itself()});
            break;
        case Way::Wine:
            EXPECT_EQ(plan.ways, std::vector<LaunchCommand>{throughWine()});
            break;
        case Way::None:
            EXPECT_TRUE(plan.ways.empty());
            break;
    }
    switch (c.whyNot) {
        case Why::Nothing:
            EXPECT_EQ(plan.whyNot(), "");
            break;
        case Why::NoWine:
            EXPECT_EQ(plan.whyNot(), kNoWine);
            EXPECT_EQ(plan.reason, LaunchPlan::Reason::NoWine);
            break;
        case Why::NoWine32:
            EXPECT_EQ(plan.whyNot(), kNoWine32);
            EXPECT_EQ(plan.reason, LaunchPlan::Reason::NoWine32);
            break;
        case Why::NotAProgram:
            EXPECT_EQ(plan.whyNot(),
                      "The game could not be started: " + gamedata::PathToUtf8(dir / "eaw.exe") +
                          " is no Windows program, and this system does not run it");
            EXPECT_EQ(plan.reason, LaunchPlan::Reason::NotAProgram);
            EXPECT_EQ(plan.program, dir / "eaw.exe");
            break;
    }
}

// The kind of the file counts before its right to run: an x64 game that may run still needs wine,
// and without one gets no way at all. Only x86 also needs the 32-bit half, while another machine
// is left for wine to judge. A file that is no Windows program is started itself if it may run,
// and otherwise refused even with a full wine.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchWayTest,
    ::testing::Values(
        LaunchCase{"x64ThroughWine", Program(kX64), false, true, false, Way::Wine, Why::Nothing},
        // A folder copied from Windows often gives every file the right to run.
        LaunchCase{"x64ThatMayRunStillThroughWine", Program(kX64), true, true, false, Way::Wine,
                   Why::Nothing},
        LaunchCase{"x64WithoutWine", Program(kX64), true, false, false, Way::None, Why::NoWine},
        LaunchCase{"x86ThroughA32BitWine", Program(kX86), false, true, true, Way::Wine,
                   Why::Nothing},
        LaunchCase{"x86WithA64BitWine", Program(kX86), false, true, false, Way::None,
                   Why::NoWine32},
        LaunchCase{"x86WithoutWine", Program(kX86), false, false, true, Way::None, Why::NoWine},
        LaunchCase{"otherMachineLeftToWine", Program(kArm64), false, true, false, Way::Wine,
                   Why::Nothing},
        LaunchCase{"scriptItself", Bytes("#!/bin/sh\n"), true, false, false, Way::Itself,
                   Why::Nothing},
        LaunchCase{"scriptItselfOnlyWithWine", Bytes("#!/bin/sh\n"), true, true, true, Way::Itself,
                   Why::Nothing},
        LaunchCase{"notAProgram", Bytes("#!/bin/sh\n"), false, true, true, Way::None,
                   Why::NotAProgram},
        LaunchCase{"dosProgram", DosProgram(), false, true, true, Way::None, Why::NotAProgram}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchGameTest, startsTheGameFolderCopyOnly) {
    writeWine(dir / "bin" / "wine");
    // A runnable copy in a subfolder must not stand in for the missing game, even with a wine
    // ready to take it.
    fixture::WriteFile(dir / "ZOT" / "eaw.exe", Program(kX64));
    LaunchPlan none = launch();
    EXPECT_TRUE(none.ways.empty());
    EXPECT_EQ(none.reason, LaunchPlan::Reason::NoGame);
    EXPECT_EQ(none.whyNot(), "There is no eaw.exe in " + dir.path().string() +
                                 ": the game cannot be started from here");
    // A folder that bears the game's name does not count as the game. It has to be removed again
    // before a file of that name can be written.
    fs::create_directories(dir / "eaw.exe");
    none = launch();
    EXPECT_TRUE(none.ways.empty());
    EXPECT_EQ(none.reason, LaunchPlan::Reason::NoGame);
    fs::remove(dir / "eaw.exe");
    writeGame(Program(kX64), false);
    EXPECT_EQ(launch().ways, std::vector<LaunchCommand>{throughWine()});
}

TEST_F(LaunchGameTest, aGameFolderCopiedFromWindowsMayUseOtherLetterCase) {
    writeWine(dir / "bin" / "wine");
    writeGame(Program(kX64), false, "EAW.EXE");
    LaunchPlan plan = launch();
    ASSERT_EQ(plan.ways.size(), 1u);
    EXPECT_EQ(plan.ways[0].arguments,
              std::vector<std::string>{gamedata::PathToUtf8(dir / "EAW.EXE")});

    // Without this, two spellings would lie side by side where letter case matters, and the result
    // would depend on which one is found.
    fs::remove(dir / "EAW.EXE");
    writeGame(Bytes("#!/bin/sh\n"), true, "Eaw.Exe");
    EXPECT_EQ(launch().ways, (std::vector<LaunchCommand>{{dir / "Eaw.Exe", {}, dir.path()}}));
}

TEST_F(LaunchGameTest, aGameFolderNamedRelativelyGivesTheGameInFull) {
    writeWine(dir / "bin" / "wine");
    writeGame(Program(kX64), false);
    fs::path here = fs::current_path();
    // The current folder belongs to the whole process. It is put back before the first assertion,
    // since a failing ASSERT leaves the test at once and would pass the change on to later tests.
    fs::current_path(dir.path().parent_path());
    LaunchPlan plan =
        LaunchGame(gamedata::FoldersFor(dir.path().filename()), (dir / "bin").string());
    fs::current_path(here);
    ASSERT_EQ(plan.ways.size(), 1u);
    EXPECT_EQ(plan.ways[0].arguments,
              std::vector<std::string>{gamedata::PathToUtf8(dir / "eaw.exe")});
    // The working directory stays relative as given, which is why the argument must be full: a
    // relative one would be looked up from inside the game folder.
    EXPECT_EQ(plan.ways[0].workingDirectory, dir.path().filename());
}

TEST_F(LaunchGameTest, theFirstWineThatMayRunIsTaken) {
    writeGame(Program(kX64), false);
    fixture::WriteFile(dir / "a" / "wine", std::string("not allowed to run"));
    fs::create_directories(dir / "b" / "wine");
    writeWine(dir / "c" / "wine");
    writeWine(dir / "d" / "wine");
    // Before the right entry come empty ones, a file without the right to run and a folder named
    // wine. None of them may be taken or end the search, and of the two good ones the earlier
    // wins.
    std::string path = "::" + (dir / "a").string() + ":" + (dir / "b").string() +
                       "::" + (dir / "c").string() + ":" + (dir / "d").string();
    LaunchPlan plan = LaunchGame(folders, path);
    ASSERT_EQ(plan.ways.size(), 1u);
    EXPECT_EQ(plan.ways[0].program, dir / "c" / "wine");
    EXPECT_EQ(FindOnPath("wine", (dir / "a").string()), fs::path());
    EXPECT_EQ(FindOnPath("wine", ""), fs::path());
}

TEST_F(LaunchGameTest, aWineFoundThroughARelativeFolderIsNamedInFull) {
    writeWine(dir / "bin" / "wine");
    fs::path here = fs::current_path();
    fs::current_path(dir.path());
    fs::path found = FindOnPath("wine", "bin");
    fs::current_path(here);
    EXPECT_EQ(found, dir / "bin" / "wine");
}

// Debian's wine64 without wine32, as installed here: its loader, its 64-bit
// libraries and an empty folder for the 32-bit Windows half.
class Wine32Test : public LaunchGameTest {
protected:
    void SetUp() override {
        writeWine(dir / "bin" / "wine");
        fixture::WriteFile(dir / "lib" / "wine" / "wine64", std::string("loader"));
        fixture::WriteFile(
            dir / "lib" / "x86_64-linux-gnu" / "wine" / "x86_64-windows" / "ntdll.dll",
            Program(kX64));
        // Present but empty, so the mere existence of the 32-bit folder must not pass for 32-bit
        // support.
        fs::create_directories(dir / "lib" / "x86_64-linux-gnu" / "wine" / "i386-windows");
    }
};

TEST_F(Wine32Test, aWine64AloneRunsNo32BitProgram) {
    EXPECT_FALSE(WineRuns32Bit(dir / "bin" / "wine"));
    writeGame(Program(kX86), false);
    EXPECT_EQ(launch().whyNot(), kNoWine32);
}

TEST_F(Wine32Test, anyOfThePlacesMeans32BitSupport) {
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(Wine32Places().empty());
    for (const fs::path& place : Wine32Places()) {
        SCOPED_TRACE(place.string());
        fs::path there = dir.path() / place;
        fixture::WriteFile(there, Program(kX86));
        EXPECT_TRUE(WineRuns32Bit(dir / "bin" / "wine"));
        // Each place is tried alone: the file goes before the next turn, so one place cannot vouch
        // for another. The folders made for it stay behind and must not count.
        fs::remove(there);
        EXPECT_FALSE(WineRuns32Bit(dir / "bin" / "wine"));
    }
}

TEST_F(Wine32Test, placesAreLookedForBesideTheWineThatALinkLeadsTo) {
    writeWine(dir / "opt" / "wine-stable" / "bin" / "wine");
    fixture::WriteFile(dir / "opt" / "wine-stable" / "lib" / "wine" / "wine", std::string("32"));
    fs::create_directories(dir / "home" / "bin");
    // The loader lies beside the link's target and nothing lies beside the link, so support is
    // found only by following the link.
    fs::create_symlink(dir / "opt" / "wine-stable" / "bin" / "wine", dir / "home" / "bin" / "wine");
    EXPECT_TRUE(WineRuns32Bit(dir / "home" / "bin" / "wine"));
    EXPECT_FALSE(WineRuns32Bit(dir / "bin" / "wine"));

    writeGame(Program(kX86), false);
    LaunchPlan plan = LaunchGame(folders, (dir / "home" / "bin").string());
    ASSERT_EQ(plan.ways.size(), 1u);
    // The link is followed only to look for the 32-bit half; the command keeps the path found on
    // the search path.
    EXPECT_EQ(plan.ways[0].program, dir / "home" / "bin" / "wine");
}

TEST_F(Wine32Test, theListIsAParameterAndAnAbsolutePlaceStandsForItself) {
    writeGame(Program(kX86), false);
    TempDir elsewhere;
    std::vector<fs::path> places = {elsewhere / "wine32"};
    // The place is listed but its file does not exist yet, so the list alone proves nothing.
    EXPECT_EQ(launch(places).whyNot(), kNoWine32);
    fixture::WriteFile(elsewhere / "wine32", std::string("32"));
    EXPECT_EQ(launch(places).ways, std::vector<LaunchCommand>{throughWine()});
    // The file still exists here, but with an empty list no place is left to find it.
    EXPECT_EQ(launch({}).whyNot(), kNoWine32);
}

#endif

}  // namespace
}  // namespace sortie::app
