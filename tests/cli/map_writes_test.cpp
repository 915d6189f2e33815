/*
 * Checks how the map picture reaches the game folder: through a temporary file that must neither
 * clash with other runs nor follow a link planted in its place. Both tests compare the folder's
 * file names and decode the finished picture; one starts many processes at once, the other plants
 * links before a single run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gamedata/platform.h"
#include "gamedata/save_file.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/bitmap_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/links.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// Lists the folder's direct entries by name. A set is used because directory order is unspecified,
// and two listings have to compare equal.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class MapWriteTest : public DemoGameTest {
protected:
    fs::path bmp() const { return dir / "MyWorld.bmp"; }

    // Decodes the file rather than just finding it: three bytes for each of 960 by 480 pixels, so
    // a cut-off picture fails.
    void expectAWholePicture() const {
        DecodedBitmap picture = DecodeBitmap(bmp());
        EXPECT_EQ(picture.width, 960);
        EXPECT_EQ(picture.height, 480);
        EXPECT_EQ(picture.rgb.size(), 960u * 480 * 3);
    }

    TempDir output;
};

// Every run writes the same picture into one folder at the same time: none
// may take another's temporary file or find it gone.
TEST_F(MapWriteTest, fiftyRunsAtOnceAllSucceedAndLeaveAWholePicture) {
    constexpr int kRuns = 50;
    const std::set<std::string> before = Names(dir.path());
    const std::vector<std::string> args = {SORTIE_CLI_PATH, "map", "--game-dir",
                                           dir.path().string()};
    std::vector<ChildProcess> runs;
    for (int k = 0; k < kRuns; ++k) {
        const std::string name = std::to_string(k);
        runs.emplace_back(args, output / ("out" + name), output / ("err" + name));
    }
    std::vector<int> statuses;
    // Waiting begins only after all runs have been started; waiting inside the first loop would
    // run them one after another and test nothing.
    for (ChildProcess& process : runs) {
        statuses.push_back(process.wait());
    }
    for (int k = 0; k < kRuns; ++k) {
        std::vector<std::uint8_t> err = ReadFile(output / ("err" + std::to_string(k)));
        EXPECT_EQ(statuses[k], 0) << "run " << k << ": " << std::string(err.begin(), err.end());
    }

    expectAWholePicture();
    std::set<std::string> expected = before;
    expected.insert("MyWorld.bmp");
    EXPECT_EQ(Names(dir.path()), expected) << "no temporary file is left";

    // The picture of one run alone, byte for byte.
    const std::vector<std::uint8_t> together = ReadFile(bmp());
    CliRun alone = run({"map"});
    ASSERT_EQ(alone.status, cli::kExitOk) << alone.err;
    // A plain truth check, so that a mismatch does not print both pictures.
    EXPECT_TRUE(ReadFile(bmp()) == together);
}

// Links planted under the names a temporary picture has or had, pointing out
// of the game folder, must not carry the picture there.
TEST_F(MapWriteTest, aLinkAtATemporaryNameCannotRedirectThePicture) {
    TempDir outside;
    WriteFile(outside / "victim", std::string("keep me"));
    std::vector<std::string> planted = {"MyWorld.bmp.tmp"};
    // Plants the fixed name and ten more that share this picture's temporary prefix.
    for (const std::string& name :
         gamedata::platform::NextUniqueNames(gamedata::TemporaryNamePrefix(bmp()), 10)) {
        planted.push_back(name);
    }
    for (std::size_t i = 0; i < planted.size(); ++i) {
        // Even entries point at an existing file, odd ones at a file not there yet, so both
        // overwriting and creating through a link would show.
        const fs::path to =
            i % 2 == 0 ? outside / "victim" : outside / ("made-through-" + std::to_string(i));
        if (!MakeLink(to, dir / planted[i])) {
            GTEST_SKIP() << kNoLinksHere;
        }
    }

    CliRun map = run({"map"});
    ASSERT_EQ(map.status, cli::kExitOk) << map.err;

    EXPECT_EQ(ReadFile(outside / "victim"),
              (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_EQ(Names(outside.path()), std::set<std::string>{"victim"});
    // symlink_status looks at the entry itself; a link to a regular file would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(bmp())));
    expectAWholePicture();
    for (const std::string& name : planted) {
        EXPECT_TRUE(IsLink(dir / name)) << name;
    }
}

}  // namespace
}  // namespace sortie::fixture
