/*
 * Checks that a named pipe, a folder or a device standing where a file is expected is refused with
 * a sentence that names it, and that a reader does not wait on it. The parameterized test plants a
 * FIFO in a fresh game folder, runs one reader of PipeCase against it and compares the text that
 * comes back. The tests of the pictures and of the report share the same fixture and look at what
 * is chosen instead. Where the system makes no named pipes, the tests that need one are skipped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/byte_reader.h"
#include "gamedata/data_file.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/picture_list.h"
#include "gamedata/plain_file.h"
#include "gamedata/results_report.h"
#include "tests/support/named_pipe.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using fixture::ReturnsInTime;
using fixture::WriteFile;

// A game folder with a ZOT and the default picture, into which each case
// puts a named pipe where a file is read.
class NamedPipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "ZOT");
        WriteFile(dir / "ZOT" / "VogPic", "jpeg");
    }
    // Must stay above folders, whose initializer uses it: members are initialized in the order
    // they are declared. The folders are therefore worked out before SetUp makes ZOT.
    fixture::TempDir dir;
    GameFolders folders = FoldersFor(dir.path());
};

// What a read of each kind of file says when a FIFO stands in its place.
struct PipeCase {
    const char* name;
    const char* pipe;  // where the FIFO goes, below the game folder
    // Gives "read" on success and the whole error text otherwise, so that one comparison of
    // strings tells a wrong success from a wrong message.
    std::function<std::string(const GameFolders&)> read;
};

std::string said(const Error& e) {
    return e.describe();
}

const PipeCase kPipeCases[] = {
    {"dataFileInTheGameFolder", "targets.dat",
     [](const GameFolders& f) {
         auto file = ReadDataFile(f, "targets.dat", 1 << 20);
         return file ? std::string("read") : said(file.error());
     }},
    {"dataFileInDataDir", "ZOT/eaw16.hm",
     [](const GameFolders& f) {
         auto file = ReadDataFileStart(f, "eaw16.hm", 100);
         return file ? std::string("read") : said(file.error());
     }},
    {"pictureList", "ZOT/ZotPic.txt",
     [](const GameFolders& f) {
         auto list = LoadPictureList(f.dataDir);
         return list ? std::string("read") : said(list.error());
     }},
    {"report", "results.txt",
     [](const GameFolders& f) {
         // This tests the Result and not the optional inside it, so an answer of "no report" would
         // also come out as "read" and fail the case.
         auto report = LoadResultsReport(f.gameDir);
         return report ? std::string("read") : said(report.error());
     }},
    // The open itself, as when the pipe takes the file's place after a look.
    {"anyFileOpened", "anything",
     [](const GameFolders& f) {
         auto bytes = ReadWholeFile(f.gameDir / "anything");
         return bytes ? std::string("read") : said(bytes.error());
     }},
};

// WithParamInterface adds the parameter to a fixture that is a Test already; TestWithParam would
// bring in a second Test base.
class EachFileTest : public NamedPipeTest, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(EachFileTest, aNamedPipeInItsPlaceIsRefusedAsOneWithoutAWait) {
    const PipeCase& c = GetParam();
    const fs::path pipe = dir.path() / PathFromUtf8(c.pipe);
    if (!fixture::MakeNamedPipe(pipe)) {
        GTEST_SKIP() << fixture::kNoNamedPipesHere;
    }
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // here does. The call therefore goes through ReturnsInTime instead of being made directly.
    const std::string text = ReturnsInTime(c.name, [&] { return c.read(folders); });
    // The readers share one wording, so the eaw16.hm case ends in "ZOT/eaw16.hm is a named pipe,
    // not a plain file" just as the others do with their own paths.
    EXPECT_EQ(text, PathToUtf8(pipe) + " is a named pipe, not a plain file");
}

INSTANTIATE_TEST_SUITE_P(NamedPipe, EachFileTest, ::testing::ValuesIn(kPipeCases),
                         [](const ::testing::TestParamInfo<PipeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NamedPipeTest, aDefaultPictureThatIsAPipeIsNeverHandedOnAndSaysWhy) {
    // SetUp has put a plain file here, and a pipe cannot be made under a name that is taken.
    fs::remove(dir / "ZOT" / "VogPic");
    if (!fixture::MakeNamedPipe(dir / "ZOT" / "VogPic")) {
        GTEST_SKIP() << fixture::kNoNamedPipesHere;
    }
    WriteFile(dir / "ZOT" / "grid.jpg", "jpeg");
    // A picture that is there is shown as ever.
    EXPECT_EQ(ChoosePicture(folders.dataDir, "grid.jpg").path, dir / "ZOT" / "grid.jpg");
    // Three ways to the default picture: a file that is not there, no name at all, and a name that
    // leads out of DataDir.
    for (const char* name : {"missing.jpg", "", "../grid.jpg"}) {
        SCOPED_TRACE(name);
        const PictureChoice choice = ChoosePicture(folders.dataDir, name);
        EXPECT_TRUE(choice.path.empty()) << choice.path;
        EXPECT_EQ(choice.problem.english(),
                  PathToUtf8(dir / "ZOT" / "VogPic") + " is a named pipe, not a picture");
        // FindPicture gives a path alone, so here the empty path is the whole answer; the reason
        // comes from ChoosePicture.
        EXPECT_TRUE(FindPicture(folders.dataDir, name).empty());
    }
}

TEST_F(NamedPipeTest, aPictureThatIsAPipeCountsAsMissing) {
    if (!fixture::MakeNamedPipe(dir / "ZOT" / "grid.jpg")) {
        GTEST_SKIP() << fixture::kNoNamedPipesHere;
    }
    // The default is a plain file here, so the choice falls back to it and there is no problem to
    // tell.
    const PictureChoice choice = ChoosePicture(folders.dataDir, "grid.jpg");
    EXPECT_EQ(choice.path, dir / "ZOT" / "VogPic");
    EXPECT_TRUE(choice.problem.empty());
}

TEST_F(NamedPipeTest, aReportThatIsAFolderIsNoReportAsForTheGame) {
    fs::create_directory(dir / "results.txt");
    // There are three outcomes: an error, a report, or success with an empty optional for no
    // report. A folder gives the last, while a pipe in the same place is an error, as the "report"
    // case above expects.
    Result<std::optional<ResultsReport>> report = LoadResultsReport(folders.gameDir);
    ASSERT_TRUE(report) << report.error().describe();
    EXPECT_FALSE(report->has_value());
}

// Whatever is no plain file is named by its kind, and a plain file or
// nothing at all is no refusal.
TEST(NotAPlainFileTest, namesTheKindOfWhatStandsThere) {
    fixture::TempDir dir;
    fs::create_directory(dir / "folder");
    WriteFile(dir / "file", "x");
    // A refusal is expected here, so its value is taken at once. The two functions word the same
    // finding differently, since one speaks of files and the other of pictures.
    EXPECT_EQ(NotAPlainFile(dir / "folder").value().english(),
              PathToUtf8(dir / "folder") + " is a folder");
    EXPECT_EQ(NotAPicture(dir / "folder").value().english(),
              PathToUtf8(dir / "folder") + " is a folder, not a picture");
    EXPECT_FALSE(NotAPlainFile(dir / "file"));
    EXPECT_FALSE(NotAPlainFile(dir / "missing"));
#ifndef _WIN32
    EXPECT_EQ(NotAPlainFile("/dev/zero").value().english(), "/dev/zero is not a plain file");
    EXPECT_EQ(NotAPicture("/dev/zero").value().english(), "/dev/zero is a device, not a picture");
    // The device yields zeros without end, so a read up to its end would never finish; the refusal
    // has to come before the reading.
    Result<std::vector<std::uint8_t>> device = ReadWholeFile("/dev/zero");
    ASSERT_FALSE(device);
    EXPECT_EQ(device.error().describe(), "/dev/zero is not a plain file");
#endif
}

}  // namespace
}  // namespace sortie::gamedata
