#include "gamedata/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "gamedata/byte_reader.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata::platform {
namespace {

namespace fs = std::filesystem;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WriteFile;

std::string Reason(int code) {
    return std::system_category().message(code);
}

struct StandingCase {
    const char* name;
    // Plants something at path, pointing into outside where it points anywhere.
    std::function<void(const fs::path& path, const fs::path& outside)> plant;
};
std::ostream& operator<<(std::ostream& os, const StandingCase& c) {
    return os << c.name;
}

class CreateExclusiveTest : public ::testing::TestWithParam<StandingCase> {
protected:
    TempDir dir;
    TempDir outside;
};

TEST_P(CreateExclusiveTest, refusesWhateverStandsAtThePathAndLeavesItAlone) {
    WriteFile(outside / "victim", std::string("keep me"));
    const fs::path path = dir / "new";
    GetParam().plant(path, outside.path());
    const fs::file_type before = fs::symlink_status(path).type();

    std::optional<NewFile> file = NewFile::CreateExclusive(path);
    ASSERT_FALSE(file);
    EXPECT_EQ(LastFailureText(), Reason(EEXIST));

    EXPECT_EQ(fs::symlink_status(path).type(), before);
    EXPECT_EQ(ReadFile(outside / "victim"),
              (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_FALSE(fs::exists(outside / "made-through-link"));
}

INSTANTIATE_TEST_SUITE_P(
    Standing, CreateExclusiveTest,
    ::testing::Values(StandingCase{"danglingLink",
                                   [](const fs::path& path, const fs::path& outside) {
                                       fs::create_symlink(outside / "made-through-link", path);
                                   }},
                      StandingCase{"linkToAFile",
                                   [](const fs::path& path, const fs::path& outside) {
                                       fs::create_symlink(outside / "victim", path);
                                   }},
                      StandingCase{"linkToAFolder",
                                   [](const fs::path& path, const fs::path& outside) {
                                       fs::create_directory_symlink(outside, path);
                                   }},
                      StandingCase{"file",
                                   [](const fs::path& path, const fs::path&) {
                                       WriteFile(path, std::string("old"));
                                   }},
                      StandingCase{"folder", [](const fs::path& path,
                                                const fs::path&) { fs::create_directory(path); }}),
    [](const ::testing::TestParamInfo<StandingCase>& info) {
        return std::string(info.param.name);
    });

TEST(NewFileTest, writesFlushesAndClosesAFileOfItsOwn) {
    TempDir dir;
    std::optional<NewFile> file = NewFile::CreateExclusive(dir / "new");
    ASSERT_TRUE(file) << LastFailureText();
    EXPECT_EQ(file->path(), dir / "new");
    const std::vector<std::uint8_t> bytes(70'000, 0xA5);
    EXPECT_TRUE(file->writeAll(bytes)) << LastFailureText();
    EXPECT_TRUE(file->flushToDisk()) << LastFailureText();
    EXPECT_TRUE(file->close()) << LastFailureText();
    EXPECT_FALSE(file->isOpen());
    EXPECT_TRUE(ReadFile(dir / "new") == bytes);

    // A moved file is closed once, by its new owner.
    std::optional<NewFile> other = NewFile::CreateExclusive(dir / "other");
    ASSERT_TRUE(other);
    NewFile moved = std::move(*other);
    EXPECT_FALSE(other->isOpen());
    EXPECT_TRUE(moved.isOpen());
    EXPECT_TRUE(moved.close());
}

TEST(NewFileTest, uniqueFilesPassOverTakenNamesInTheirOrder) {
    TempDir dir;
    const std::vector<std::string> names = NextUniqueNames(4);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(names[k].rfind(".sortie-", 0), 0u) << names[k];
        WriteFile(dir / names[k], std::string("taken"));
    }
    std::optional<NewFile> file = NewFile::CreateUnique(dir.path());
    ASSERT_TRUE(file) << LastFailureText();
    EXPECT_EQ(file->path(), dir / names[3]);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(ReadFile(dir / names[k]).size(), 5u) << names[k];
    }
    // The next file gets a name never tried before.
    std::optional<NewFile> next = NewFile::CreateUnique(dir.path());
    ASSERT_TRUE(next) << LastFailureText();
    EXPECT_EQ(next->path().parent_path(), dir.path());
    EXPECT_EQ(std::count(names.begin(), names.end(), next->path().filename().string()), 0);
}

struct ReadCase {
    const char* name;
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
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes) << LastFailureText();
    if (c.atLeast) {
        EXPECT_GT(bytes->size(), c.expectedSize);
    } else {
        EXPECT_EQ(bytes->size(), c.expectedSize);
        EXPECT_TRUE(*bytes == ReadFile(path));
    }
}

std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 253);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileBytesTest,
    ::testing::Values(ReadCase{"empty",
                               [](const fs::path& dir) {
                                   WriteFile(dir / "f", std::string());
                                   return dir / "f";
                               },
                               0},
                      ReadCase{"largerThanOneRead",
                               [](const fs::path& dir) {
                                   WriteFile(dir / "f", Counting(1'000'003));
                                   return dir / "f";
                               },
                               1'000'003},
                      // The system gives no size for it: read on to the end.
                      ReadCase{"sizeUnknown",
                               [](const fs::path&) { return fs::path("/proc/self/maps"); }, 0,
                               true},
                      ReadCase{"throughALink",
                               [](const fs::path& dir) {
                                   WriteFile(dir / "f", Counting(10));
                                   fs::create_symlink(dir / "f", dir / "link");
                                   return dir / "link";
                               },
                               10}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadWholeFileTest, aFileThatCannotBeReadIsAnErrorWithTheSystemsReason) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    const std::pair<fs::path, int> cases[] = {
        {dir / "missing", ENOENT},
        {dir / "folder", EISDIR},
        {dir / "missing" / "below", ENOENT},
    };
    for (const auto& [path, code] : cases) {
        SCOPED_TRACE(path);
        Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.error().file, path.string());
        EXPECT_EQ(bytes.error().message, Reason(code));
        EXPECT_EQ(bytes.error().kind, ErrorKind::Io);
    }
}

}  // namespace
}  // namespace sortie::gamedata::platform
