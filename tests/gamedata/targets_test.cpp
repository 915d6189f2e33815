/*
 * Checks how the bytes of targets.dat become a table and a list of names. TargetsBuilder lays
 * 32-byte records behind a 4-byte header, ParseTargets turns them into a grid with a header row on
 * top, and the small helpers copy cells out as text so that whole rows and columns compare at
 * once. ParseTargets takes names in record order; LoadTargetNames makes such a list from each
 * record's name index, and its tests write real files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/targets.h"
#include "tests/support/temp_dir.h"
#include "tools/game_file_builders.h"

namespace sortie::gamedata {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;
using tools::StringTableBuilder;
using tools::TargetsBuilder;

// Starts at row 1 because row 0 holds the headers, so entry n of the result belongs to record n.
std::vector<std::string> column(const Grid& grid, int c) {
    std::vector<std::string> texts;
    for (int r = 1; r < grid.rows(); ++r) {
        texts.push_back(grid.cellText(r, c));
    }
    return texts;
}

Strings row(const Grid& grid, int r) {
    Strings texts;
    for (int c = 0; c < grid.columns(); ++c) {
        texts.push_back(grid.cellText(r, c));
    }
    return texts;
}

std::vector<Strings> cells(const Grid& grid) {
    std::vector<Strings> rows;
    for (int r = 0; r < grid.rows(); ++r) {
        rows.push_back(row(grid, r));
    }
    return rows;
}

std::vector<int> columnWidths(const Grid& grid) {
    std::vector<int> widths;
    for (int c = 0; c < grid.columns(); ++c) {
        widths.push_back(grid.columnWidth(c));
    }
    return widths;
}

TEST(TargDatTest, headerOnlyFileGivesTheHeaderRowWithItsWidths) {
    TargetTable table = ParseTargets(Bytes(4, 0), {});
    EXPECT_TRUE(table.targets.empty());
    ASSERT_EQ(table.rows(), 1);
    // There are 34 columns: the record number, the 32 bytes of the record, and the name. Headers
    // not listed below, the last among them, stay empty.
    Strings headers(34);
    headers[0] = "targets.dat";
    const char* named[][2] = {{"1", "X1"},      {"2", "X2"},     {"3", "X3"},     {"4", "X4"},
                              {"5", "Y1"},      {"6", "Y2"},     {"7", "Y3"},     {"8", "Y4"},
                              {"17", "TstrL"},  {"18", "TstrH"}, {"20", "#Recs"}, {"21", "StRecL"},
                              {"22", "StRecH"}, {"25", "BaseL"}, {"26", "BaseH"}};
    for (auto& [c, text] : named) {
        headers[std::stoi(c)] = text;
    }
    EXPECT_EQ(row(table, 0), headers);
    std::vector<int> widths(34, 480);
    widths[0] = 0;
    // The end iterator is exclusive: columns 1 to 16 are 360 wide, columns 17 to 33 keep 480, and
    // column 0 has width 0.
    std::fill(widths.begin() + 1, widths.begin() + 17, 360);
    EXPECT_EQ(columnWidths(table), widths);
}

TEST(TargDatTest, fileShorterThanItsHeaderHasNoRecords) {
    // None of these sizes completes the header, yet the header row is still there, and the name
    // given for record 0 makes no row.
    for (std::size_t size = 0; size < 4; ++size) {
        TargetTable table = ParseTargets(Bytes(size, 0xAA), {"A"});
        EXPECT_EQ(table.rows(), 1) << size << " bytes";
        EXPECT_TRUE(table.targets.empty()) << size << " bytes";
    }
}

TEST(TargDatTest, rowsHoldRecordNumberBytesAndName) {
    TargetsBuilder builder;
    builder.add(-41943040, -461373440, 5);
    // The record's bytes are indexed from 0 here but numbered from 1 in the columns, so index 19
    // shows up in column 20.
    builder.add(1, 2, 0)[19] = 7;  // byte 20, "#Recs"
    builder.add(125829120, -377487360, 9);
    TargetTable table = ParseTargets(builder.bytes(), {"Dover", "Calais"});

    ASSERT_EQ(table.rows(), 4);
    EXPECT_EQ(column(table, 0), (Strings{"0", "1", "2"}));
    EXPECT_EQ(column(table, 33), (Strings{"Dover", "Calais", ""}));  // targetList ends early
    const Strings first = row(table, 1);
    const Strings firstRecord(first.begin() + 1, first.begin() + 19);
    // Integers are stored low byte first: -41943040 is 0xFD800000, hence 0, 0, 128, 253, and the
    // name index 5 fills bytes 17 and 18 as 5, 0.
    EXPECT_EQ(firstRecord, (Strings{"0", "0", "128", "253", "0", "0", "128", "228", "0", "0", "0",
                                    "0", "0", "0", "0", "0", "5", "0"}));
    EXPECT_EQ(table.cellText(2, 20), "7");

    const Target& left = table.targets[0];
    EXPECT_EQ(left.record, 0);
    EXPECT_EQ(left.X, -41943040);
    EXPECT_EQ(left.Z, -461373440);
    EXPECT_EQ(left.nameIndex, 5);
    EXPECT_EQ(left.name, "Dover");
    EXPECT_EQ(table.targets[2].X, 125829120);
    EXPECT_EQ(table.targets[2].Z, -377487360);
    EXPECT_EQ(table.targets[2].record, 2);
}

// Names are views of the table's store: they must stay as read however many
// there are, whatever their length, in a copy of the table after the table
// and the list it was read with are gone, and beside names added later.
TEST(TargDatTest, namesStayAsReadInACopyOfTheTableAfterItIsGone) {
    TargetsBuilder builder;
    Strings targetList;
    for (int n = 0; n < 6000; ++n) {
        // Index n % 7 is shared: the same name mostly, another now and then.
        builder.add(n, -n, static_cast<std::uint16_t>(n % 7));
        // The test on 5 comes first, so n = 10 is "Other 10" although 10 % 7 is 3, while n = 3
        // gets the long name.
        targetList.push_back(n % 5 == 0   ? "Other " + std::to_string(n)
                             : n % 7 == 3 ? std::string(5000, 'w')  // longer than a block's share
                                          : "Site " + std::to_string(n % 7));
    }
    targetList.back().clear();
    // The list is passed as a temporary copy that dies at the end of this statement; targetList
    // lives on as the expected values.
    std::optional<TargetTable> table = ParseTargets(builder.bytes(), Strings(targetList));
    TargetTable copy = *table;
    table.reset();
    copy.add("Added " + std::string(300, 'a')).X = 17;

    ASSERT_EQ(copy.targets.size(), targetList.size() + 1);
    for (std::size_t n = 0; n < targetList.size(); ++n) {
        ASSERT_EQ(copy.targets[n].name, targetList[n]) << "record " << n;
        ASSERT_EQ(copy.cellText(static_cast<int>(n) + 1, 33), targetList[n]) << "record " << n;
    }
    EXPECT_EQ(copy.targets.back().name, "Added " + std::string(300, 'a'));
    EXPECT_EQ(copy.targets.back().record, 6000);
    EXPECT_EQ(copy.targets.back().X, 17);
}

TEST(TargDatTest, lastRecordCutShortReadsZeroForItsMissingBytes) {
    TargetsBuilder builder;
    builder.add(0, 0, 0);
    builder.add(-1, -1, 0xFFFF);
    Bytes bytes = builder.bytes();
    // Of these 42 bytes, 38 lie behind the header: one whole record and 6 bytes of the next, which
    // still counts as a record.
    bytes.resize(4 + 32 + 6);  // the second record keeps X and half of Z
    TargetTable table = ParseTargets(bytes, {});
    ASSERT_EQ(table.targets.size(), 2u);
    const Target& cut = table.targets[1];
    EXPECT_EQ(cut.X, -1);
    // Z has its two low bytes, 255 and 255, and zeros above them, so it reads 65535 and not -1.
    EXPECT_EQ(cut.Z, 0xFFFF);
    EXPECT_EQ(cut.nameIndex, 0);
    Strings expected(32, "0");
    std::fill(expected.begin(), expected.begin() + 6, "255");
    const Strings second = row(table, 2);
    EXPECT_EQ(Strings(second.begin() + 1, second.begin() + 33), expected);
}

TEST(TargDatTest, headerBytesDoNotMatter) {
    TargetsBuilder builder;
    builder.add(10, 20, 1);
    builder.add(30, 40, 0);
    Bytes zero = builder.bytes();
    Bytes other = builder.header({0xFF, 0x80, 0x01, 0x7F}).bytes();
    Strings targetList = {"Hawkinge", "Lympne"};
    EXPECT_EQ(cells(ParseTargets(zero, targetList)), cells(ParseTargets(other, targetList)));
}

class LoadTargetNamesTest : public ::testing::Test {
protected:
    fixture::TempDir dir;
    // Built from dir, so dir has to be declared first: members are initialised in the order of
    // declaration.
    GameFolders folders = FoldersFor(dir.path());
};

// An index outside the list gives an empty name instead of an error, so the result keeps one entry
// for each record and stays in step with the table's rows.
TEST_F(LoadTargetNamesTest, namesEachRecordByItsNameIndex) {
    TargetsBuilder builder;
    builder.add(0, 0, 5);       // the sixth string
    builder.add(0, 0, 6);       // one past the end of the list
    builder.add(0, 0, 0x8000);  // high byte of 128 reads unsigned: past the end
    builder.add(0, 0, 0);
    fixture::WriteFile(dir / "ZOT" / "targets.dat", builder.bytes());
    Strings names = {"n0", "n1", "n2", "n3", "n4", "n5"};

    Result<Strings> targetList = LoadTargetNames(folders, names);
    ASSERT_TRUE(targetList.ok()) << targetList.error().describe();
    EXPECT_EQ(*targetList, (Strings{"n5", "", "", "n0"}));
}

// The file lies directly in the game folder here and under ZOT in the test before, so both places
// are searched.
TEST_F(LoadTargetNamesTest, headerOnlyFileGivesNoNames) {
    fixture::WriteFile(dir / "targets.dat", Bytes(4, 0));
    Result<Strings> targetList = LoadTargetNames(folders, {"n0"});
    ASSERT_TRUE(targetList.ok());
    EXPECT_TRUE(targetList->empty());
}

TEST_F(LoadTargetNamesTest, missingFileNamesTheFileAndBothFolders) {
    Result<Strings> targetList = LoadTargetNames(folders, {});
    ASSERT_FALSE(targetList.ok());
    EXPECT_EQ(targetList.error().file, "targets.dat");
    EXPECT_EQ(targetList.error().message, "\"targets.dat\" was found in neither " +
                                              folders.gameDir.string() + " nor " +
                                              folders.dataDir.string());
    // The table reader fails on the missing file as well, instead of giving an empty table.
    EXPECT_FALSE(ReadTargetTable(folders, {}).ok());
}

}  // namespace
}  // namespace sortie::gamedata
