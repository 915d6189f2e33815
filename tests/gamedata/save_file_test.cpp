#include "gamedata/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "gamedata/path_text.h"
#include "gamedata/platform.h"
#include "tests/support/links.h"
#include "tests/support/system_reason.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using fixture::ExpectedFailure;
using fixture::IsReasonFor;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WinError;
using fixture::WriteFile;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Bytes that differ from one offset to the next, so a piece out of place or
// missing shows.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return bytes;
}

class SaveFileTest : public ::testing::Test {
protected:
    fs::path target() const { return dir / "MyWorld.bmp"; }

    TempDir dir;
};

TEST_F(SaveFileTest, writesTheWholeFileThenReplacesALongerOneWhole) {
    const std::vector<std::uint8_t> large = Pattern(1'500'000);
    Status saved = SaveFile(target(), large);
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_TRUE(ReadFile(target()) == large);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"MyWorld.bmp"});

    const std::vector<std::uint8_t> small = {1, 2, 3};
    saved = SaveFile(target(), small);
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_EQ(ReadFile(target()), small);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"MyWorld.bmp"});

    saved = SaveFile(target(), {});
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_EQ(fs::file_size(target()), 0u);
}

// A new file takes its name only where nothing stands: a file, a folder or
// a link there is left as it was, and so is the folder.
TEST_F(SaveFileTest, aNewFileNeverReplacesWhatStandsAtItsName) {
    const std::vector<std::uint8_t> bytes = Pattern(400);
    Status saved = SaveNewFile(target(), bytes);
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_EQ(ReadFile(target()), bytes);

    const std::vector<std::uint8_t> other = {1, 2, 3};
    saved = SaveNewFile(target(), other);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::Exists);
    EXPECT_EQ(saved.error().describe(), PathToUtf8(target()) + " exists already");
    EXPECT_EQ(ReadFile(target()), bytes);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"MyWorld.bmp"});

    fs::create_directory(dir / "folder");
    saved = SaveNewFile(dir / "folder", other);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::Exists);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(SaveFileTest, aNameWithoutFolderGoesToTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    Status saved = SaveFile("plain.txt", std::vector<std::uint8_t>{'x'});
    fs::current_path(before);
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"plain.txt"});
}

TEST_F(SaveFileTest, aNewFileGetsTheRightsOfAnyFileTheUserMakes) {
#ifdef _WIN32
    // No umask: the file gets what the folder passes on, as one that another
    // program makes there, and no read-only mark.
    WriteFile(dir / "made-elsewhere", std::string("x"));
    Status saved = SaveFile(target(), std::vector<std::uint8_t>{1});
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_EQ(fs::status(target()).permissions(), fs::status(dir / "made-elsewhere").permissions());
#else
    struct Case {
        mode_t umask;
        fs::perms expected;
    };
    using P = fs::perms;
    const Case cases[] = {
        {022, P::owner_read | P::owner_write | P::group_read | P::others_read},
        {077, P::owner_read | P::owner_write},
        {002, P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umask);
        fs::remove(target());  // a new file each time: a standing one keeps its bits
        const mode_t old = ::umask(c.umask);
        Status saved = SaveFile(target(), std::vector<std::uint8_t>{1});
        ::umask(old);
        ASSERT_TRUE(saved) << saved.error().describe();
        EXPECT_EQ(fs::status(target()).permissions(), c.expected);
    }
#endif
}

// Every way to make the save fail that a test can bring about, and the
// system's reason it must report.
struct FailureCase {
    const char* name;
    // Prepares dir and gives the target to save to; an empty path where this
    // system cannot bring the failure about.
    std::function<fs::path(const fs::path& dir)> prepare;
    ExpectedFailure expected;
    // Undone as soon as the save has returned.
    std::function<void(const fs::path& dir)> undo = [](const fs::path&) {};
};
std::ostream& operator<<(std::ostream& os, const FailureCase& c) {
    return os << c.name;
}

class SaveFailureTest : public SaveFileTest, public ::testing::WithParamInterface<FailureCase> {};

// Whether a file can be made in folder all the same (by root, or anyone on
// Windows, where a folder's read-only mark stops nothing).
bool TakesNewFiles(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    bool made = false;
    {
        std::ofstream out(probe);
        made = out.is_open();
    }
    std::error_code ec;
    fs::remove(probe, ec);
    return made;
}

TEST_P(SaveFailureTest, leavesNoTemporaryFileAndGivesTheFirstReason) {
    const FailureCase& c = GetParam();
    const fs::path path = c.prepare(dir.path());
    if (path.empty()) {
        c.undo(dir.path());
        GTEST_SKIP() << "this system cannot make a save fail this way";
    }
    if (c.expected.posix == EACCES && TakesNewFiles(path.parent_path())) {
        c.undo(dir.path());
        GTEST_SKIP() << "a read-only folder does not stop this user (root, or any on Windows)";
    }
    const std::set<std::string> before = Names(dir.path());
    std::error_code ec;
    const bool oldFile = fs::is_regular_file(path, ec);
    const std::vector<std::uint8_t> oldBytes =
        oldFile ? ReadFile(path) : std::vector<std::uint8_t>{};

    Status saved = SaveFile(path, Pattern(5000));
    c.undo(dir.path());

    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::Io);
    EXPECT_EQ(saved.error().file, PathToUtf8(path));
    EXPECT_PRED2(IsReasonFor, saved.error().message, c.expected);
    EXPECT_NE(saved.error().message, fixture::SuccessText())
        << "a clean-up's code, not the failure's";
    EXPECT_NE(saved.error().describe().find(PathToUtf8(path)), std::string::npos);
    EXPECT_EQ(Names(dir.path()), before);
    if (fs::is_directory(path.parent_path(), ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path())) {
            EXPECT_EQ(entry.path().filename().string().find(".sortie-"), std::string::npos)
                << entry.path();
        }
    }
    if (oldFile) {
        EXPECT_EQ(ReadFile(path), oldBytes) << "the old file is kept as it was";
    }
}

#ifdef _WIN32
// Windows sets no limit on the size of a process's files.
bool LimitFileSize(long) {
    return false;
}
void LiftFileSizeLimit(const fs::path&) {}
#else
// Writes past this size fail with EFBIG instead of a signal.
bool LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
void LiftFileSizeLimit(const fs::path&) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}
#endif

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailureTest,
    ::testing::Values(
        // The rename fails: a folder that holds a file stands at the target.
        FailureCase{"targetIsAFolder",
                    [](const fs::path& dir) {
                        WriteFile(dir / "MyWorld.bmp" / "keep", std::string("x"));
                        return dir / "MyWorld.bmp";
                    },
                    // Windows refuses to replace a folder.
                    {EISDIR, {WinError::AccessDenied}}},
        // The rename fails: the target's name is longer than a folder takes.
        // Windows calls it an invalid name or too long a path; wine finds no
        // such file.
        FailureCase{"targetNameTooLong",
                    [](const fs::path& dir) { return dir / std::string(300, 'm'); },
                    {ENAMETOOLONG,
                     {WinError::InvalidName, WinError::FileNameTooLong, WinError::PathNotFound,
                      WinError::FileNotFound}}},
        // The temporary file cannot be made.
        FailureCase{"folderMissing",
                    [](const fs::path& dir) { return dir / "no such folder" / "MyWorld.bmp"; },
                    {ENOENT, {WinError::PathNotFound}}},
        FailureCase{"folderIsAFile",
                    [](const fs::path& dir) {
                        WriteFile(dir / "file", std::string("x"));
                        return dir / "file" / "MyWorld.bmp";
                    },
                    {ENOTDIR, {WinError::PathNotFound}}},
        FailureCase{"folderReadOnly",
                    [](const fs::path& dir) {
                        WriteFile(dir / "locked" / "MyWorld.bmp", std::string("old"));
                        fs::permissions(dir / "locked",
                                        fs::perms::owner_read | fs::perms::owner_exec);
                        return dir / "locked" / "MyWorld.bmp";
                    },
                    {EACCES, {WinError::AccessDenied}},
                    [](const fs::path& dir) {
                        // Writable again, so that the folder can be removed.
                        fs::permissions(dir / "locked", fs::perms::owner_all);
                    }},
        // The write fails halfway, over an old file that must survive.
        FailureCase{"writeFails",
                    [](const fs::path& dir) {
                        WriteFile(dir / "MyWorld.bmp", std::string("old"));
                        return LimitFileSize(1000) ? dir / "MyWorld.bmp" : fs::path();
                    },
                    {EFBIG, {}},
                    &LiftFileSizeLimit}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A link planted under any name a temporary file has or had, pointing out of
// the folder, must not carry the write there.
TEST_F(SaveFileTest, aLinkAtATemporaryNameCannotRedirectTheWrite) {
    TempDir outside;
    WriteFile(outside / "victim", std::string("keep me"));
    std::vector<std::string> planted = {"MyWorld.bmp.tmp", "MyWorld.bmp.partial", ".sortie-XXXXXX",
                                        ".MyWorld.bmp.sortie-XXXXXX"};
    for (const std::string& name : platform::NextUniqueNames(TemporaryNamePrefix(target()), 10)) {
        planted.push_back(name);
    }
    for (std::size_t i = 0; i < planted.size(); ++i) {
        // Half to a file that exists, half to one that a write would make.
        const fs::path to =
            i % 2 == 0 ? outside / "victim" : outside / ("made-through-" + std::to_string(i));
        if (!fixture::MakeLink(to, dir / planted[i])) {
            GTEST_SKIP() << fixture::kNoLinksHere;
        }
    }

    const std::vector<std::uint8_t> bytes = Pattern(100'000);
    Status saved = SaveFile(target(), bytes);
    ASSERT_TRUE(saved) << saved.error().describe();

    EXPECT_EQ(ReadFile(outside / "victim"),
              (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_EQ(Names(outside.path()), std::set<std::string>{"victim"});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target())));
    EXPECT_TRUE(ReadFile(target()) == bytes);
    std::set<std::string> expected(planted.begin(), planted.end());
    expected.insert("MyWorld.bmp");
    EXPECT_EQ(Names(dir.path()), expected);
    for (const std::string& name : planted) {
        EXPECT_TRUE(fixture::IsLink(dir / name)) << name;
    }
}

TEST_F(SaveFileTest, givesUpWhenEveryNameIsTakenAndGoesOnAfterwards) {
    for (const std::string& name :
         platform::NextUniqueNames(TemporaryNamePrefix(target()), platform::kUniqueNameTries)) {
        WriteFile(dir / name, std::string("taken"));
    }
    const std::set<std::string> before = Names(dir.path());
    Status saved = SaveFile(target(), Pattern(10));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().file, PathToUtf8(target()));
    EXPECT_PRED2(IsReasonFor, saved.error().message,
                 (ExpectedFailure{EEXIST, {WinError::FileExists}}));
    EXPECT_EQ(Names(dir.path()), before);

    saved = SaveFile(target(), Pattern(10));
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_EQ(ReadFile(target()), Pattern(10));
}

// Marks a file the user protected: no write bit for the owner here, the
// read-only attribute on Windows (which the library sets for the same call).
void MakeReadOnly(const fs::path& path, fs::perms perms) {
    fs::permissions(path, perms);
}

struct ProtectedCase {
    const char* name;
    fs::perms perms;
};
std::ostream& operator<<(std::ostream& os, const ProtectedCase& c) {
    return os << c.name;
}

class ProtectedTargetTest : public SaveFileTest,
                            public ::testing::WithParamInterface<ProtectedCase> {};

// Checked on the marks, not by asking for the right to write: root, who runs
// these tests on the build machine, may write any file.
TEST_P(ProtectedTargetTest, isKeptAsItWasAndTheErrorSaysItIsReadOnly) {
    const std::vector<std::uint8_t> old = Pattern(400);
    WriteFile(target(), old);
    MakeReadOnly(target(), GetParam().perms);
    const fs::perms before = fs::status(target()).permissions();

    Status saved = SaveFile(target(), Pattern(1000));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().describe(), PathToUtf8(target()) + " is read-only");
    EXPECT_EQ(saved.error().kind, ErrorKind::Io);
    EXPECT_TRUE(ReadFile(target()) == old);
    EXPECT_EQ(fs::status(target()).permissions(), before);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"MyWorld.bmp"});
    fs::permissions(target(), fs::perms::owner_all);
}

using P = fs::perms;
const ProtectedCase kProtected[] = {
    {"readableByAll", P::owner_read | P::group_read | P::others_read},
    {"ownerReadOnly", P::owner_read},
#ifndef _WIN32
    // Others may write it, but the owner took the right away from himself.
    {"othersMayWrite",
     P::owner_read | P::group_read | P::group_write | P::others_read | P::others_write},
    {"aProgram", P::owner_read | P::owner_exec | P::group_read | P::group_exec | P::others_read |
                     P::others_exec},
#endif
};
INSTANTIATE_TEST_SUITE_P(Marks, ProtectedTargetTest, ::testing::ValuesIn(kProtected),
                         [](const ::testing::TestParamInfo<ProtectedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SaveFileTest, aLinkToAProtectedFileIsNotReplacedEither) {
    TempDir elsewhere;
    WriteFile(elsewhere / "protected", std::string("keep me"));
    MakeReadOnly(elsewhere / "protected", P::owner_read);
    if (!fixture::MakeLink(elsewhere / "protected", target())) {
        fs::permissions(elsewhere / "protected", P::owner_all);
        GTEST_SKIP() << fixture::kNoLinksHere;
    }
    Status saved = SaveFile(target(), Pattern(10));
    fs::permissions(elsewhere / "protected", P::owner_all);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().describe(), PathToUtf8(target()) + " is read-only");
    EXPECT_TRUE(fixture::IsLink(target()));
    EXPECT_EQ(ReadFile(elsewhere / "protected"),
              (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
}

TEST_F(SaveFileTest, aWritableFileKeepsItsPermissionBitsWhateverTheUmask) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files take their rights from the folder: no bits to keep";
#else
    const fs::perms cases[] = {
        P::owner_read | P::owner_write,
        P::owner_read | P::owner_write | P::group_read,
        P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec,
        P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read |
            P::others_write,
        P::owner_write,
    };
    for (const fs::perms perms : cases) {
        SCOPED_TRACE(static_cast<int>(perms));
        WriteFile(target(), std::string("old"));
        fs::permissions(target(), perms);
        const mode_t old = ::umask(022);
        Status saved = SaveFile(target(), Pattern(10));
        ::umask(old);
        ASSERT_TRUE(saved) << saved.error().describe();
        EXPECT_EQ(fs::status(target()).permissions(), perms);
        fs::permissions(target(), P::owner_all);
        EXPECT_EQ(ReadFile(target()), Pattern(10));
    }
#endif
}

// A write cut short (the program killed halfway) leaves its temporary file;
// the next write into the folder takes away those that no parallel write can
// still be using, whatever target they were for, and nothing else.
TEST_F(SaveFileTest, removesOldTemporariesOfEveryTargetAndNothingElse) {
    const std::string own = TemporaryNamePrefix(target());
    const auto old = fs::file_time_type::clock::now() - kLeftoverAge - std::chrono::minutes(1);
    const auto young = fs::file_time_type::clock::now() - kLeftoverAge + std::chrono::minutes(1);
    struct Planted {
        std::string name;
        bool isOld;
        bool removed;
    };
    const Planted planted[] = {
        {own + "123-0", true, true},
        {own + "4194304-18446744073709551615", true, true},
        {own + "124-7", false, false},  // a parallel write may still be at it
        {TemporaryNamePrefix(dir / "B.msn") + "123-1", true, true},
        {TemporaryNamePrefix(dir / "B.msn") + "123-9", false, false},
        // A name of another target that starts as this target's do.
        {TemporaryNamePrefix(dir / "MyWorld.bmp.sortie-1") + "123-2", true, true},
        {TemporaryNamePrefix(dir / std::string(300, 'n')) + "123-6", true, true},
        {own + "notes", true, false},
        {own + "123-3.bak", true, false},
        {own + "123", true, false},
        {own + "-3", true, false},
        {own + "3-", true, false},
        {".sortie-123-4", true, false},  // whose it is, nobody can tell
        {"MyWorld.bmp.sortie-123-5", true, false},
    };
    for (const Planted& p : planted) {
        WriteFile(dir.path() / PathFromUtf8(p.name), std::string("left"));
        fs::last_write_time(dir.path() / PathFromUtf8(p.name), p.isOld ? old : young);
    }
    // A folder under such a name is no file of a save's (Windows will not
    // set a folder's time: it is kept there for being a folder all the same).
    fs::create_directory(dir.path() / PathFromUtf8(own + "125-0"));
    std::error_code ec;
    fs::last_write_time(dir.path() / PathFromUtf8(own + "125-0"), old, ec);

    Status saved = SaveFile(target(), Pattern(10));
    ASSERT_TRUE(saved) << saved.error().describe();

    std::set<std::string> expected = {"MyWorld.bmp", own + "125-0"};
    for (const Planted& p : planted) {
        if (!p.removed) {
            expected.insert(p.name);
        }
    }
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        names.insert(PathToUtf8(entry.path().filename()));
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ReadFile(target()), Pattern(10));
}

// Whether every character of text is whole: no lead byte without its
// continuation bytes, none of those without a lead.
bool IsWholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead & 0xC0) == 0x80 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

TEST(TemporaryNamePrefixTest, namesTheTargetAndFitsAFoldersLimitForAnyName) {
    EXPECT_EQ(TemporaryNamePrefix(fs::path("Savedata") / "MyNewMission.msn"),
              ".MyNewMission.msn.sortie-");
    EXPECT_EQ(TemporaryNamePrefix(PathFromUtf8("Caf\u00e9.msn")), ".Caf\u00e9.msn.sortie-");

    const std::size_t room = 255 - platform::kUniquePartBytes;
    // 255 bytes: a cut at 2 bytes a character would fall inside one.
    std::string accented = "x";
    for (int k = 0; k < 127; ++k) {
        accented += "\u00e9";
    }
    const std::string longNames[] = {
        std::string(room - 9, 'm'),  // the longest kept whole
        std::string(room - 8, 'm'), std::string(255, 'm'), std::string(254, 'm') + "a", accented,
    };
    std::set<std::string> prefixes;
    for (const std::string& name : longNames) {
        SCOPED_TRACE(name.size());
        const std::string prefix = TemporaryNamePrefix(PathFromUtf8(name));
        prefixes.insert(prefix);
        EXPECT_LE(prefix.size(), room);
        EXPECT_EQ(prefix.rfind(".", 0), 0u);
        EXPECT_EQ(prefix.substr(prefix.size() - 8), ".sortie-");
        // The name's start is kept, cut at a character's edge.
        EXPECT_EQ(prefix.substr(1, 100), name.substr(0, 100));
        EXPECT_TRUE(IsWholeUtf8(prefix)) << prefix;
    }
    EXPECT_EQ(prefixes.size(), std::size(longNames)) << "two names share their temporaries";
    EXPECT_EQ(TemporaryNamePrefix(PathFromUtf8(longNames[0])), "." + longNames[0] + ".sortie-");
}

TEST_F(SaveFileTest, aTargetWithTheLongestNameAFolderTakesIsWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "a path past 260 characters needs Windows' long paths, not set up here";
#endif
    const fs::path longest = dir / std::string(255, 'm');
    Status saved = SaveFile(longest, Pattern(10));
    ASSERT_TRUE(saved) << saved.error().describe();
    EXPECT_EQ(ReadFile(longest), Pattern(10));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{std::string(255, 'm')});
}

}  // namespace
}  // namespace sortie::gamedata
