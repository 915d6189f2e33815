/*
 * Parses airfield files made in memory and checks the resulting table, its record numbers and the
 * marks left on the targets. The targets must be parsed first, because ParseAirfields takes its
 * row names from that table and sets the airfield flag in the same table. A parameterised test
 * covers the bound between a named target and a record number out of range; the others cover
 * empty, cut and ambiguous input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/airfields.h"
#include "tools/game_file_builders.h"

namespace sortie::gamedata {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;
using tools::AirfieldsBuilder;
using tools::TargetsBuilder;

// count targets named "T0", "T1", ... unless names are given.
TargetTable targetTable(int count, Strings names = {}) {
    TargetsBuilder builder;
    for (int i = 0; i < count; ++i) {
        builder.add(0, 0, 0);
        // Given names are used first and only the missing ones are made up, so names and records
        // stay equal in number.
        if (static_cast<int>(names.size()) <= i) {
            names.push_back("T" + std::to_string(i));
        }
    }
    return ParseTargets(builder.bytes(), names);
}

Strings nameColumn(const AirfieldTable& table) {
    Strings names;
    // Row 0 is the header, so airfield record n stands in row n + 1.
    for (int r = 1; r < table.rows(); ++r) {
        names.push_back(table.cellText(r, 0));
    }
    return names;
}

TEST(AFShowTest, headerOnlyFileGivesTheHeaderRowAndNoAirbase) {
    TargetTable targets = targetTable(3);
    AirfieldTable table = ParseAirfields(Bytes(4, 0), targets);
    ASSERT_EQ(table.rows(), 1);
    Strings headers = {"Airfield.dat"};
    for (int i = 1; i <= 44; ++i) {
        headers.push_back(std::to_string(i));
    }
    ASSERT_EQ(table.columns(), 45);
    Strings headerRow;
    std::vector<int> widthRow;
    for (int c = 0; c < table.columns(); ++c) {
        headerRow.push_back(table.cellText(0, c));
        widthRow.push_back(table.columnWidth(c));
    }
    EXPECT_EQ(headerRow, headers);
    std::vector<int> widths(45, 360);
    // Column 0, which holds the names, has width 0; the 44 byte columns have 360 each.
    widths[0] = 0;
    EXPECT_EQ(widthRow, widths);
    for (const Target& target : targets.targets) {
        EXPECT_FALSE(target.airfield) << target.name;
    }
    // Three bytes are too few for the four-byte header, so the result has no airfields, whatever
    // the bytes hold.
    EXPECT_TRUE(ParseAirfields(Bytes(3, 0xFF), targets).targetRecords.empty());
}

// One input and its outcome: how many targets exist, which target each airfield refers to, and the
// text expected in column 0, row by row.
struct NameCase {
    const char* name;
    int targets;
    std::vector<std::uint16_t> records;
    Strings expected;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

class AirfieldNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(AirfieldNames, nameTheirTargetOrKeepTheirRecordNumber) {
    AirfieldsBuilder builder;
    for (std::uint16_t t : GetParam().records) {
        builder.add(t);
    }
    TargetTable targets = targetTable(GetParam().targets);
    AirfieldTable table = ParseAirfields(builder.bytes(), targets);
    EXPECT_EQ(nameColumn(table), GetParam().expected);
    // The stored numbers stay as they were in the file, even out of range: 200 is kept although
    // there are only 150 targets.
    EXPECT_EQ(table.targetRecords,
              std::vector<int>(GetParam().records.begin(), GetParam().records.end()));
}

// A target number below the count gives the target's name; from the count upwards the airfield
// shows its own zero-based record number. With 150 targets, 5 gives T5, while 200 in the second
// record gives 1.
INSTANTIATE_TEST_SUITE_P(
    Bound, AirfieldNames,
    ::testing::Values(NameCase{"lastTargetStillNamesIt", 3, {2}, {"T2"}},
                      NameCase{"recordEqualToTheCountKeepsItsNumber", 3, {0, 3}, {"T0", "1"}},
                      NameCase{
                          "recordsFiveAndTwoHundredOfOneHundredFifty", 150, {5, 200}, {"T5", "1"}},
                      NameCase{"highByteCountsTwoHundredFiftySix", 300, {256}, {"T256"}},
                      NameCase{"noTargetsKeepsEveryNumber", 0, {0, 0}, {"0", "1"}},
                      NameCase{"twoAirfieldsNameOneTarget", 4, {1, 1}, {"T1", "T1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AFShowTest, byteCellsHoldTheRecordAndACutRecordReadsZero) {
    AirfieldsBuilder builder;
    builder.add(0x0100)[0] = 200;  // bytes 37-38 = 0, 1
    builder.add(7)[43] = 9;
    Bytes bytes = builder.bytes();
    // Takes the last seven bytes off the second record. Byte 38, the high half of its target
    // number, then reads as 0 and the number is still 7, while the 9 set in byte 44 is lost.
    bytes.resize(bytes.size() - 44 + 37);  // the second record ends after byte 37
    TargetTable targets = targetTable(1);
    AirfieldTable table = ParseAirfields(bytes, targets);

    ASSERT_EQ(table.rows(), 3);
    EXPECT_EQ(table.cellText(1, 1), "200");
    EXPECT_EQ(table.cellText(1, 37), "0");
    EXPECT_EQ(table.cellText(1, 38), "1");
    EXPECT_EQ(table.cellText(2, 37), "7");
    EXPECT_EQ(table.cellText(2, 44), "0");
    EXPECT_EQ(table.targetRecords, (std::vector<int>{256, 7}));
    EXPECT_EQ(nameColumn(table), (Strings{"0", "1"}));
}

TEST(AFShowTest, targetsNamedByAnAirfieldRowAreAirbases) {
    // Targets 1 and 3 share a name; "1" is also what an out-of-range airfield
    // at record 1 shows, and that text names target 2.
    TargetTable targets = targetTable(5, {"Manston", "Lympne", "1", "Lympne", "Dover"});
    AirfieldsBuilder builder;
    builder.add(1);
    builder.add(999);
    AirfieldTable table = ParseAirfields(builder.bytes(), targets);

    std::vector<bool> airbase;
    for (const Target& target : targets.targets) {
        airbase.push_back(target.airfield);
    }
    // Marking goes by the text in column 0, not by record. Lympne marks both targets of that name,
    // and 999 is out of range, so its row shows 1 and marks the target called 1.
    EXPECT_EQ(airbase, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_TRUE(NamesAnAirfield(table, "Lympne"));
    EXPECT_TRUE(NamesAnAirfield(table, "1"));
    // The comparison is exact, so a difference in case is enough to miss.
    EXPECT_FALSE(NamesAnAirfield(table, "lympne"));
    EXPECT_FALSE(NamesAnAirfield(table, "Airfield.dat"));  // the header row is no airfield
}

}  // namespace
}  // namespace sortie::gamedata
