#include "gamedata/picture_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_times.h"
#include "tests/support/links.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

using sortie::fixture::SetModifiedSeconds;
using sortie::fixture::TempDir;
using sortie::fixture::WriteFile;

// A picture list whose lines are given; the rest, up to 12, are "keyN=picN.jpg".
std::string ListText(std::vector<std::string> first, std::string_view lineEnd = "\r\n",
                     std::size_t total = kPictureCount) {
    std::string text;
    // The given lines replace the first ones and the numbering goes on from there:
    // {"grid=grid.jpg"} is followed by key1=pic1.jpg up to key11=pic11.jpg. Every line gets a line
    // end, the last one too.
    for (std::size_t i = 0; i < total; ++i) {
        text += i < first.size() ? first[i]
                                 : "key" + std::to_string(i) + "=pic" + std::to_string(i) + ".jpg";
        text += lineEnd;
    }
    return text;
}

Result<PictureList> Parse(std::string_view text) {
    // The span only views the text. Callers pass a temporary string that is gone when the entries
    // are compared, so the parsed list has to hold its own copies.
    return ParsePictureList(std::span<const std::uint8_t>(
                                reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                            "ZotPic.txt");
}

struct EntryCase {
    const char* name;
    const char* line;
    const char* entry;
};
std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
    return out << c.name;
}

class PictureEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PictureEntryTest, isTheTextAfterTheFirstEquals) {
    auto list = Parse(ListText({GetParam().line}));
    ASSERT_TRUE(list.ok()) << list.error().describe();
    // Entry 0 comes from the line under test. Entry 11 shows that an odd first line, even an empty
    // one, still counts as one line and does not shift the others.
    EXPECT_EQ((*list)[0], GetParam().entry);
    EXPECT_EQ((*list)[11], "pic11.jpg");
}
INSTANTIATE_TEST_SUITE_P(
    Lines, PictureEntryTest,
    ::testing::Values(EntryCase{"keyAndName", "grid=planes.jpg", "planes.jpg"},
                      EntryCase{"twoEquals", "a=b=c.jpg", "b=c.jpg"},
                      EntryCase{"noEquals", "planes.jpg", "planes.jpg"},
                      EntryCase{"blankAfterEquals", "grid= planes.jpg ", " planes.jpg "},
                      EntryCase{"onlyEquals", "=", ""}, EntryCase{"emptyLine", "", ""},
                      EntryCase{"windows1252", "grid=\xE9t\xE9.jpg", "\xC3\xA9t\xC3\xA9.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureListTest, readsTheFirstTwelveLinesWhateverTheLineEnds) {
    for (std::string_view end : {"\r\n", "\r", "\n"}) {
        // Fourteen lines are two more than are kept, so the surplus has to be ignored and not
        // reported as an error.
        auto list = Parse(ListText({}, end, 14));
        ASSERT_TRUE(list.ok()) << list.error().describe();
        for (std::size_t i = 0; i < kPictureCount; ++i) {
            EXPECT_EQ((*list)[i], "pic" + std::to_string(i) + ".jpg");
        }
    }
    // The last line needs no line end.
    std::string text = ListText({});
    // Takes the two bytes of the final "\r\n" away, leaving twelve lines of which the last is not
    // closed.
    text.resize(text.size() - 2);
    EXPECT_TRUE(Parse(text).ok());
}

TEST(PictureListTest, fewerThanTwelveLinesIsAnErrorNamingTheFile) {
    auto list = Parse(ListText({}, "\r\n", 11));
    ASSERT_FALSE(list.ok());
    EXPECT_EQ(list.error().file, "ZotPic.txt");
    // Looks only for the number of lines found, so the wording of the message can change without
    // breaking the test.
    EXPECT_NE(list.error().message.find("11"), std::string::npos);
    // A line end closes a line and starts no new one; a blank line after it
    // is a twelfth line.
    EXPECT_TRUE(Parse(ListText({}, "\r\n", 11) + "\r\n").ok());
    EXPECT_FALSE(Parse("").ok());
}

TEST(PictureListTest, loadsFromDataDirAndAMissingFileIsAnError) {
    // One folder goes through three states: no list, a folder with the list's name, and a real
    // list. The folder must be removed before the file can be written under the same name.
    TempDir dir;
    auto missing = LoadPictureList(dir.path());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().file, (dir / "ZotPic.txt").string());

    std::filesystem::create_directory(dir / "ZotPic.txt");
    EXPECT_FALSE(LoadPictureList(dir.path()).ok());
    std::filesystem::remove(dir / "ZotPic.txt");

    WriteFile(dir / "ZotPic.txt", ListText({"grid=grid.jpg"}));
    auto list = LoadPictureList(dir.path());
    ASSERT_TRUE(list.ok()) << list.error().describe();
    EXPECT_EQ((*list)[0], "grid.jpg");
}

TEST(PicShowTest, takesTheNamedFileElseTheDefaultPicture) {
    TempDir dir;
    WriteFile(dir / "grid.jpg", "jpeg");
    // Both spellings exist, so a search that trimmed the leading space would return the wrong file
    // rather than none.
    WriteFile(dir / " grid.jpg", "jpeg");
    WriteFile(dir / "VogPic", "jpeg");
    // A folder with a picture's name exists but is no file, so the search has to fall back to
    // VogPic.
    std::filesystem::create_directory(dir / "folder.jpg");
    const std::filesystem::path vog = dir / "VogPic";

    EXPECT_EQ(FindPicture(dir.path(), "grid.jpg"), dir / "grid.jpg");
    EXPECT_EQ(FindPicture(dir.path(), " grid.jpg"), dir / " grid.jpg");
    EXPECT_EQ(FindPicture(dir.path(), "missing.jpg"), vog);
    EXPECT_EQ(FindPicture(dir.path(), "folder.jpg"), vog);
    EXPECT_EQ(FindPicture(dir.path(), ""), vog);
    // Joined as text: an absolute-looking name does not leave DataDir.
    EXPECT_EQ(FindPicture(dir.path(), (dir / "grid.jpg").string()), vog);
}

TEST(PicShowTest, findsANameThatDiffersInLetterCaseOnly) {
    TempDir dir;
    WriteFile(dir / "Grid.JPG", "jpeg");
    // The expected path has the letters as they stand on the disk. Paths are compared with their
    // case, so returning the name as it was asked for would fail even where the file system
    // ignores case.
    EXPECT_EQ(FindPicture(dir.path(), "grid.jpg"), dir / "Grid.JPG");
}

// DataDir four folders below a folder that holds a planted etc/passwd and
// other pictures outside DataDir, each of which a crafted ZotPic.txt line
// would reach if it were joined as written.
class PicShowConfinementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes a, b and c on the way. From ZOT, four steps up lead to dir, so
        // "../../../../etc/passwd" would reach the file written next if the name were simply
        // joined.
        std::filesystem::create_directories(dataDir / "pics");
        WriteFile(dir / "etc" / "passwd", "root:x:0:0");
        WriteFile(dir / "a" / "b" / "c" / "outside.jpg", "jpeg");
        WriteFile(dataDir / "VogPic", "jpeg");
        WriteFile(dataDir / "pics" / "inside.jpg", "jpeg");
        WriteFile(dataDir / "..inside.jpg", "jpeg");
        WriteFile(dataDir / "inside..jpg", "jpeg");
    }

    TempDir dir;
    // Has to be declared after dir: members are initialized in the order of declaration, and this
    // path is built from dir.
    std::filesystem::path dataDir = dir / "a" / "b" / "c" / "ZOT";
};

TEST_F(PicShowConfinementTest, aNameThatWouldLeaveDataDirIsTakenAsMissing) {
    // The full path of a picture that does exist, so a name that got through would return that
    // file and not VogPic by accident.
    const std::string outside = (dir / "a" / "b" / "c" / "outside.jpg").string();
    for (const std::string& name : std::vector<std::string>{
             "../../../../etc/passwd",
             "../outside.jpg",
             "pics/../../outside.jpg",
             "pics/../../../c/outside.jpg",
             "./../outside.jpg",
             "..\\outside.jpg",
             "pics\\..\\..\\outside.jpg",
             ".. /outside.jpg",
             "... /../outside.jpg",
             "/" + outside,
             outside,
             "\\outside.jpg",
             "//server/share/outside.jpg",
             "\\\\server\\share\\outside.jpg",
             "C:outside.jpg",
             "C:\\outside.jpg",
             "z:/outside.jpg",
             "..",
             "pics/..",
         }) {
        // Names with backslashes or drive letters are expected to fail on every system, also where
        // those characters are ordinary in a file name.
        EXPECT_EQ(FindPicture(dataDir, name), dataDir / "VogPic") << name;
    }
}

TEST_F(PicShowConfinementTest, namesThatStayInsideAreStillFound) {
    EXPECT_EQ(FindPicture(dataDir, "pics/inside.jpg"), dataDir / "pics" / "inside.jpg");
    // Two dots within a longer name are no step upwards. Refusing every name that contains ".."
    // would lose this file and the next one.
    EXPECT_EQ(FindPicture(dataDir, "..inside.jpg"), dataDir / "..inside.jpg");
    EXPECT_EQ(FindPicture(dataDir, "inside..jpg"), dataDir / "inside..jpg");
    // The "." stays in the expected path because paths are compared element by element, without
    // being normalized first.
    EXPECT_EQ(FindPicture(dataDir, "pics/./inside.jpg"), dataDir / "pics" / "." / "inside.jpg");
}

// Where a picture really is counts, links resolved: a linked folder or file
// that leads out of DataDir is taken as missing.
TEST_F(PicShowConfinementTest, aLinkThatLeadsOutOfDataDirIsTakenAsMissing) {
    WriteFile(dir / "private" / "private.jpg", "jpeg");
    if (!fixture::MakeFolderLink(dir / "private", dataDir / "sub")) {
        GTEST_SKIP() << fixture::kNoLinksHere;
    }
    ASSERT_TRUE(fixture::MakeLink(dir / "private" / "private.jpg", dataDir / "private.jpg"));
    ASSERT_TRUE(fixture::MakeLink(dataDir / "pics" / "inside.jpg", dataDir / "alias.jpg"));
    EXPECT_EQ(FindPicture(dataDir, "sub/private.jpg"), dataDir / "VogPic");
    EXPECT_EQ(FindPicture(dataDir, "private.jpg"), dataDir / "VogPic");
    // A link that stays inside is a picture of DataDir's own.
    EXPECT_EQ(FindPicture(dataDir, "alias.jpg"), dataDir / "alias.jpg");
}

TEST_F(PicShowConfinementTest, aDataDirThatIsItselfALinkStillServes) {
    const std::filesystem::path linked = dir / "ZOT-link";
    if (!fixture::MakeFolderLink(dataDir, linked)) {
        GTEST_SKIP() << fixture::kNoLinksHere;
    }
    EXPECT_EQ(FindPicture(linked, "pics/inside.jpg"), linked / "pics" / "inside.jpg");
    EXPECT_EQ(FindPicture(linked, "..inside.jpg"), linked / "..inside.jpg");
    EXPECT_EQ(FindPicture(linked / "", "pics/inside.jpg"), linked / "" / "pics" / "inside.jpg");
}

// Now, in whole seconds since 1970.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Gives dir and every folder in it the time given.
void SetFolderTimes(const std::filesystem::path& dir, std::int64_t seconds) {
    ASSERT_TRUE(SetModifiedSeconds(dir, seconds));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_directory()) {
            ASSERT_TRUE(SetModifiedSeconds(entry.path(), seconds));
        }
    }
}

// The folders' times set an hour back, as in a game folder made long ago.
void Settle(const std::filesystem::path& dir) {
    SetFolderTimes(dir, NowSeconds() - 3600);
}

// A kept choice is given again only while it still is PicShow's: every
// change of the folders, or of the file chosen, is seen on the next choice.
TEST(PictureChooserTest, aKeptChoiceFollowsEveryChangeOfItsFolders) {
    TempDir dir;
    WriteFile(dir / "VogPic", "jpeg");
    WriteFile(dir / "grid.jpg", "jpeg");
    WriteFile(dir / "pics" / "row.jpg", "jpeg");
    Settle(dir.path());
    PictureChooser chooser(dir.path());
    const std::filesystem::path vog = dir / "VogPic";
    EXPECT_EQ(chooser.choose("grid.jpg").path, dir / "grid.jpg");
    EXPECT_EQ(chooser.choose("pics/row.jpg").path, dir / "pics" / "row.jpg");
    EXPECT_EQ(chooser.choose("late.jpg").path, vog);
    Settle(dir.path());

    std::filesystem::remove(dir / "grid.jpg");
    EXPECT_EQ(chooser.choose("grid.jpg").path, vog) << "removed";
    WriteFile(dir / "late.jpg", "jpeg");
    EXPECT_EQ(chooser.choose("late.jpg").path, dir / "late.jpg") << "added";
    std::filesystem::remove(dir / "pics" / "row.jpg");
    EXPECT_EQ(chooser.choose("pics/row.jpg").path, vog) << "removed from a folder of DataDir";
    EXPECT_EQ(chooser.lastChoice("pics/row.jpg").path, vog);
    // A file gone where no folder's time tells is the caller's look.
    WriteFile(dir / "pics" / "row.jpg", "jpeg");
    EXPECT_EQ(chooser.chooseAgain("pics/row.jpg").path, dir / "pics" / "row.jpg");
}

// Where a folder's time stays as it was when a file is added in it (FAT), a
// named file that was missing is still found, within a second.
TEST(PictureChooserTest, aMissingFileIsLookedForAgainOnceASecond) {
    TempDir dir;
    WriteFile(dir / "VogPic", "jpeg");
    const std::int64_t settled = NowSeconds() - 3600;
    SetFolderTimes(dir.path(), settled);
    PictureChooser::Clock::time_point now{};
    PictureChooser chooser(dir.path(), [&] { return now; });
    EXPECT_EQ(chooser.choose("late.jpg").path, dir / "VogPic");
    WriteFile(dir / "late.jpg", "jpeg");
    SetFolderTimes(dir.path(), settled);
    now += std::chrono::milliseconds(999);
    EXPECT_EQ(chooser.choose("late.jpg").path, dir / "VogPic") << "kept within the second";
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(chooser.choose("late.jpg").path, dir / "late.jpg");
    now += std::chrono::hours(1);
    SetFolderTimes(dir.path(), settled);
    EXPECT_EQ(chooser.choose("late.jpg").path, dir / "late.jpg") << "a file found is kept";
}

// A folder changed in the moment before a choice may change again within the
// same tick of its time: such a choice is made anew, even when the folder's
// time shows nothing.
TEST(PictureChooserTest, aChoiceInAFolderJustChangedIsMadeAnew) {
    TempDir dir;
    WriteFile(dir / "VogPic", "jpeg");
    PictureChooser chooser(dir.path());
    const std::int64_t now = NowSeconds();
    SetFolderTimes(dir.path(), now);
    EXPECT_EQ(chooser.choose("grid.jpg").path, dir / "VogPic");
    WriteFile(dir / "grid.jpg", "jpeg");
    SetFolderTimes(dir.path(), now);
    EXPECT_EQ(chooser.lastChoice("grid.jpg").path, dir / "VogPic") << "no look at the disk";
    EXPECT_EQ(chooser.choose("grid.jpg").path, dir / "grid.jpg");
}

}  // namespace
}  // namespace sortie::gamedata
