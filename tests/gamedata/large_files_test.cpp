/*
 * Checks that the loaders bound the size of what they read. For the table files, a list of
 * LimitCase values pairs each file with its largest size and a function that loads it, and the
 * same two tests run over all of them. Files are made by resizing an empty one, so even a gigabyte
 * costs almost nothing to set up. The results report is treated differently: an oversized file is
 * not refused but read in part, and overlong lines are cut.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/airfields.h"
#include "gamedata/results_report.h"
#include "gamedata/string_table.h"
#include "gamedata/targets.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

constexpr std::uintmax_t kOneGigabyte = std::uintmax_t{1} << 30;

// A file no game could hold is refused, naming the file, its size and the
// largest that makes sense; one of exactly that size is read.
struct LimitCase {
    const char* name;
    const char* file;
    std::uint64_t largest;
    // Wraps one loader so that loaders with different result types fit the same table; only
    // success or the error is kept.
    std::function<Status(const GameFolders&)> read;
};
// The test framework finds this by its name and argument type and uses it to show a case by name.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// The error is read only when ok is false, and must then not be null.
Status asStatus(bool ok, const Error* error) {
    if (ok) {
        return success();
    }
    return *error;
}

// Drops the value of a result and keeps its outcome. error() is asked for only after a failure, as
// a successful result holds none.
template <class R>
Status statusOf(const R& result) {
    return asStatus(result.ok(), result.ok() ? nullptr : &result.error());
}

class SizeLimitTest : public ::testing::TestWithParam<LimitCase> {
protected:
    // The three members depend on one another in this order: folders and path both use dir.
    TempDir dir;
    GameFolders folders = FoldersFor(dir.path());
    fs::path path = dir / GetParam().file;
};

TEST_P(SizeLimitTest, theLargestSizeIsReadAndOneByteMoreIsRefused) {
    // resize_file needs an existing file, so an empty one is written first. The bytes it adds read
    // as zeros, and every loader in the table has to accept that content at the largest size.
    fixture::WriteFile(path, std::string());
    fs::resize_file(path, GetParam().largest);
    Status read = GetParam().read(folders);
    EXPECT_TRUE(read) << read.error().describe();

    fs::resize_file(path, GetParam().largest + 1);
    Status refused = GetParam().read(folders);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::Damaged);
    const std::string text = refused.error().describe();
    EXPECT_NE(text.find(path.string()), std::string::npos) << text;
    // The message must tell both sizes: for tarnames.str, 262149 bytes found and 262148 allowed.
    EXPECT_NE(text.find(std::to_string(GetParam().largest + 1) + " bytes"), std::string::npos)
        << text;
    EXPECT_NE(text.find(std::to_string(GetParam().largest) + " bytes"), std::string::npos) << text;
}

TEST_P(SizeLimitTest, aOneGigabyteFileIsRefusedFastAndInLittleMemory) {
    fixture::WriteFile(path, std::string());
    fs::resize_file(path, kOneGigabyte);  // sparse: no disk used
    // The peak never falls during a process's life, so the difference taken later is how far this
    // read raised it.
    const std::optional<long> before = fixture::PeakMemoryKib();
    const auto start = std::chrono::steady_clock::now();
    Status refused = GetParam().read(folders);
    // Taken before any check, so that the time covers the read alone.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::Damaged);
    EXPECT_NE(refused.error().describe().find("1073741824 bytes"), std::string::npos)
        << refused.error().describe();
    EXPECT_LT(took.count(), 1.0);
    const std::optional<long> after = fixture::PeakMemoryKib();
    // Comes after the checks of the error and the time, so those still count on a system that
    // cannot tell the peak.
    if (!before || !after) {
        GTEST_SKIP() << "this system does not tell a process's peak memory";
    }
    // The limit is 50 MiB, against the 1024 MiB that reading the whole file would take.
    EXPECT_LT(*after - *before, 50 * 1024) << "KiB more at the peak";
}

// The file targets.dat is listed twice because two loaders read it, and each has to keep the limit
// of 2097156 bytes. Airfield.dat may reach 2883588 bytes and is loaded here against an empty
// target table.
INSTANTIATE_TEST_SUITE_P(
    Files, SizeLimitTest,
    ::testing::Values(
        // 8 + 4 * 65535: the offsets reach no further than the longest table.
        LimitCase{"stringTable", "tarnames.str", 262148,
                  [](const GameFolders& f) { return statusOf(LoadStringList(f, "tarnames.str")); }},
        LimitCase{"targetNames", "targets.dat", 4 + 32 * 65536ull,
                  [](const GameFolders& f) { return statusOf(LoadTargetNames(f, {})); }},
        LimitCase{"targetTable", "targets.dat", 4 + 32 * 65536ull,
                  [](const GameFolders& f) { return statusOf(ReadTargetTable(f, {})); }},
        LimitCase{"airfields", "Airfield.dat", 4 + 44 * 65536ull,
                  [](const GameFolders& f) {
                      TargetTable targets;
                      return statusOf(ReadAirfieldTable(f, targets));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// results.txt of 1 GB: only its start is read, and the report is that of
// its first lines.
TEST(LargeResultsTest, aOneGigabyteFileIsReadOnlyAsFarAsTheReportUses) {
    TempDir dir;
    const fs::path path = dir / "results.txt";
    fixture::WriteFile(path,
                       std::string("1250\r\n3\r\n1\r\n4\r\n1\r\n0\r\n7\r\n2\r\n5\r\n-1\r\n-1\r\n"));
    // Made from the small file before it grows. The resize adds only zeros behind the eleven
    // lines, so both reports must hold the same sentences.
    const ResultsReport small = MakeResultsReport(fixture::ReadFile(path));
    fs::resize_file(path, kOneGigabyte);
    const std::optional<long> before = fixture::PeakMemoryKib();
    const auto start = std::chrono::steady_clock::now();
    auto report = LoadResultsReport(dir.path());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(report) << report.error().describe();
    // The result has three outcomes: an error, success without a report, and a report. Both checks
    // are needed before the sentences can be reached.
    ASSERT_TRUE(report->has_value());
    EXPECT_EQ((*report)->sentences, small.sentences);
    EXPECT_LT(took.count(), 1.0);
    const std::optional<long> after = fixture::PeakMemoryKib();
    if (!before || !after) {
        GTEST_SKIP() << "this system does not tell a process's peak memory";
    }
    EXPECT_LT(*after - *before, 50 * 1024) << "KiB more at the peak";
}

// A line past 64 KiB is cut there and the rest of it passed over: the next
// line is still the next sentence.
TEST(LargeResultsTest, aLineLongerThan64KibIsCut) {
    // The cut falls among the spaces, so the score is still read as 5. Without passing over the
    // rest, the remaining spaces would count as a line and the 3 would land one line too late.
    std::string text = "5" + std::string(70000, ' ') + "\r\n3\n";
    ResultsReport report = MakeResultsReport(text);
    ASSERT_EQ(report.sentences.size(), 2u);
    const std::string& fate = report.sentences[0];
    EXPECT_NE(fate.find("Player's point score = 5"), std::string::npos);
    EXPECT_EQ(report.sentences[1], "Number of aircraft/ground objects destroyed = 3");
    // Line 2 shows its text when it is no code: cut at 64 KiB.
    ResultsReport shown = MakeResultsReport("0\n0\n9" + std::string(70000, 'x') + "\n");
    ASSERT_EQ(shown.sentences.size(), 3u);
    EXPECT_EQ(shown.sentences[2].size(), kLongestResultsLine);
}

}  // namespace
}  // namespace sortie::gamedata
