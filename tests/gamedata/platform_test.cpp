/*
 * Checks the layer between the program and the file system against real files in temporary
 * folders: making, writing, flushing, renaming, listing and reading files, their rights and times,
 * and the advice for large buffers. A call that fails gives an empty optional or false, and
 * LastFailureText then holds the reason, so the tests ask for it right after the call. IsReasonFor
 * compares that text with an ExpectedFailure, which pairs an errno value with Windows' own codes.
 * What a system cannot do is skipped or compiled out.
 */
#include "gamedata/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "gamedata/byte_reader.h"
#include "gamedata/path_text.h"
#include "tests/support/file_times.h"
#include "tests/support/links.h"
#include "tests/support/system_reason.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata::platform {
namespace {

namespace fs = std::filesystem;
using fixture::ExpectedFailure;
using fixture::IsReasonFor;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WinError;
using fixture::WriteFile;

// The one reason expected for whatever stands at the path, be it a file, a folder or a link.
const ExpectedFailure kNameTaken{EEXIST, {WinError::FileExists}};

struct StandingCase {
    const char* name;
    // Plants something at path, pointing into outside where it points
    // anywhere; false when this system cannot make it.
    std::function<bool(const fs::path& path, const fs::path& outside)> plant;
};
// gtest prints the parameter of a failing case through this operator; without it the struct would
// be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const StandingCase& c) {
    return os << c.name;
}

class CreateExclusiveTest : public ::testing::TestWithParam<StandingCase> {
protected:
    TempDir dir;
    // A folder apart from dir, so that anything done through a link shows up here and not beside
    // the link.
    TempDir outside;
};

TEST_P(CreateExclusiveTest, refusesWhateverStandsAtThePathAndLeavesItAlone) {
    // Written for every case, though just linkToAFile points straight at it: its seven bytes must
    // be the same after the refusal.
    WriteFile(outside / "victim", std::string("keep me"));
    const fs::path path = dir / "new";
    if (!GetParam().plant(path, outside.path())) {
        GTEST_SKIP() << fixture::kNoLinksHere;
    }
    // symlink_status looks at the link itself. status would follow it and report the target, so a
    // link replaced by a plain file could go unnoticed.
    const fs::file_type before = fs::symlink_status(path).type();

    std::optional<NewFile> file = NewFile::CreateExclusive(path);
    ASSERT_FALSE(file);
    // Asked before the checks below, which make file system calls of their own.
    EXPECT_PRED2(IsReasonFor, LastFailureText(), kNameTaken);

    EXPECT_EQ(fs::symlink_status(path).type(), before);
    EXPECT_EQ(ReadFile(outside / "victim"),
              (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    // This would exist if the creation had gone through the dangling link, as a plain "create if
    // missing" open does on POSIX systems: it makes the absent target.
    EXPECT_FALSE(fs::exists(outside / "made-through-link"));
}

INSTANTIATE_TEST_SUITE_P(
    Standing, CreateExclusiveTest,
    ::testing::Values(StandingCase{"danglingLink",
                                   [](const fs::path& path, const fs::path& outside) {
                                       // The target comes first and the link second. The target is
                                       // left absent, which makes the link a dangling one.
                                       return fixture::MakeLink(outside / "made-through-link",
                                                                path);
                                   }},
                      StandingCase{"linkToAFile",
                                   [](const fs::path& path, const fs::path& outside) {
                                       return fixture::MakeLink(outside / "victim", path);
                                   }},
                      StandingCase{"linkToAFolder",
                                   [](const fs::path& path, const fs::path& outside) {
                                       // Links to folders have a helper of their own, as Windows
                                       // tells them apart from links to files.
                                       return fixture::MakeFolderLink(outside, path);
                                   }},
                      StandingCase{"file",
                                   [](const fs::path& path, const fs::path&) {
                                       WriteFile(path, std::string("old"));
                                       return true;
                                   }},
                      StandingCase{"folder",
                                   [](const fs::path& path, const fs::path&) {
                                       return fs::create_directory(path);
                                   }}),
    [](const ::testing::TestParamInfo<StandingCase>& info) {
        return std::string(info.param.name);
    });

TEST(NewFileTest, writesFlushesAndClosesAFileOfItsOwn) {
    TempDir dir;
    std::optional<NewFile> file = NewFile::CreateExclusive(dir / "new");
    ASSERT_TRUE(file) << LastFailureText();
    EXPECT_EQ(file->path(), dir / "new");
    // More than 64 KiB, so that a writer which stopped after one piece of that size would leave a
    // file 4,464 bytes short.
    const std::vector<std::uint8_t> bytes(70'000, 0xA5);
    EXPECT_TRUE(file->writeAll(bytes)) << LastFailureText();
    EXPECT_TRUE(file->flushToDisk()) << LastFailureText();
    // The result counts: some file systems report a failed write no sooner than at the close.
    EXPECT_TRUE(file->close()) << LastFailureText();
    EXPECT_FALSE(file->isOpen());
    EXPECT_TRUE(ReadFile(dir / "new") == bytes);

    // A moved file is closed once, by its new owner.
    std::optional<NewFile> other = NewFile::CreateExclusive(dir / "other");
    ASSERT_TRUE(other);
    NewFile moved = std::move(*other);
    // Moving out of *other leaves the optional engaged, so other may still be asked; what it holds
    // is a NewFile that no longer owns an open file.
    EXPECT_FALSE(other->isOpen());
    EXPECT_TRUE(moved.isOpen());
    EXPECT_TRUE(moved.close());
}

TEST(NewFileTest, uniqueFilesPassOverTakenNamesInTheirOrder) {
    TempDir dir;
    const std::string prefix = ".Caf\u00e9.msn.sortie-";
    // Tells the names the next calls of CreateUnique will try, without using them up. Three are
    // then taken by files, so the fourth must be the one made. Nothing else may draw a unique name
    // in between, or the order would have moved on.
    const std::vector<std::string> names = NextUniqueNames(prefix, 4);
    for (std::size_t k = 0; k < 3; ++k) {
        // A search backwards from position 0 can match at the start alone, so this asks whether
        // the name begins with the prefix.
        EXPECT_EQ(names[k].rfind(prefix, 0), 0u) << names[k];
        const std::string unique = names[k].substr(prefix.size());
        // What follows the prefix is bounded in length and made of digits and hyphens, whatever
        // letters the prefix holds.
        EXPECT_LE(unique.size(), kUniquePartBytes);
        EXPECT_EQ(unique.find_first_not_of("0123456789-"), std::string::npos) << unique;
        WriteFile(dir.path() / PathFromUtf8(names[k]), std::string("taken"));
    }
    std::optional<NewFile> file = NewFile::CreateUnique(dir.path(), prefix);
    ASSERT_TRUE(file) << LastFailureText();
    EXPECT_EQ(file->path(), dir.path() / PathFromUtf8(names[3]));
    for (std::size_t k = 0; k < 3; ++k) {
        // Five bytes is the length of "taken": the files passed over were neither emptied nor
        // overwritten.
        EXPECT_EQ(ReadFile(dir.path() / PathFromUtf8(names[k])).size(), 5u) << names[k];
    }
    // The next file gets a name never tried before.
    std::optional<NewFile> next = NewFile::CreateUnique(dir.path(), prefix);
    ASSERT_TRUE(next) << LastFailureText();
    EXPECT_EQ(next->path().parent_path(), dir.path());
    // names[3] is in use by now, so the count covers it too: the second call goes on from there
    // and does not start over at the first name.
    EXPECT_EQ(std::count(names.begin(), names.end(), PathToUtf8(next->path().filename())), 0);
}

TEST(FileRightsTest, tellsAProtectedFileByItsMarksAndGivesItsBits) {
    TempDir dir;
    using P = fs::perms;
    WriteFile(dir / "f", std::string("x"));
    struct Case {
        fs::perms perms;
        bool readOnly;
    };
    // In octal the modes are 0640, 0444, 0200 and 0422. The owner's write bit alone decides: 0200
    // is not read-only though nobody may read it, and 0422 is read-only though group and others
    // may write.
    const Case cases[] = {
        {P::owner_read | P::owner_write | P::group_read, false},
        {P::owner_read | P::group_read | P::others_read, true},
#ifndef _WIN32
        // The owner's bit counts for the owner, root too.
        {P::owner_write, false},
        {P::owner_read | P::group_write | P::others_write, true},
#endif
    };
    for (const Case& c : cases) {
        // The trace shows the mode as a decimal number, so 0640 appears as 416.
        SCOPED_TRACE(static_cast<int>(c.perms));
        fs::permissions(dir / "f", c.perms);
        const std::optional<FileRights> rights = ExistingFileRights(dir / "f");
        ASSERT_TRUE(rights) << LastFailureText();
        EXPECT_EQ(rights->readOnly, c.readOnly);
#ifndef _WIN32
        // Compared where the system keeps the full set of bits; Windows has no more than the
        // read-only mark to give back.
        EXPECT_EQ(rights->permissions, static_cast<std::uint32_t>(c.perms));
#endif
    }
    // The last case leaves the file read-only, a state in which Windows may refuse to delete it,
    // so the owner's rights are given back.
    fs::permissions(dir / "f", P::owner_all);
    // Nothing for what is no file.
    fs::create_directory(dir / "folder");
    EXPECT_FALSE(ExistingFileRights(dir / "missing"));
    EXPECT_FALSE(ExistingFileRights(dir / "folder"));
}

TEST(FileRightsTest, aNewFileTakesTheBitsItIsGivenPastTheUmask) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files take their rights from the folder";
#else
    TempDir dir;
    std::optional<NewFile> file = NewFile::CreateExclusive(dir / "new");
    ASSERT_TRUE(file) << LastFailureText();
    // With the common umask of 022 a file created with mode 0646 would end up as 0644. The write
    // bit for others survives when the mode is set on the file after it is made.
    EXPECT_TRUE(file->setPermissions(0646)) << LastFailureText();
    EXPECT_TRUE(file->close());
    EXPECT_EQ(fs::status(dir / "new").permissions(), static_cast<fs::perms>(0646));
#endif
}

TEST(ListFilesTest, givesThePlainFilesOfTheFolderWithTheirTimes) {
    TempDir dir;
    TempDir outside;
    WriteFile(dir / "a", std::string("x"));
    WriteFile(dir.path() / PathFromUtf8(".Caf\u00e9"), std::string("x"));
    // Neither this file nor the folder it lies in may be listed: the listing does not go down and
    // gives no folders.
    WriteFile(dir / "below" / "c", std::string("x"));
    WriteFile(outside / "linked", std::string("x"));
    // No skip when the link cannot be made: two files are expected either way, and the flag just
    // explains a third one.
    const bool linked = fixture::MakeLink(outside / "linked", dir / "link");
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(30);
    fs::last_write_time(dir / "a", then);

    std::vector<FolderFile> files = ListFiles(dir.path());
    // No order is promised by the listing, so the test makes its own. The name with the dot comes
    // first, as '.' sorts before 'a'.
    std::sort(files.begin(), files.end(),
              [](const FolderFile& x, const FolderFile& y) { return x.name < y.name; });
    ASSERT_EQ(files.size(), 2u) << (linked ? "the link is listed" : "");
    EXPECT_EQ(files[0].name, PathFromUtf8(".Caf\u00e9"));
    EXPECT_EQ(files[1].name, fs::path("a"));
    const auto now = std::chrono::system_clock::now();
    EXPECT_LT(now - files[0].modified, std::chrono::minutes(5));
    // The time was set through the file clock and comes back on the system clock, which may count
    // from another epoch. Thirty hours must land between 29 and 31, so a conversion that is off by
    // an hour or more fails.
    EXPECT_GT(now - files[1].modified, std::chrono::hours(29));
    EXPECT_LT(now - files[1].modified, std::chrono::hours(31));

    // A folder that is not there gives an empty list, the same answer as for a folder without
    // files.
    EXPECT_TRUE(ListFiles(dir / "missing").empty());
}

// A file's time past what the clock holds (some 292 years from 1970, where a
// tool or a restored archive may leave it) is no time at all to FileModified,
// and the nearest the clock holds to ListFiles, so that an age stays a
// comparison.
TEST(FileTimeTest, aTimeBeyondTheClocksRangeIsNoneToFileModifiedAndTheNearestToListFiles) {
    using Clock = std::chrono::system_clock;
    struct Case {
        std::int64_t seconds;
        Clock::time_point listed;
    };
    // 2300-01-01 and 1650-01-01 (which ext4 cannot keep, nor FAT either).
    for (const Case& c : {Case{10'413'792'000, Clock::time_point::max()},
                          Case{-10'098'172'800, Clock::time_point::min()}}) {
        SCOPED_TRACE(c.seconds);
        TempDir dir;
        WriteFile(dir / "far", std::string("x"));
        if (!fixture::SetModifiedSeconds(dir / "far", c.seconds)) {
            // Goes on instead of skipping, so that the other time is still tried.
            continue;  // the file system keeps no such time
        }
        EXPECT_EQ(FileModified(dir / "far"), std::nullopt);
        const std::vector<FolderFile> files = ListFiles(dir.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].modified == c.listed);
    }
}

TEST(FlushFolderTest, flushesAFolderAndFailsForWhatIsNone) {
    TempDir dir;
    // On POSIX systems a new or renamed file's entry belongs to its folder, which has to be
    // flushed itself for the entry to outlast a crash.
    EXPECT_TRUE(FlushFolder(dir.path())) << LastFailureText();
#ifndef _WIN32
    EXPECT_FALSE(FlushFolder(dir / "missing"));
    EXPECT_PRED2(IsReasonFor, LastFailureText(), (ExpectedFailure{ENOENT, {}}));
    WriteFile(dir / "file", std::string("x"));
    // A plain file could be opened and flushed without complaint, so ENOTDIR shows that a folder
    // is insisted on.
    EXPECT_FALSE(FlushFolder(dir / "file"));
    EXPECT_PRED2(IsReasonFor, LastFailureText(), (ExpectedFailure{ENOTDIR, {}}));
#endif
}

struct ReadCase {
    const char* name;
    // The file to read; empty when this system cannot make it.
    std::function<fs::path(const fs::path& dir)> make;
    std::size_t expectedSize;  // 0 with atLeast: more than nothing
    bool atLeast = false;
};
std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << c.name;
}

class ReadFileBytesTest : public ::testing::TestWithParam<ReadCase> {
protected:
    TempDir dir;
};

TEST_P(ReadFileBytesTest, readsTheWholeFile) {
    const ReadCase& c = GetParam();
    const fs::path path = c.make(dir.path());
    // An empty path is how make says that this system has no such file; it is not a failure.
    if (path.empty()) {
        GTEST_SKIP() << "this system cannot make such a file for the test";
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes) << LastFailureText();
    // The file of unknown size describes this very process and may change between two reads, so
    // its bytes are not compared with a second reading.
    if (c.atLeast) {
        EXPECT_GT(bytes->size(), c.expectedSize);
    } else {
        EXPECT_EQ(bytes->size(), c.expectedSize);
        EXPECT_TRUE(*bytes == ReadFile(path));
    }
}

// Each byte follows from its index alone, and the pattern repeats after 253 bytes, which divides
// no power of two. A block of 64 KiB lost or read twice therefore shows: byte 65536 is 9, not 0 as
// at the start.
std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 253);
    }
    return bytes;
}

TEST(ReadFileBytesLimitTest, readsNoMoreThanTheStartAskedFor) {
    TempDir dir;
    WriteFile(dir / "f", Counting(100'000));
    // A limit of 0 is a successful read of nothing, not a failure, and 65537 goes one byte past 64
    // KiB.
    for (std::size_t limit : {std::size_t{0}, std::size_t{4}, std::size_t{65537}}) {
        std::optional<std::vector<std::uint8_t>> start = ReadFileBytes(dir / "f", limit);
        ASSERT_TRUE(start) << LastFailureText();
        // Counting(limit) equals the first limit bytes of the longer file, because the pattern
        // does not depend on the length.
        EXPECT_TRUE(*start == std::vector<std::uint8_t>(Counting(limit))) << limit;
    }
    std::optional<std::vector<std::uint8_t>> all = ReadFileBytes(dir / "f", 200'000);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 100'000u) << "a shorter file is read whole";
}

INSTANTIATE_TEST_SUITE_P(Files, ReadFileBytesTest,
                         ::testing::Values(ReadCase{"empty",
                                                    [](const fs::path& dir) {
                                                        WriteFile(dir / "f", std::string());
                                                        return dir / "f";
                                                    },
                                                    0},
                                           ReadCase{"largerThanOneRead",
                                                    [](const fs::path& dir) {
                                                        // The odd length is no multiple of a buffer of even
                                                        // size, so reading in such pieces ends with a short
                                                        // one.
                                                        WriteFile(dir / "f", Counting(1'000'003));
                                                        return dir / "f";
                                                    },
                                                    1'000'003},
                                           // The system gives no size for it: read on to the end.
                                           ReadCase{"sizeUnknown",
                                                    [](const fs::path&) {
                                                        // Linux gives the size of this file as 0 and makes
                                                        // its text while it is read, so a reader that went
                                                        // by the size would come back with nothing.
                                                        const fs::path maps("/proc/self/maps");
                                                        return fs::exists(maps) ? maps : fs::path();
                                                    },
                                                    0, true},
                                           ReadCase{"throughALink",
                                                    [](const fs::path& dir) {
                                                        WriteFile(dir / "f", Counting(10));
                                                        // Reading follows a link to its target, whereas
                                                        // CreateExclusive refuses a link in the place of a
                                                        // new file.
                                                        return fixture::MakeLink(dir / "f",
                                                                                 dir / "link")
                                                                   ? dir / "link"
                                                                   : fs::path();
                                                    },
                                                    10}),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ReadWholeFileTest, aFileThatCannotBeReadIsAnErrorWithTheSystemsReason) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    // Windows will not open a folder as a file and says so as a refusal.
    const std::pair<fs::path, ExpectedFailure> cases[] = {
        {dir / "missing", {ENOENT, {WinError::FileNotFound}}},
        {dir / "missing" / "below", {ENOENT, {WinError::PathNotFound}}},
    };
    for (const auto& [path, failure] : cases) {
        SCOPED_TRACE(path);
        Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.error().file, PathToUtf8(path));
        EXPECT_PRED2(IsReasonFor, bytes.error().message, failure);
        EXPECT_EQ(bytes.error().kind, ErrorKind::Io);
    }
    // A folder is said as what it is, not as the system's refusal to read it.
    Result<std::vector<std::uint8_t>> folder = ReadWholeFile(dir / "folder");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().describe(), PathToUtf8(dir / "folder") + " is a folder");
    // The kind differs from the Io of the cases above: a folder in the file's place counts as the
    // file being missing.
    EXPECT_EQ(folder.error().kind, ErrorKind::Missing);
}

TEST(LastFailureTextTest, givesTheReasonAsASentenceWithoutItsEndAndKeepsIt) {
    TempDir dir;
    ASSERT_FALSE(ReadFileBytes(dir / "missing"));
    const std::string first = LastFailureText();
    EXPECT_PRED2(IsReasonFor, first, (ExpectedFailure{ENOENT, {WinError::FileNotFound}}));
    ASSERT_FALSE(first.empty());
    // Windows ends its system messages with a full stop and a line break. Both must be gone for
    // the reason to fit into a longer message.
    EXPECT_EQ(first.find_first_of("\r\n"), std::string::npos) << first;
    EXPECT_NE(first.back(), '.') << first;
    // Reading it is no failure of its own: the next reader finds the same.
    EXPECT_EQ(LastFailureText(), first);
}

// Names outside ASCII reach the system whole on every system: Windows' narrow
// calls would take them through the ANSI code page and lose them.
TEST(PlatformNamesTest, namesOutsideAsciiAreMadeReadRenamedAndRemovedAsThemselves) {
    TempDir dir;
    const fs::path folder = dir.path() / PathFromUtf8("Jeux-\u00e9 \u0418\u0433\u0440\u044b");
    fs::create_directory(folder);
    const std::string made = "Caf\u00e9 \u20ac.msn";
    // The last character lies beyond U+FFFF and takes two UTF-16 units on Windows, so a conversion
    // that handles single units alone would spoil it.
    const std::string renamed = "\u65e5\u672c-\U0001F6E9.msn";

    std::optional<NewFile> file = NewFile::CreateExclusive(folder / PathFromUtf8(made));
    ASSERT_TRUE(file) << LastFailureText();
    // The closing 0xE9 is not valid UTF-8 by itself: names are converted, but contents must pass
    // through as they are.
    const std::vector<std::uint8_t> bytes = {'e', 'a', 'w', 0xE9};
    // The file is closed before the rename below, because Windows can refuse to rename a file that
    // is still open.
    ASSERT_TRUE(file->writeAll(bytes) && file->close()) << LastFailureText();
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(PathToUtf8(entry.path().filename()));
    }
    // One entry, equal byte for byte to the name asked for: nothing was replaced by '?' and no
    // second file was left beside it.
    EXPECT_EQ(names, std::vector<std::string>{made});

    ASSERT_TRUE(RenameOver(folder / PathFromUtf8(made), folder / PathFromUtf8(renamed)))
        << LastFailureText();
    std::optional<std::vector<std::uint8_t>> read = ReadFileBytes(folder / PathFromUtf8(renamed));
    ASSERT_TRUE(read) << LastFailureText();
    EXPECT_EQ(*read, bytes);
    ASSERT_TRUE(RemoveFile(folder / PathFromUtf8(renamed))) << LastFailureText();
    EXPECT_TRUE(fs::is_empty(folder));

    // A failure names the file in UTF-8 too.
    Result<std::vector<std::uint8_t>> missing = ReadWholeFile(folder / PathFromUtf8(made));
    ASSERT_FALSE(missing);
    // The expected text is put together by hand with the system's own separator, a backslash on
    // Windows, so that it does not lean on the path joining under test.
    const char separator = static_cast<char>(fs::path::preferred_separator);
    EXPECT_EQ(missing.error().file, PathToUtf8(dir.path()) + separator +
                                        "Jeux-\u00e9 \u0418\u0433\u0440\u044b" + separator + made);
}

// The pictures of an install are found from the program's own file.
TEST(ProgramPathTest, namesThisVeryProgramAsAnExistingAbsoluteFile) {
    const std::optional<fs::path> self = ProgramPath();
    ASSERT_TRUE(self);
    EXPECT_TRUE(self->is_absolute()) << PathToUtf8(*self);
    EXPECT_TRUE(fs::is_regular_file(*self)) << PathToUtf8(*self);
    // The stem leaves out ".exe", so one name serves on each system. It is the name of the test
    // program and has to change along with it.
    EXPECT_EQ(self->stem(), "gamedata_tests") << PathToUtf8(*self);
}

// The advice for a window's buffer changes nothing of what the buffer holds
// or takes, however the buffer lies against the large pages: inside one,
// across several, written before or after.
TEST(AdviseLargePagesTest, leavesWhatTheBufferHoldsAndTakesAsItWas) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // Where large pages are 2 MiB, the 9 MiB range holds at least three whole ones wherever it
    // starts, the range of 3 MiB and 7 bytes one or none, and the small ones none.
    for (const std::size_t bytes :
         {std::size_t{1}, std::size_t{4096 + 16}, 3 * kMiB + 7, 9 * kMiB}) {
        // The 64 bytes more keep the advised range inside the buffer at the largest offset: 63 +
        // bytes is still below bytes + 64.
        std::vector<std::uint8_t> buffer(bytes + 64);
        for (std::size_t k = 0; k < buffer.size(); ++k)
            buffer[k] = static_cast<std::uint8_t>(k * 7 + 1);
        for (const std::size_t offset : {std::size_t{0}, std::size_t{16}, std::size_t{63}}) {
            AdviseLargePages(buffer.data() + offset, bytes);
            // A step a little under 4096 looks into each 4 KiB page at a shifting place. A page
            // swapped for zeros would be noticed: byte 4093, for one, must be 236.
            for (std::size_t k = 0; k < buffer.size(); k += 4093)
                ASSERT_EQ(buffer[k], static_cast<std::uint8_t>(k * 7 + 1)) << bytes << " " << k;
        }
        // The advice must leave the memory writable as well, so the whole buffer is filled anew
        // and counted, the bytes outside the advised range included.
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0xA5});
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), std::uint8_t{0xA5}),
                  static_cast<std::ptrdiff_t>(buffer.size()));
    }
}

}  // namespace
}  // namespace sortie::gamedata::platform
