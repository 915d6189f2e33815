/*
 * Checks how ParseStringTable turns the bytes of a string table into text and where it reports
 * damage. Images are written by hand or made with StringTableBuilder, then single fields are
 * overwritten with withU16. Byte 0 holds the area size S, byte 4 the count and byte 8 the first
 * 4-byte offset; S and the offsets count from byte 8. Odd spans give clipped or empty strings,
 * while a header or offset table cut short is an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/string_table.h"
#include "tools/game_file_builders.h"

namespace sortie::gamedata {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;
using tools::StringTableBuilder;

// A failed parse is recorded here and gives an empty list, so a case that expects no strings still
// fails on an error.
Strings parse(const Bytes& bytes) {
    Result<Strings> strings = ParseStringTable(bytes, "test.str");
    EXPECT_TRUE(strings.ok()) << (strings.ok() ? "" : strings.error().describe());
    return strings.ok() ? strings.value() : Strings{};
}

// S = 13 covers 8 bytes of offsets and 5 of text. String 1 spans offsets 8 to 11 and string 2
// spans 11 to S, each less its last byte, the terminator.
const Bytes kTwoStrings = {0x0D, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00,
                           0x00, 0x0B, 0x00, 0x00, 0x00, 0x41, 0x42, 0x00, 0x43, 0x00};

TEST(StringTableTest, readsTheTwoStringExample) {
    EXPECT_EQ(parse(kTwoStrings), (Strings{"AB", "C"}));
}

TEST(StringTableTest, builderWritesTheSameBytesAsTheExample) {
    EXPECT_EQ(StringTableBuilder().add("AB").add("C").bytes(), kTwoStrings);
}

struct ParseCase {
    const char* name;
    Bytes bytes;
    Strings expected;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << c.name;
}

// Works on a copy and sets two bytes, low byte first, leaving the upper half of a 4-byte field
// alone; at + 1 must lie inside bytes.
Bytes withU16(Bytes bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    return bytes;
}

class StringTableCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StringTableCases, givesTheStringsInFileOrder) {
    EXPECT_EQ(parse(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, StringTableCases,
    ::testing::Values(
        ParseCase{"terminatorOtherThanZeroIsDropped",
                  StringTableBuilder().terminator(0xFF).add("AB").add("C").bytes(),
                  {"AB", "C"}},
        ParseCase{"emptyStringKeepsItsPosition",
                  StringTableBuilder().add("A").add("").add("B").bytes(),
                  {"A", "", "B"}},
        ParseCase{"oneStringRunsToTheAreaSize",
                  StringTableBuilder().add("Spitfire").bytes(),
                  {"Spitfire"}},
        ParseCase{"countZeroGivesNoStrings", StringTableBuilder().bytes(), {}},
        // S = 100 on a 15-byte file: the string ends with the file, terminator and all.
        ParseCase{"areaSizeBeyondTheFileEndsTheStringThere",
                  withU16(StringTableBuilder().add("AB").bytes(), 0, 100),
                  {std::string("AB\0", 3)}},
        // offset(2) = 200 and S = 300: string 1 runs to the end of the file,
        // string 2 starts past it.
        ParseCase{
            "offsetBeyondTheFileGivesAnEmptyString",
            withU16(withU16(StringTableBuilder().add("AB").add("C").bytes(), 12, 200), 0, 300),
            {std::string("AB\0C\0", 5), ""}},
        // offset(1) above offset(2): a negative span gives an empty string.
        ParseCase{"negativeSpanGivesAnEmptyString",
                  withU16(StringTableBuilder().add("AB").add("C").bytes(), 8, 12),
                  {"", "C"}},
        ParseCase{"highBytesDecodeFromWindows1252",
                  StringTableBuilder().add("Caf\xE9").add("\x80").bytes(),
                  {"Caf\xC3\xA9", "\xE2\x82\xAC"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each string takes 200 bytes with its terminator, so S = 800 + 40000 = 40800 (0x9F60) and the
// last offset is 800 + 199 * 200 = 40600 (0x9E98). Read as signed 16-bit values, both would be
// negative.
TEST(StringTableTest, offsetsAndAreaSizeOf32768AndMoreReadUnsigned) {
    StringTableBuilder builder;
    Strings expected;
    for (int k = 0; k < 200; ++k) {
        expected.push_back(std::string(199, static_cast<char>('A' + k % 26)));
        builder.add(expected.back());
    }
    Bytes bytes = builder.bytes();
    ASSERT_GE(bytes[1], 0x80);                // S has its high bit set
    ASSERT_GE(bytes[8 + 4 * 199 + 1], 0x80);  // and so has the last offset
    EXPECT_EQ(parse(bytes), expected);
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
    std::uint64_t offset;
};

std::ostream& operator<<(std::ostream& out, const DamagedCase& c) {
    return out << c.name;
}

class DamagedStringTable : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStringTable, isAnErrorNamingTheFileAndOffset) {
    Result<Strings> strings = ParseStringTable(GetParam().bytes, "tarnames.str");
    ASSERT_FALSE(strings.ok());
    EXPECT_EQ(strings.error().file, "tarnames.str");
    EXPECT_EQ(strings.error().offset, GetParam().offset);
}

Bytes header(std::uint16_t count, std::size_t tableBytes) {
    Bytes bytes(8 + tableBytes, 0);
    bytes[4] = static_cast<std::uint8_t>(count & 0xFF);
    bytes[5] = static_cast<std::uint8_t>(count >> 8);
    return bytes;
}

// The error points at the start of the entry that does not fit: header(2, 6) makes 14 bytes, but
// entry 2 needs bytes 12 to 15. For 0x8000 entries, 64 bytes hold 16, so the next fails at 8 + 64
// = 72.
INSTANTIATE_TEST_SUITE_P(
    TooShort, DamagedStringTable,
    ::testing::Values(DamagedCase{"emptyFile", {}, 0}, DamagedCase{"sevenBytes", Bytes(7, 0), 0},
                      DamagedCase{"noRoomForTheOnlyEntry", header(1, 3), 8},
                      DamagedCase{"secondEntryCutShort", header(2, 6), 12},
                      DamagedCase{"countWithHighBitSet", header(0x8000, 64), 72}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sortie::gamedata
