/*
 * Compares two drawing widgets with plain Qt counterparts, pixel by pixel. For the table,
 * SomeTargets makes the data, SetUpCells gives a TargetGrid and a QTableView the same cells, and
 * Painted renders each into an image. For the scroll bar, a PictureScrollBar and a QScrollBar are
 * set alike and grabbed at the same values. The plain widget is drawn afresh as the reference, so
 * no stored pictures tie the tests to one style or font. Within a table case the order counts:
 * show, enable, select, scroll, then paint.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/widgets/cell_picture_delegate.h"
#include "app/widgets/grid_model.h"
#include "app/widgets/target_grid.h"
#include "gamedata/targets.h"
#include "tools/game_file_builders.h"

namespace sortie::app {
namespace {

// Forty records of varied bytes, names short, long and accented.
gamedata::TargetTable SomeTargets() {
    tools::TargetsBuilder builder;
    std::vector<std::string> names;
    for (int k = 0; k < 40; ++k) {
        std::array<std::uint8_t, 32>& record =
            builder.add(k * 40000 - 700000, 300000 - k * 9000, static_cast<std::uint16_t>(k));
        // Bytes 12 to 31 are written over; the earlier ones stay as add left them. The sum wraps
        // at 256: k = 7, b = 12 gives 259 + 132 = 391, stored as 135. The reference is used up
        // before the next add.
        for (int b = 12; b < 32; ++b)
            record[b] = static_cast<std::uint8_t>((k * 37 + b * 11) % 256);
        names.push_back(k % 3 == 0   ? "V\xC3\xA9lizy-Villacoublay Fighter Station, North Dispersal"
                        : k % 3 == 1 ? "RAF Wexcombe"
                                     : std::to_string(k));
    }
    return gamedata::ParseTargets(builder.bytes(), names);
}

// The table's cells as the map page sets them up.
void SetUpCells(QTableView& view, GridModel& model, const gamedata::TargetTable& table) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(18);
    // The model has to be in place before the column widths below, as the header has no sections
    // to size until then.
    view.setModel(&model);
    QFont small = view.font();
    small.setPixelSize(11);
    view.setFont(small);
    // setItemDelegate does not take ownership, so the view is made the parent and deletes it. Both
    // views get the same kind of delegate, which leaves the view class as the difference under
    // test.
    view.setItemDelegate(new CellPictureDelegate(&view));
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int c = 0; c < table.columns(); ++c)
        view.setColumnWidth(c, c == table.columns() - 1 ? 140 : 26);
    view.resize(320, 110);
}

// What the view's viewport shows of region, on a ground the paint does not touch.
QImage Painted(QTableView& view, const QRegion& region, bool focused) {
    // Two windows cannot be active at once, so the focus is moved to each view just before its own
    // picture is taken, not once for both.
    if (focused) {
        view.activateWindow();
        view.setFocus();
        // EXPECT rather than ASSERT: a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        EXPECT_TRUE(view.hasFocus());
    }
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    // The offset puts the region back at its own place in the image. Without it, a region starting
    // at y = 18 would be drawn at the image's top.
    view.viewport()->render(&image, region.boundingRect().topLeft(), region);
    return image;
}

TEST(TargetGridTest, paintsInOnePassWhatTheViewPaintsCellByCell) {
    const gamedata::TargetTable table = SomeTargets();
    struct Case {
        const char* what;
        int row;  // made current and selected whole; -1 for none
        int column;
        // False selects the one cell, although the view is set to select rows: the selection model
        // is addressed directly and follows only the flags it is given.
        bool wholeRow;
        int down;    // the first row in sight
        int across;  // pixels scrolled sideways
        bool focused;
        bool enabled;
    };
    for (const Case& c : {
             Case{"nothing selected, at the top", -1, 0, true, 0, 0, false, true},
             Case{"a row selected, the last in sight cut at the foot", 3, 0, true, 2, 0, false,
                  true},
             Case{"the current cell framed while the table has the focus", 5, 4, true, 4, 0, true,
                  true},
             Case{"scrolled sideways, the first column cut, the names elided", 7, 33, true, 6, 690,
                  true, true},
             Case{"one cell selected, not its row", 2, 3, false, 0, 13, false, true},
             Case{"disabled", 1, 0, true, 0, 0, false, false},
         }) {
        SCOPED_TRACE(c.what);
        // Declared before the views, and so destroyed after them.
        GridModel oneModel(table), byCellModel(table);
        TargetGrid onePass;
        QTableView byCell;
        SetUpCells(onePass, oneModel, table);
        SetUpCells(byCell, byCellModel, table);
        for (QTableView* view : {static_cast<QTableView*>(&onePass), &byCell}) {
            view->show();
            // The scroll bars get their ranges from the layout of the shown view; a value set
            // earlier could be cut to an empty range.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
            view->setEnabled(c.enabled);
            if (c.row >= 0) {
                const QModelIndex index = view->model()->index(c.row, c.column);
                view->selectionModel()->setCurrentIndex(
                    index, c.wholeRow
                               ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                               : QItemSelectionModel::ClearAndSelect);
            }
            // Scrolled last, because making a cell current scrolls it into sight and would move
            // the bars again.
            view->verticalScrollBar()->setValue(c.down);
            view->horizontalScrollBar()->setValue(c.across);
        }
        // setValue cuts a value to the bar's range, so an equal value proves that the scroll took
        // place. At 690 pixels, 26 columns of 26 (676) are out of sight and the next is cut by 14.
        ASSERT_EQ(onePass.horizontalScrollBar()->value(), c.across) << "the table is wide enough";
        const QRect all = onePass.viewport()->rect();
        // A paint of the whole, and one of two rows apart, as a move of the
        // current row asks for.
        QRegion twoRows = QRect(0, 18, all.width(), 18);
        twoRows += QRect(0, 54, all.width(), 18);
        for (const QRegion& region : {QRegion(all), twoRows}) {
            const QImage expected = Painted(byCell, region, c.focused);
            const QImage shown = Painted(onePass, region, c.focused);
            ASSERT_EQ(shown.size(), expected.size());
            EXPECT_TRUE(shown == expected)
                << "region " << region.boundingRect().height() << " pixels high";
            // Two images left blank would be equal too; the middle of the region's first rectangle
            // must have lost the ground colour.
            EXPECT_NE(shown.pixelColor(region.begin()->center()), QColor(255, 0, 255))
                << "cells were drawn";
        }
    }
}

TEST(TargetGridTest, itsScrollBarsShowWhatAPlainScrollBarShowsAtEachPlace) {
    struct Case {
        Qt::Orientation orientation;
        QSize size;
        int maximum;
        bool enabled;
    };
    for (const Case& c : {Case{Qt::Vertical, QSize(16, 52), 65534, true},
                          Case{Qt::Vertical, QSize(16, 140), 40, true},
                          Case{Qt::Horizontal, QSize(300, 16), 700, true},
                          Case{Qt::Vertical, QSize(16, 90), 300, false}}) {
        SCOPED_TRACE(c.orientation == Qt::Vertical ? "vertical" : "horizontal");
        SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
        PictureScrollBar kept(c.orientation, nullptr);
        QScrollBar plain(c.orientation);
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
            bar->setRange(0, c.maximum);
            bar->setPageStep(3);
            bar->resize(c.size);
            bar->setEnabled(c.enabled);
        }
        // Each place again after others: a kept picture is that of its place.
        for (const int value : {0, c.maximum / 2, c.maximum, c.maximum / 2, 1, 0, c.maximum - 1}) {
            // For a maximum of 40 the places are 0, 20, 40, 20, 1, 0, 39. With 65534 on a bar 52
            // pixels long, many values share one slider position.
            kept.setValue(value);
            plain.setValue(value);
            EXPECT_TRUE(kept.grab().toImage() == plain.grab().toImage()) << "at " << value;
        }
        // Drawn scaled, as the pages are on a small screen: the style draws
        // it at that scale, not a picture enlarged.
        const auto scaled = [&](QScrollBar& bar) {
            // Both bars still stand at the loop's last value, maximum - 1. The image has twice the
            // bar's size to hold it at scale 2.
            QImage image(c.size * 2, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.scale(2, 2);
            bar.render(&painter);
            return image;
        };
        EXPECT_TRUE(scaled(kept) == scaled(plain)) << "scaled";
    }
}

}  // namespace
}  // namespace sortie::app
