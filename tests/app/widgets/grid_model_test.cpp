/*
 * Checks that the grid model passes on the texts of a parsed table unchanged, with table row 0 as
 * the column headers and the rows below it as model rows. Small files are built in memory, parsed
 * and wrapped in a model. Each full table is compared cell by cell with cellText, and chosen cells
 * are also compared with fixed texts, so an error shared by model and table still shows.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "app/widgets/grid_model.h"
#include "gamedata/airfields.h"
#include "gamedata/targets.h"
#include "tools/game_file_builders.h"

namespace sortie::app {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Three records at the edges of what the file holds: the smallest and largest
// coordinates, the largest name index and byte, a name past Windows-1252's
// ASCII, and a last record the file ends inside.
gamedata::TargetTable EdgeTargets() {
    tools::TargetsBuilder builder;
    // add gives access to the bytes of the new record; index 31 is the last of its 32.
    builder.add(INT32_MIN, INT32_MAX, 0xFFFF)[31] = 255;
    builder.add(-1, 0, 1);
    builder.add(125829120, -377487360, 2);
    Bytes bytes = builder.bytes();
    bytes.resize(bytes.size() - 32 + 5);  // the third keeps X and one byte of Z
    return gamedata::ParseTargets(bytes, {"V\xC3\xA9lizy", ""});
}

QString Cell(const GridModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

TEST(GridModelTest, targetRowsShowTheCoresTextsUnderItsHeaders) {
    const gamedata::TargetTable table = EdgeTargets();
    // Columns are the record number, the 32 record bytes and the name, 34 in all.
    const GridModel model(table);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 34);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0) << "a table has no child rows";

    for (int c = 0; c < model.columnCount(); ++c) {
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromStdString(table.cellText(0, c)));
        for (int r = 0; r < model.rowCount(); ++r) {
            // The header takes table row 0, hence r + 1. The assertion is fatal, so a shift by one
            // row stops at the first cell.
            ASSERT_EQ(Cell(model, r, c), QString::fromStdString(table.cellText(r + 1, c)))
                << "row " << r << ", column " << c;
        }
    }
    struct Expected {
        int row, column;
        const char* text;
    };
    // Byte n of a record stands in column n + 1, lowest byte first. INT32_MIN is 00 00 00 80, so
    // column 4 shows 128; INT32_MAX is FF FF FF 7F, so columns 5 and 8 show 255 and 127. In the
    // cut record X is 0x07800000, which puts 7 in column 4, and column 17 lies past the end of the
    // file and reads 0.
    for (const Expected& e :
         {Expected{0, 0, "0"}, Expected{0, 4, "128"}, Expected{0, 5, "255"}, Expected{0, 8, "127"},
          Expected{0, 17, "255"}, Expected{0, 32, "255"}, Expected{0, 33, "V\xC3\xA9lizy"},
          Expected{1, 1, "255"}, Expected{1, 33, ""}, Expected{2, 0, "2"}, Expected{2, 4, "7"},
          Expected{2, 5, "0"}, Expected{2, 17, "0"}, Expected{2, 33, ""}}) {
        EXPECT_EQ(Cell(model, e.row, e.column), QString::fromUtf8(e.text))
            << "row " << e.row << ", column " << e.column;
    }
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "targets.dat");
    EXPECT_EQ(model.headerData(17, Qt::Horizontal, Qt::DisplayRole).toString(), "TstrL");
    EXPECT_EQ(model.headerData(33, Qt::Horizontal, Qt::DisplayRole).toString(), "");
    // Past the last column, for vertical headers and for other roles such as tooltips, the model
    // answers with an invalid QVariant.
    EXPECT_FALSE(model.headerData(34, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::ToolTipRole).isValid());
}

TEST(GridModelTest, airfieldRowsNameTheirTargetOrKeepTheirNumber) {
    gamedata::TargetTable targets = EdgeTargets();
    tools::AirfieldsBuilder builder;
    builder.add(0)[0] = 200;
    // The targets are numbered 0 to 2, so 3 finds none: column 0 falls back to the airfield's own
    // number, 1, while column 37 still shows the 3.
    builder.add(3);  // one past the last target
    const gamedata::AirfieldTable table = gamedata::ParseAirfields(builder.bytes(), targets);
    const GridModel model(table);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 45);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Airfield.dat");
    EXPECT_EQ(model.headerData(44, Qt::Horizontal, Qt::DisplayRole).toString(), "44");
    EXPECT_EQ(Cell(model, 0, 0), QString::fromUtf8("V\xC3\xA9lizy"));
    EXPECT_EQ(Cell(model, 0, 1), "200");
    EXPECT_EQ(Cell(model, 1, 0), "1");
    EXPECT_EQ(Cell(model, 1, 37), "3");
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            ASSERT_EQ(Cell(model, r, c), QString::fromStdString(table.cellText(r + 1, c)));
        }
    }
}

TEST(GridModelTest, aHeaderOnlyFileGivesNoRows) {
    // Parentheses matter here: Bytes(4, 0) is four zero bytes, whereas braces would give the two
    // bytes 4 and 0.
    const gamedata::TargetTable table = gamedata::ParseTargets(Bytes(4, 0), {});
    const GridModel model(table);
    EXPECT_EQ(model.rowCount(), 0);
    // Columns and headers don't depend on records, so an empty table still shows its full heading.
    EXPECT_EQ(model.columnCount(), 34);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "X1");
}

}  // namespace
}  // namespace sortie::app
