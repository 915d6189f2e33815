/*
 * Checks how a terrain bitmap is accepted or refused from its headers and its length. GoodBitmap
 * has the program write a real 960 x 480 picture, the tests patch header fields or the length with
 * Put16, Put32 and FixFileSize, and Check hands the result to the header check. The damage cases
 * then go through a file as well, where the same message must come back. Separate tests hold the
 * check to little time and memory on a huge file, and keep files that cannot be read apart from
 * damaged ones.
 */
#include "map/bitmap_header.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "map/terrain_map.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"

namespace sortie::map {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

// A whole terrain picture as this program writes it.
std::vector<std::uint8_t> GoodBitmap(const TempDir& dir) {
    const fs::path path = dir / "good.bmp";
    Status written = WriteTerrainBitmap(Picture(960, 480, kBackground), path);
    // An ASSERT_ macro returns without a value, so it cannot stand in a function that returns the
    // bytes. A failed write is recorded here and the function goes on.
    EXPECT_TRUE(written) << written.error().describe();
    return fixture::ReadFile(path);
}

// Writes v low byte first over four bytes that must already exist: 240 at 22 puts F0 00 00 00
// there. Nothing is inserted, so the later fields keep their places.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) {
        b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
}

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Keeps the file header's size in step with the bytes, so that only the
// damage named is there.
void FixFileSize(std::vector<std::uint8_t>& b) {
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
}

// The header bytes and the full length go in separately. The min is needed because first() may not
// ask for more bytes than the span has, and the damage cases include an empty vector and one of 30
// bytes.
Result<BitmapHeader> Check(const std::vector<std::uint8_t>& b) {
    return CheckTerrainBitmapHeader(std::span(b).first(std::min(b.size(), kBitmapHeaderBytes)),
                                    b.size(), "MyWorld.bmp");
}

TEST(BitmapHeaderTest, thePictureThisProgramWritesIsWhole) {
    TempDir dir;
    const std::vector<std::uint8_t> good = GoodBitmap(dir);
    auto header = Check(good);
    ASSERT_TRUE(header) << header.error().describe();
    EXPECT_EQ(header->width, 960);
    EXPECT_EQ(header->height, 480);
    EXPECT_EQ(header->bitsPerPixel, 24);
    // A row takes 960 x 3 = 2880 bytes, a multiple of 4 that needs no padding, so the file is 54 +
    // 2880 x 480 = 1382454 bytes.
    EXPECT_EQ(header->fileSize, good.size());
    EXPECT_EQ(header->pixelOffset, 54u);

    // Through the file: the same answer from its headers and its size.
    auto read = CheckTerrainBitmap(dir / "good.bmp");
    ASSERT_TRUE(read) << read.error().describe();
    EXPECT_EQ(read->fileSize, good.size());
}

TEST(BitmapHeaderTest, otherWholeLayoutsOfTheMapsSizeAreAccepted) {
    TempDir dir;
    std::vector<std::uint8_t> b = GoodBitmap(dir);
    // Rows stored top row first.
    Put32(b, 22, static_cast<std::uint32_t>(-480));
    EXPECT_TRUE(Check(b));

    // 8 bits a pixel: 256 colours after the headers, rows of exactly 960.
    std::vector<std::uint8_t> grey(54 + 1024 + 960 * 480, 0);
    // b already holds the height -480 here, so this layout and the next one are top row first as
    // well.
    std::copy(b.begin(), b.begin() + 54, grey.begin());
    Put16(grey, 28, 8);
    // 256 colours of 4 bytes make a table of 1024, so the pixels start at byte 1078.
    Put32(grey, 10, 54 + 1024);
    FixFileSize(grey);
    EXPECT_TRUE(Check(grey)) << Check(grey).error().describe();

    // 1 bit a pixel: rows of 120 bytes, already a multiple of 4.
    std::vector<std::uint8_t> mono(54 + 8 + 120 * 480, 0);
    std::copy(b.begin(), b.begin() + 54, mono.begin());
    Put16(mono, 28, 1);
    Put32(mono, 10, 54 + 8);
    FixFileSize(mono);
    EXPECT_TRUE(Check(mono)) << Check(mono).error().describe();
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* says;  // a part of the reason
    friend std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }
};

class BitmapDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BitmapDamageTest, isRefusedWithTheReason) {
    TempDir dir;
    std::vector<std::uint8_t> b = GoodBitmap(dir);
    GetParam().damage(b);
    auto checked = Check(b);
    // Stops here if the picture is accepted, since the lines below need an error to look at.
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().kind, ErrorKind::Damaged);
    EXPECT_EQ(checked.error().file, "MyWorld.bmp");
    EXPECT_NE(checked.error().message.find(GetParam().says), std::string::npos)
        << checked.error().message;

    // The same through the file.
    fixture::WriteFile(dir / "MyWorld.bmp", b);
    auto read = CheckTerrainBitmap(dir / "MyWorld.bmp");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, ErrorKind::Damaged);
    EXPECT_EQ(read.error().message, checked.error().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapDamageTest,
    ::testing::Values(
        DamageCase{"empty", [](auto& b) { b.clear(); }, "shorter than a bitmap's headers"},
        DamageCase{"onlyPartOfTheHeaders", [](auto& b) { b.resize(30); }, "30 bytes"},
        DamageCase{"notABitmap", [](auto& b) { b.assign(2000, 'x'); },
                   "does not start with \"BM\""},
        DamageCase{"cutToHalf", [](auto& b) { b.resize(b.size() / 2); },
                   "header gives its size as 1382454 bytes, but the file is 691227 bytes"},
        DamageCase{"cutToHalfWithItsSizeToo",
                   [](auto& b) {
                       b.resize(b.size() / 2);
                       // With the size field corrected that mismatch is gone, and the pixel count
                       // has to give the reason: 691227 - 54 = 691173.
                       FixFileSize(b);
                   },
                   "holds 691173 bytes of pixels"},
        DamageCase{"headerClaimsOneByOne",
                   [](auto& b) {
                       Put32(b, 18, 1);
                       Put32(b, 22, 1);
                   },
                   "1 x 1 pixels, not the map's 960 x 480"},
        DamageCase{"oneByOneAndThatLong",
                   [](auto& b) {
                       Put32(b, 18, 1);
                       Put32(b, 22, 1);
                       // 54 + 4 is the right length for one 24-bit pixel, whose 3 bytes are padded
                       // to 4. The file is consistent in itself, so the map's size is the reason
                       // left to refuse it.
                       b.resize(58);
                       FixFileSize(b);
                   },
                   "1 x 1 pixels"},
        DamageCase{"halfTheHeight", [](auto& b) { Put32(b, 22, 240); }, "960 x 240"},
        DamageCase{"mostNegativeHeight", [](auto& b) { Put32(b, 22, 0x80000000u); },
                   "960 x -2147483648"},
        DamageCase{"thirtyTwoBitsInTheRoomOfTwentyFour", [](auto& b) { Put16(b, 28, 32); },
                   "at 32 bits a pixel take 1843200"},
        DamageCase{"eightBitsWithoutAColourTable", [](auto& b) { Put16(b, 28, 8); },
                   "pixel rows start at byte 54, outside 1078"},
        DamageCase{"noSuchBitDepth", [](auto& b) { Put16(b, 28, 7); }, "7 bits a pixel"},
        DamageCase{"zeroBits", [](auto& b) { Put16(b, 28, 0); }, "0 bits a pixel"},
        DamageCase{"compressed", [](auto& b) { Put32(b, 30, 1); }, "compressed (method 1)"},
        DamageCase{"twoPlanes", [](auto& b) { Put16(b, 26, 2); }, "2 planes"},
        DamageCase{"unknownInfoHeader", [](auto& b) { Put32(b, 14, 12); }, "unknown length of 12"},
        DamageCase{"pixelsPastTheEnd", [](auto& b) { Put32(b, 10, 0xFFFFFFF0u); },
                   "start at byte 4294967280"},
        DamageCase{"pixelsInsideTheHeader", [](auto& b) { Put32(b, 10, 20); },
                   "start at byte 20, outside 54"},
        DamageCase{"tooManyColours",
                   [](auto& b) {
                       Put16(b, 28, 8);
                       // Byte 46 holds the number of colours used, and 8 bits can tell apart no
                       // more than 256.
                       Put32(b, 46, 257);
                   },
                   "257 colours"},
        DamageCase{"aByteTooMany",
                   [](auto& b) {
                       b.push_back(0);
                       // Both sizes now agree, so the extra byte shows up among the pixels:
                       // 1382400 + 1.
                       FixFileSize(b);
                   },
                   "holds 1382401 bytes"}));

TEST(BitmapHeaderTest, aGigabytePictureIsRefusedFromItsHeadersAlone) {
    TempDir dir;
    const fs::path path = dir / "MyWorld.bmp";
    fixture::WriteFile(path, GoodBitmap(dir));
    fs::resize_file(path, std::uintmax_t{1} << 30);  // sparse: nothing is written
    // Taken after GoodBitmap has built its picture, so that memory is already in the peak. A peak
    // does not fall, and the later difference shows only what was added after this point.
    const std::optional<long> before = fixture::PeakMemoryKib();
    const auto start = std::chrono::steady_clock::now();
    auto checked = CheckTerrainBitmap(path);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(checked);
    EXPECT_NE(checked.error().message.find("the file is 1073741824 bytes"), std::string::npos)
        << checked.error().message;
    EXPECT_LT(took, std::chrono::seconds(1));
    const std::optional<long> after = fixture::PeakMemoryKib();
    // The refusal and the time are checked by now, so the skip leaves out the memory limit alone.
    if (!before || !after) {
        GTEST_SKIP() << "this system does not tell a process's peak memory";
    }
    EXPECT_LT(*after - *before, 50 * 1024) << "KiB more at the peak";
}

TEST(BitmapHeaderTest, anUnreadableFileIsNotCalledDamaged) {
    TempDir dir;
    auto missing = CheckTerrainBitmap(dir / "MyWorld.bmp");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::Io);
    // A folder exists but cannot be read as a file, so it has to give an Io error just like the
    // missing one.
    fs::create_directory(dir / "folder.bmp");
    auto folder = CheckTerrainBitmap(dir / "folder.bmp");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().kind, ErrorKind::Io);
}

}  // namespace
}  // namespace sortie::map
