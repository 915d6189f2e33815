/*
 * These tests drive the map page of the running program through its widgets, with mouse moves,
 * clicks and keys, and compare what they show with the session behind them. The base fixture
 * starts the program and opens the map page; two fixtures built on it add the search box and the
 * keyboard focus. Hovering, searching or moving through the table sets the current target, and a
 * click or Enter then writes its record into the mission image and flips the pick mode. That mode
 * and the current row carry over from one step to the next, so the order of actions within a test
 * matters.
 */
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/logic/map_page.h"
#include "app/logic/target_search.h"
#include "app/widgets/focus_frame.h"
#include "map/route.h"
#include "map/world.h"
#include "tests/app/widgets/widget_fixture.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// A red pixel on the row through c, within a marker's radius of it.
bool MarkerAround(const QImage& image, QPoint c) {
    // The radius is scaled to the width of the image passed in, and the scan goes one pixel
    // further on both sides to allow for rounding.
    int r = static_cast<int>(map::world::PixelLength(map::kMarkerRadius, image.width()));
    for (int dx = -r - 1; dx <= r + 1; ++dx) {
        // Pure red is required, so a marker that is dimmed or blended with the terrain does not
        // count. The search tests rely on this to tell a dimmed marker from a full one.
        if (image.pixelColor(c + QPoint(dx, 0)) == QColor(255, 0, 0))
            return true;
    }
    return false;
}

// Each test starts on the map page with the demo's start-up picks and in home base mode, because
// SetUp goes there from the aircraft page by its button.
class MapPageWidgetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so the bodies may use
        // window and page without checking them.
        ASSERT_TRUE(start()) << failure.toStdString();
        Click(window->aircraftPage->mapPageButton, Qt::LeftButton,
              Centre(window->aircraftPage->mapPageButton));
        // This pointer belongs to the window. A test that resets the window and starts again must
        // fetch it anew, or go through window->mapPage, before touching the page.
        page = window->mapPage;
    }

    // The argument is the zero-based record, which is also its index in the list. The range is not
    // checked here. Table texts from the core count the header as row 0, so record 40 is row 41
    // there.
    const gamedata::Target& target(int record) {
        return window->session().data().targets.targets[record];
    }
    // The pixel of Picture1 that shows a target's place.
    QPoint pixelOf(const gamedata::Target& t) {
        // The fractions are cut off, giving the pixel that contains the place. The sizes 960 and
        // 480 are those of the shown picture, which other tests check, so the result is in the
        // picture's own coordinates.
        return QPoint(static_cast<int>(map::world::PixelX(t.X, 960)),
                      static_cast<int>(map::world::PixelY(t.Z, 480)));
    }
    // The picks are read back from these bytes: 289 and 290 hold the target's record, 301 and 302
    // the home base's, low byte first. Record 299 reads as 43 and 1, since 299 is 1 * 256 + 43.
    const mission::MissionImage& image() { return window->session().mission().image; }
    // The marked target nearest to the place that best() prefers.
    template <typename Better>
    const gamedata::Target& mostTarget(Better better) {
        const auto& all = window->session().data().targets.targets;
        const gamedata::Target* most = nullptr;
        // Targets that are not strictly inside the world are passed over. With a strict comparison
        // the first of several equal targets wins, so the result does not depend on anything but
        // the order of the data.
        for (const gamedata::Target& t : all) {
            if (map::world::StrictlyInside(t.X, t.Z) && (!most || better(t, *most)))
                most = &t;
        }
        // The data must hold at least one target strictly inside the world, or there is nothing to
        // refer to here.
        return *most;
    }

    app::MapPageWidget* page = nullptr;
};

// There is no expectation in the body: the test passes when the window can be destroyed without a
// crash. The page pointer is dangling afterwards and must not be used.
TEST_F(MapPageWidgetTest, closingTheWindowReadsNothingOfTheSessionItOwned) {
    // Tg's headers told of a change: their size is asked of the model anew
    // when they are next hidden, which closing the window does.
    page->targetGrid->horizontalHeader()->headerDataChanged(Qt::Horizontal, 0, 1);
    window.reset();  // with the session's tables freed, the sanitizer build would see it
}

// Both pages are checked before and after the click, so that showing the one without hiding the
// other would also fail.
TEST_F(MapPageWidgetTest, labelsSwitchThePages) {
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(window->aircraftPage->isVisible());
    Click(page->aircraftPageButton, Qt::LeftButton, Centre(page->aircraftPageButton));
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(window->aircraftPage->isVisible());
}

TEST_F(MapPageWidgetTest, markersAreDrawnOverThePictureButNeverIntoTheFile) {
    QPoint c = pixelOf(target(127));
    EXPECT_EQ(page->mapPicture->picture().size(), QSize(960, 480));
    EXPECT_TRUE(MarkerAround(page->mapPicture->picture().toImage(), c));
    // The file is read back from disk here, while the check above looks at the picture in the
    // widget. Together they show that the markers are added on the way to the screen.
    EXPECT_FALSE(MarkerAround(QImage(QString::fromStdString((dir / "MyWorld.bmp").string())), c));
}

TEST_F(MapPageWidgetTest, theShownPictureIsTheTerrainUnderTheCoresMarkerOverlay) {
    const QImage shown = page->mapPicture->picture().toImage();
    const QImage terrain(QString::fromStdString((dir / "MyWorld.bmp").string()));
    const map::Picture overlay = window->session().mapPage().MarkerOverlay();
    // The loop uses one pair of coordinates for the overlay and both images, so all three sizes
    // have to agree before it starts.
    ASSERT_EQ(shown.size(), QSize(overlay.width, overlay.height));
    ASSERT_EQ(terrain.size(), shown.size());
    int marked = 0;
    for (int y = 0; y < overlay.height; ++y) {
        for (int x = 0; x < overlay.width; ++x) {
            // An overlay pixel is either fully opaque, and then red on screen, or the terrain must
            // show through unchanged. A half-transparent marker edge would fail here.
            const QColor expected =
                overlay.alpha(x, y) == 255 ? QColor(255, 0, 0) : terrain.pixelColor(x, y);
            marked += overlay.alpha(x, y) == 255;
            ASSERT_EQ(shown.pixelColor(x, y), expected) << "pixel " << x << ", " << y;
        }
    }
    // Without this count an empty overlay would pass, since the loop would then just compare the
    // terrain with itself.
    EXPECT_GT(marked, 1000) << "the demo's 300 targets are all marked";
}

// The page starts in home base mode, so the first click sets the home base and flips to target
// mode, and the second sets the target and flips back. Index 0 of pickModes and placeNames stands
// for the target, index 1 for the home base.
TEST_F(MapPageWidgetTest, hoverNamesTheTargetAndAClickPicksHomeBaseThenTarget) {
    const gamedata::Target& base = target(40);
    ASSERT_TRUE(base.airfield);
    // The move has to come before the click: hovering makes the target current, and the click
    // picks whatever is current.
    Move(page->mapPicture, pixelOf(base));
    EXPECT_EQ(page->pointedName->text().toStdString(), base.name);
    EXPECT_EQ(page->floatingName->text().toStdString(), base.name + " (Airfield)");
    EXPECT_TRUE(page->floatingName->isVisible());

    Click(page->mapPicture, Qt::LeftButton, pixelOf(base));
    // Record 40 fits in the low byte, so the high byte after it has to be 0.
    EXPECT_EQ(image()[301], 40);
    EXPECT_EQ(image()[302], 0);
    // In home base mode an airfield's name carries the suffix, both beside the pointer and in the
    // picked place.
    EXPECT_EQ(page->placeNames[1]->text().toStdString(), base.name + " (Airfield)");
    EXPECT_TRUE(page->pickModes[0]->isChecked());

    const gamedata::Target& goal = target(12);
    Move(page->mapPicture, pixelOf(goal));
    EXPECT_EQ(page->floatingName->text().toStdString(), goal.name);  // target mode: the bare name
    Click(page->mapPicture, Qt::LeftButton, pixelOf(goal));
    EXPECT_EQ(image()[289], 12);
    EXPECT_EQ(image()[290], 0);
    EXPECT_EQ(page->placeNames[0]->text().toStdString(), goal.name);
    EXPECT_TRUE(page->pickModes[1]->isChecked());
    // The summary whole (its shown lines may be cut to the column).
    EXPECT_TRUE(window->aircraftPage->summary->accessibleDescription().contains(
        QString::fromStdString("My current target: " + goal.name + "\n")));
}

// The names that float over the map: Label10 and the route's two ends.
int FloatingNamesShown(app::MapPageWidget* page) {
    int shown = 0;
    // All the labels on the picture are counted rather than floatingName alone, so that a stale
    // second name left behind would be noticed. The route's labels are left out because they stay
    // visible without any hover.
    for (QLabel* label : page->mapPicture->findChildren<QLabel*>())
        shown += label->isVisible() && label != page->routeHome && label != page->routeTarget;
    return shown;
}

// Whether the map's tooltip shows for a rest of the pointer at `at`.
bool TipShownAt(app::MapPageWidget* page, QPoint at) {
    // A tip goes a moment after it is told to.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    // The help event is sent directly, which spares the wait for the hover delay. Sending is
    // synchronous, so the tip's state can be read as soon as the call returns. The event needs the
    // point both in the widget's and in screen coordinates.
    QHelpEvent rest(QEvent::ToolTip, at, page->mapPicture->mapToGlobal(at));
    QApplication::sendEvent(page->mapPicture, &rest);
    return QToolTip::isVisible();
}

// The second target is entered from outside the map and not from the first one, so a name kept
// from before the pointer left would show up as a second label.
TEST_F(MapPageWidgetTest, thePointerLeavingTheMapTakesBothNamesWithIt) {
    const gamedata::Target& first = target(12);
    const gamedata::Target& second = target(40);
    Move(page->mapPicture, pixelOf(first));
    ASSERT_TRUE(page->floatingName->isVisible());
    ASSERT_FALSE(page->pointedName->text().isEmpty());

    // Out over the page above the map, then back onto another target.
    Move(page, page->pointedCaption->geometry().center());
    EXPECT_EQ(page->pointedName->text(), "");
    EXPECT_FALSE(page->floatingName->isVisible());
    EXPECT_EQ(FloatingNamesShown(page), 0);

    Move(page->mapPicture, pixelOf(second));
    EXPECT_EQ(page->floatingName->text().toStdString(), second.name + " (Airfield)");
    EXPECT_EQ(FloatingNamesShown(page), 1) << "one name beside the pointer, not the old one too";
}

TEST_F(MapPageWidgetTest, theMapsTooltipNeverCoversTheNameBesideThePointer) {
    const QPoint sea(480, 20);
    Move(page->mapPicture, sea);
    // This confirms that the chosen point has no target under it; otherwise the next check would
    // be made over a name.
    ASSERT_FALSE(page->floatingName->isVisible());
    EXPECT_TRUE(TipShownAt(page, sea)) << "over no target the tip says what a click does";
    Move(page->mapPicture, pixelOf(target(12)));
    ASSERT_TRUE(page->floatingName->isVisible());
    EXPECT_FALSE(TipShownAt(page, pixelOf(target(12))));
}

// In target mode two separate clicks make two picks: the first sets the target and flips the mode,
// the second sets the home base. A double-click has to count as the first of these alone.
TEST_F(MapPageWidgetTest, aDoubleClickOnTheMapPicksOnceAndTwoClicksPickTwice) {
    const gamedata::Target& base = target(40);
    ASSERT_TRUE(base.airfield);
    // The double-click goes first because it leaves the home base as it was. Were the two clicks
    // first, byte 301 would already be 40 in the second round and the check that it differs would
    // stop the test.
    for (bool twoClicks : {false, true}) {
        // Each round has to begin in target mode, whatever the round before left checked. The
        // click lands six pixels from the left edge, at mid-height of the radio button.
        Click(page->pickModes[0], Qt::LeftButton, QPoint(6, page->pickModes[0]->height() / 2));
        ASSERT_TRUE(page->pickModes[0]->isChecked());
        const std::uint8_t homeBase = image()[301];
        ASSERT_NE(homeBase, 40);
        Move(page->mapPicture, pixelOf(base));
        if (twoClicks) {
            Click(page->mapPicture, Qt::LeftButton, pixelOf(base));
            Click(page->mapPicture, Qt::LeftButton, pixelOf(base));
            EXPECT_EQ(image()[301], 40) << "the second click picks the home base";
        } else {
            DoubleClick(page->mapPicture, Qt::LeftButton, pixelOf(base));
            EXPECT_EQ(image()[301], homeBase) << "the home base stays";
            // One pick flips the mode once, from target to home base. A second pick would have
            // flipped it back.
            EXPECT_TRUE(page->pickModes[1]->isChecked());
        }
        EXPECT_EQ(image()[289], 40) << (twoClicks ? "two clicks" : "double-click");
    }
}

// The pick follows the table's current row, not the place clicked. Moving over open sea leaves the
// chosen row alone, so the click there makes record 200 the home base.
TEST_F(MapPageWidgetTest, aRowChosenInTheTableIsWhatTheNextClickPicks) {
    page->targetGrid->selectRow(200);
    QPoint sea(480, 20);  // no marker near the top of the strait
    Move(page->mapPicture, sea);
    EXPECT_TRUE(page->pointedName->text().isEmpty());
    Click(page->mapPicture, Qt::LeftButton, sea);
    EXPECT_EQ(image()[301], 200);
}

TEST_F(MapPageWidgetTest, theTablesShowTheCoresTextsAndHoverMakesTheTargetsRowCurrent) {
    const auto& targets = window->session().data().targets;
    const auto& airfields = window->session().data().airfields;
    QAbstractItemModel* tg = page->targetGrid->model();
    ASSERT_EQ(tg->rowCount(), static_cast<int>(targets.targets.size()));
    // The core counts the header among its rows, while the Qt model keeps headers apart, hence one
    // row fewer.
    ASSERT_EQ(page->airfieldGrid->model()->rowCount(), airfields.rows() - 1);
    for (int c = 0; c < targets.columns(); ++c) {
        // Record 40 is row 40 of the model but row 41 of the core's table, whose row 0 supplies
        // the header texts compared next.
        EXPECT_EQ(tg->index(40, c).data().toString().toStdString(), targets.cellText(41, c));
        EXPECT_EQ(tg->headerData(c, Qt::Horizontal).toString().toStdString(),
                  targets.cellText(0, c));
    }
    for (int c = 0; c < airfields.columns(); ++c) {
        EXPECT_EQ(page->airfieldGrid->model()->index(0, c).data().toString().toStdString(),
                  airfields.cellText(1, c));
    }

    Move(page->mapPicture, pixelOf(target(40)));
    EXPECT_EQ(page->targetGrid->currentIndex().row(), 40);
    // Exactly one selected row is demanded, since hovering should move the selection and not add
    // to it.
    EXPECT_EQ(page->targetGrid->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(page->targetGrid->selectionModel()->isRowSelected(40));
    const QRect shown = page->targetGrid->visualRect(page->targetGrid->currentIndex());
    EXPECT_TRUE(page->targetGrid->viewport()->rect().contains(shown)) << "scrolled into sight";
    Move(page->mapPicture, pixelOf(target(12)));
    EXPECT_EQ(page->targetGrid->currentIndex().row(), 12);
    EXPECT_FALSE(page->targetGrid->selectionModel()->isRowSelected(40)) << "the old row is left";
}

// Collects what a widget is asked to repaint.
struct PaintedRegion : QObject {
    QRegion region;
    // False is returned so that the widget still gets its paint event; the filter just listens.
    // The regions add up until the object goes away, in the coordinates of the watched widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(MapPageWidgetTest, hoverOntoATargetWhoseRowIsInSightRepaintsTheTwoRowsAlone) {
    // Starting on 41 puts the neighbouring row 40 in sight, so the next move needs no scrolling
    // and nothing but the two rows has a reason to be repainted.
    Move(page->mapPicture, pixelOf(target(41)));
    ASSERT_EQ(page->targetGrid->currentIndex().row(), 41);
    // Paints still waiting from the first move are worked off before the filters go in; otherwise
    // they would be counted as part of the second.
    QApplication::processEvents();
    const QRect before = page->targetGrid->visualRect(page->targetGrid->model()->index(40, 0));
    ASSERT_TRUE(page->targetGrid->viewport()->rect().contains(before)) << "row 40 is in sight";

    PaintedRegion rows, header;
    // An item view draws its cells on its viewport, so that is where the paint events arrive. The
    // header has a viewport of its own and gets a separate collector.
    page->targetGrid->viewport()->installEventFilter(&rows);
    page->targetGrid->horizontalHeader()->viewport()->installEventFilter(&header);
    Move(page->mapPicture, pixelOf(target(40)));
    // Updates are only queued by the move. They have to be delivered before the collected regions
    // are read.
    QApplication::processEvents();
    ASSERT_EQ(page->targetGrid->currentIndex().row(), 40);
    QRegion twoRows;  // their cells, without the grid lines between
    for (int r : {40, 41}) {
        for (int c = 0; c < page->targetGrid->model()->columnCount(); ++c)
            twoRows += page->targetGrid->visualRect(page->targetGrid->model()->index(r, c));
    }
    // Cells scrolled off sideways are never painted, so they are cut away before the comparison.
    twoRows &= page->targetGrid->viewport()->rect();
    // The check is made in two directions: here that nothing of the two rows was left out, and
    // below that nothing further than one pixel outside their bounding rectangle was touched.
    EXPECT_TRUE((twoRows - rows.region).isEmpty())
        << "the row left and the row taken are both drawn anew";
    EXPECT_TRUE((rows.region - twoRows.boundingRect().adjusted(-1, -1, 1, 1)).isEmpty())
        << "repainted " << rows.region.boundingRect().height() << " pixels high";
    EXPECT_TRUE(header.region.isEmpty());
}

TEST_F(MapPageWidgetTest, hoverOntoATargetWhoseRowIsInSightLeavesTheScrollBarsAlone) {
    Move(page->mapPicture, pixelOf(target(41)));
    QApplication::processEvents();
    // The table scrolled a little sideways: its left column partly out of sight.
    QScrollBar* across = page->targetGrid->horizontalScrollBar();
    // The bar must have room for the value 5, since a scroll bar clamps what it is given and the
    // later comparison with 5 would then mean nothing.
    ASSERT_GT(across->maximum(), 5);
    across->setValue(5);
    const int down = page->targetGrid->verticalScrollBar()->value();
    Move(page->mapPicture, pixelOf(target(40)));
    ASSERT_EQ(page->targetGrid->currentIndex().row(), 40);
    // A scroll that brought the whole of the current cell into view would have moved the bar away
    // from 5, shifting the table under the user's eyes on each hover.
    EXPECT_EQ(across->value(), 5);
    EXPECT_EQ(page->targetGrid->verticalScrollBar()->value(), down);
}

// When a table scrolls, part of its old pixels can be reused and the rest painted. The test
// compares the pixels really on screen with a fresh drawing of the table, so leftovers of the old
// position show up as a difference.
TEST_F(MapPageWidgetTest, hoverOntoRowsOutOfSightLeavesOnScreenWhatAWholePaintOfTheTableShows) {
    if (window->pageScale() != 1.0)
        GTEST_SKIP() << "the pages are scaled: the screen is too small";
    QScrollBar* down = page->targetGrid->verticalScrollBar();
    int scrolls = 0;
    // Rows far apart and next to each other, up and down.
    for (int record : {40, 12, 13, 200, 14, 199, 60}) {
        const int before = down->value();
        Move(page->mapPicture, pixelOf(target(record)));
        QApplication::processEvents();
        ASSERT_EQ(page->targetGrid->currentIndex().row(), record);
        scrolls += down->value() != before;
        const QRect place(page->targetGrid->mapTo(window.get(), QPoint()),
                          page->targetGrid->size());
        // grabWindow reads from the screen, leftovers included, while grab below has the table
        // draw itself again. Both are brought to the same format so that the format alone cannot
        // make them unequal.
        const QImage onScreen =
            window->screen()
                ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage whole =
            page->targetGrid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), whole.size());
        EXPECT_TRUE(onScreen == whole) << "after the move onto record " << record;
    }
    // At least four of the seven moves must have scrolled, or the comparisons would say little
    // about scrolling.
    EXPECT_GE(scrolls, 4);
}

TEST_F(MapPageWidgetTest, aFailedNewMapIsShownAndChangesNothing) {
    QImage before = page->mapPicture->picture().toImage();
    // Taking away one input file after start-up makes the build fail when the button is pressed.
    fs::remove(dir / "eaw16.hm");
    Click(page->newMapButton, Qt::LeftButton, Centre(page->newMapButton));
    EXPECT_TRUE(takeMessage().contains("eaw16.hm"));
    EXPECT_EQ(page->newMapButton->text(), "Make a new map");
    EXPECT_EQ(page->mapPicture->picture().toImage(), before);
    // Nothing has been picked in this test, so the home base must still be the start-up one,
    // record 95.
    EXPECT_EQ(image()[301], 95);
}

TEST_F(MapPageWidgetTest, aNewMapIsDrawnFromTheMapFilesFoundNow) {
    // Land a few pixels beside a target's marker, before and after the sea
    // covers the whole world.
    QPoint land = pixelOf(target(127)) + QPoint(1, 1);
    // The file is opened again on each call, so the same lambda gives the old colour before the
    // build and the new one after it.
    auto fileAt = [&](QPoint p) {
        return QImage(QString::fromStdString((dir / "MyWorld.bmp").string())).pixelColor(p);
    };
    const QColor sea(0, 128, 128);
    // The pixel has to be something other than sea beforehand, in the file and on screen, or its
    // being sea at the end would prove nothing.
    ASSERT_NE(fileAt(land), sea);
    ASSERT_NE(page->mapPicture->picture().toImage().pixelColor(land), sea);

    // The terrain file is replaced while the program is running. The pixel can turn to sea only if
    // the build reads the file again instead of using what was loaded at start-up.
    WriteFile(dir / "eaw.tm", std::vector<std::uint8_t>(204800, 2));
    Click(page->newMapButton, Qt::LeftButton, Centre(page->newMapButton));
    EXPECT_EQ(page->newMapButton->text(), "Make a new map");
    EXPECT_EQ(page->mapPicture->picture().toImage().pixelColor(land), sea);
    EXPECT_EQ(fileAt(land), sea);
    // The markers are drawn again over the new terrain.
    EXPECT_TRUE(MarkerAround(page->mapPicture->picture().toImage(), pixelOf(target(127))));
}

TEST_F(MapPageWidgetTest, theFloatingNameStaysInsideTheMapAtTheRightAndTopEdges) {
    // The targets are held by reference into the session's data, which is valid as long as the
    // window is not reset.
    struct Side {
        const char* where;
        const gamedata::Target& target;
    };
    // On the map x grows with X and y grows with Z, so the largest X lies furthest right and the
    // smallest Z furthest up.
    const Side sides[] = {
        {"rightmost", mostTarget([](const auto& a, const auto& b) { return a.X > b.X; })},
        {"topmost", mostTarget([](const auto& a, const auto& b) { return a.Z < b.Z; })},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.where);
        const QPoint at = pixelOf(side.target);
        Move(page->mapPicture, at);
        ASSERT_TRUE(page->floatingName->isVisible());
        // The label is a child of the picture, so its geometry can be compared with the picture's
        // own rectangle directly.
        const QRect name = page->floatingName->geometry();
        EXPECT_TRUE(page->mapPicture->rect().contains(name))
            << name.x() << "," << name.y() << " " << name.width() << "x" << name.height();
    }
    // The rightmost demo target is close enough to the edge that its name
    // turns left of the pointer; the topmost, that it goes below it.
    const gamedata::Target& right = sides[0].target;
    Move(page->mapPicture, pixelOf(right));
    // This makes sure the case really arises: with a gap of twice six pixels the name would run
    // past 960. A place at x 900 with a name 100 wide would end at 1012. The name must then end
    // left of the pointer.
    ASSERT_GT(pixelOf(right).x() + 2 * 6 + page->floatingName->width(), 960);
    EXPECT_LT(page->floatingName->geometry().right(), pixelOf(right).x());
    const gamedata::Target& top = sides[1].target;
    Move(page->mapPicture, pixelOf(top));
    // Less than six pixels are left above the place, so there is no room to raise the name and it
    // must start below the pointer instead.
    ASSERT_LT(pixelOf(top).y() - 6, 0);
    EXPECT_GT(page->floatingName->y(), pixelOf(top).y());

    // Mid-map it floats right of the pointer as before.
    const gamedata::Target& mid = mostTarget([](const auto& a, const auto& b) {
        // The distance is the sum of both offsets from one fixed point of the world, and the
        // smaller sum is preferred, so the target found is far from the edges.
        return std::abs(a.X - 41943040) + std::abs(a.Z + 419430400) <
               std::abs(b.X - 41943040) + std::abs(b.Z + 419430400);
    });
    Move(page->mapPicture, pixelOf(mid));
    EXPECT_GT(page->floatingName->x(), pixelOf(mid).x());
}

// The terrain's pixels are read on the map page's first show: a file spoilt
// after start-up is said then, not shown as an empty map.
TEST_F(MapPageWidgetTest, aTerrainPictureThatCannotBeReadAtItsFirstShowIsSaid) {
    // SetUp has already shown the map page once. A fresh start is needed to have a page that has
    // not yet read its terrain, and page must not be used after this reset.
    window.reset();
    ASSERT_TRUE(start()) << failure.toStdString();
    // The terrain must come from the file of the first start. Had this start drawn it anew,
    // spoiling the file would not matter.
    ASSERT_FALSE(window->session().builtTerrain());
    // Overwritten meanwhile, as long as it was.
    const std::vector<std::uint8_t> zeros(ReadFile(dir / "MyWorld.bmp").size(), 0);
    WriteFile(dir / "MyWorld.bmp", zeros);
    Click(window->aircraftPage->mapPageButton, Qt::LeftButton,
          Centre(window->aircraftPage->mapPageButton));
    // The page still opens although its picture is unreadable, and the message has to name both
    // the file and the button that can replace it.
    ASSERT_TRUE(window->mapPage->isVisible());
    const QString said = takeMessage();
    EXPECT_TRUE(said.contains("MyWorld.bmp could not be read")) << said.toStdString();
    EXPECT_TRUE(said.contains("Make a new map")) << said.toStdString();
}

TEST_F(MapPageWidgetTest,
       aTerrainPictureOfAnotherSizeIsShownInTheMapsPlaceWithMarkersAtTheirPlaces) {
    // Started again, the program shows the MyWorld.bmp file that the first
    // start wrote, not the picture it drew.
    window.reset();
    ASSERT_TRUE(start()) << failure.toStdString();
    ASSERT_FALSE(window->session().builtTerrain());
    // The old page went with the first window, so the fixture's pointer is set again before the
    // helpers use it.
    page = window->mapPage;
    Click(window->aircraftPage->mapPageButton, Qt::LeftButton,
          Centre(window->aircraftPage->mapPageButton));

    // At 1400 by 700 the picture keeps the map's two-to-one shape but matches it in neither width
    // nor height.
    QImage odd(1400, 700, QImage::Format_RGB888);
    odd.fill(QColor(0, 0, 255));
    {
        QPainter painter(&odd);
        painter.fillRect(QRect(700, 0, 700, 700), QColor(0, 255, 0));  // right half green
    }
    ASSERT_TRUE(odd.save(QString::fromStdString((dir / "MyWorld.bmp").string()), "BMP"));
    // The place is noted before the odd picture is loaded, so that a widget growing to the
    // picture's size would be noticed.
    const QRect place = page->mapPicture->geometry();
    ASSERT_TRUE(page->showTerrain());

    EXPECT_EQ(page->mapPicture->geometry(), place) << "covers no other control";
    EXPECT_EQ(place.size(), QSize(960, 480));
    const QImage shown = page->mapPicture->picture().toImage();
    ASSERT_EQ(shown.size(), QSize(960, 480));
    // The colour changes at 700 of 1400, which is 480 of 960 once scaled. Column 470 is therefore
    // still blue and column 950 green.
    EXPECT_EQ(shown.pixelColor(470, 240), QColor(0, 0, 255)) << "scaled, not cut";
    EXPECT_EQ(shown.pixelColor(950, 470), QColor(0, 255, 0));

    // The markers are the core's for the shown size.
    const map::Picture overlay = window->session().mapPage().MarkerOverlay();
    int marked = 0;
    for (int y = 0; y < overlay.height; ++y) {
        for (int x = 0; x < overlay.width; ++x) {
            if (overlay.alpha(x, y) == 255) {
                ++marked;
                ASSERT_EQ(shown.pixelColor(x, y), QColor(255, 0, 0)) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(marked, 1000);

    // Hover finds a target at its place in the shown map, also at the right.
    const gamedata::Target& right =
        mostTarget([](const auto& a, const auto& b) { return a.X > b.X; });
    Move(page->mapPicture, pixelOf(right));
    EXPECT_EQ(page->pointedName->text().toStdString(), right.name);
    Click(page->mapPicture, Qt::LeftButton, pixelOf(right));
    // Searching backwards from position 0 finds the name only at the very start, so this asks
    // whether the text begins with it. An airfield's text goes on with a suffix.
    EXPECT_EQ(page->placeNames[1]->text().toStdString().rfind(right.name, 0), 0u)
        << "the click there picks it";
}

// A pixel of this colour within d of p.
bool ColourNear(const QImage& image, QPointF p, QColor colour, int d = 1) {
    // A square of 2d + 1 pixels a side is searched, nine pixels for the default of 1. With d at 0
    // just the pixel containing p is looked at.
    for (int dy = -d; dy <= d; ++dy) {
        for (int dx = -d; dx <= d; ++dx) {
            const QPoint at(static_cast<int>(std::floor(p.x())) + dx,
                            static_cast<int>(std::floor(p.y())) + dy);
            // Near the edge part of the square lies outside the image, and those points are
            // skipped rather than read.
            if (image.rect().contains(at) && image.pixelColor(at) == colour)
                return true;
        }
    }
    return false;
}

// Both colours are taken from the core's constants, so the tests follow when a colour is changed
// there.
const QColor kHighlight(map::kHighlightColour.red, map::kHighlightColour.green,
                        map::kHighlightColour.blue);
const QColor kRoute(map::kRouteColour.red, map::kRouteColour.green, map::kRouteColour.blue);

// Typing goes straight to the search box here, whichever control has the focus.
class MapSearchWidgetTest : public MapPageWidgetTest {
protected:
    // A marked demo target whose name has an accent, and its name folded.
    const gamedata::Target& accented() {
        for (const gamedata::Target& t : window->session().data().targets.targets) {
            // The byte C3 begins the UTF-8 form of the accented Latin letters from U+00C0 to
            // U+00FF. It is asked for separately because folding also lowers capitals, so a
            // changed name alone does not prove an accent.
            if (map::world::StrictlyInside(t.X, t.Z) && t.name.find("\xC3") != std::string::npos &&
                app::FoldForSearch(t.name) != t.name)
                return t;
        }
        // The failure is recorded without ending the test, and record 0 is returned so that the
        // caller still has a valid reference.
        ADD_FAILURE() << "no demo name with an accent";
        return target(0);
    }
    // The records whose names hold the text, as the core's rule finds them.
    std::vector<int> recordsHolding(const std::string& text) {
        // The records come out in the order of the data, which is also the order of the filtered
        // table: row v of the table is expected to show records[v].
        std::vector<int> records;
        for (const gamedata::Target& t : window->session().data().targets.targets) {
            if (app::NameMatches(t.name, text))
                records.push_back(t.record);
        }
        return records;
    }
    QString nameInRow(int viewRow) {
        // The row is counted in the table as filtered, so it equals the record only while the
        // search box is empty. The name is in the last column.
        QAbstractItemModel* tg = page->targetGrid->model();
        return tg->index(viewRow, tg->columnCount() - 1).data().toString();
    }
    void type(const QString& text) { QTest::keyClicks(page->targetSearch, text); }
    void key(Qt::Key k) { QTest::keyClick(page->targetSearch, k); }
    void pickMode(int k) {
        Click(page->pickModes[k], Qt::LeftButton, QPoint(6, page->pickModes[k]->height() / 2));
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(page->pickModes[k]->isChecked());
    }
};

TEST_F(MapSearchWidgetTest, typingShowsTheTargetsWhoseNamesHoldTheTextWithoutTheirAccents) {
    EXPECT_EQ(page->targetSearch->placeholderText(), "Find a target");
    const gamedata::Target& t = accented();
    // The name's first word, folded: "Sch\xF6nfeld ..." is typed "schonfeld".
    const std::string folded = app::FoldForSearch(t.name);
    // For a name without a space find gives npos, and substr then takes the whole name.
    const std::string word = folded.substr(0, folded.find(' '));
    ASSERT_NE(t.name.substr(0, word.size()), word) << "the typed text differs from the name";
    const std::vector<int> records = recordsHolding(word);
    ASSERT_FALSE(records.empty());
    // A short list leaves plenty of targets that do not match, one of which is needed further down
    // as the dimmed marker.
    ASSERT_LT(records.size(), 20u);

    const QImage before = page->mapPicture->picture().toImage();
    const int firstColumn = page->targetGrid->columnWidth(0);
    // The text is typed in capitals and without its accent, so a match shows that neither counts.
    type(QString::fromStdString(word).toUpper());
    QAbstractItemModel* tg = page->targetGrid->model();
    ASSERT_EQ(tg->rowCount(), static_cast<int>(records.size()));
    for (int v = 0; v < tg->rowCount(); ++v) {
        const gamedata::Target& shown = target(records[v]);
        EXPECT_EQ(nameInRow(v).toStdString(), shown.name);
        EXPECT_EQ(tg->index(v, 0).data().toString().toStdString(),
                  window->session().data().targets.cellText(records[v] + 1, 0));
    }
    EXPECT_FALSE(page->noMatch->isVisible());
    // The names, the last column, are in sight.
    const int names = tg->columnCount() - 1;
    EXPECT_GE(page->targetGrid->columnViewportPosition(names), 0);
    EXPECT_LE(
        page->targetGrid->columnViewportPosition(names) + page->targetGrid->columnWidth(names),
        page->targetGrid->viewport()->width() + 1);
    // The found marker is highlighted, a marker far from every found one dimmed.
    const QImage found = page->mapPicture->picture().toImage();
    // The highlight is looked for six pixels to the right of the target's place, give or take one.
    EXPECT_TRUE(ColourNear(found, pixelOf(t) + QPoint(6, 0), kHighlight));
    const gamedata::Target* other = nullptr;
    // The other target must be more than 40 pixels, across and down together, from all the found
    // ones, so that no highlight reaches into the pixels compared. It must also have shown a red
    // marker before.
    for (const gamedata::Target& o : window->session().data().targets.targets) {
        bool far = map::world::StrictlyInside(o.X, o.Z);
        for (int r : records)
            far = far && (pixelOf(o) - pixelOf(target(r))).manhattanLength() > 40;
        if (far && MarkerAround(before, pixelOf(o))) {
            other = &o;
            break;
        }
    }
    ASSERT_TRUE(other);
    EXPECT_FALSE(MarkerAround(found, pixelOf(*other))) << "no longer full red";
    // Being no longer red is not enough by itself; the pixel must also differ from the picture
    // before the search.
    EXPECT_NE(found.pixelColor(pixelOf(*other) + QPoint(6, 0)),
              before.pixelColor(pixelOf(*other) + QPoint(6, 0)));

    // Escape shows every row and the markers as they were.
    key(Qt::Key_Escape);
    EXPECT_TRUE(page->targetSearch->text().isEmpty());
    EXPECT_EQ(tg->rowCount(), static_cast<int>(window->session().data().targets.targets.size()));
    // The whole picture is compared, so any highlight or dimming left behind after Escape fails.
    EXPECT_EQ(page->mapPicture->picture().toImage(), before);
    EXPECT_EQ(page->targetGrid->columnWidth(0), firstColumn) << "the columns keep their widths";
}

TEST_F(MapSearchWidgetTest, noMatchEmptiesTheTableAndSaysSoWhereverItWasScrolled) {
    // The table is scrolled first because the message has to appear in sight even if the rows it
    // replaces were scrolled far down.
    page->targetGrid->scrollToBottom();
    type("xyzzy");
    EXPECT_EQ(page->targetGrid->model()->rowCount(), 0);
    ASSERT_TRUE(page->noMatch->isVisible());
    EXPECT_EQ(page->noMatch->text(),
              QString::fromUtf8("No target\u2019s name holds \u201Cxyzzy\u201D"));
    EXPECT_TRUE(page->targetGrid->viewport()->geometry().contains(page->noMatch->geometry()));
    // This local hides the fixture's target() for the rest of the test. It keeps the target's low
    // byte to show that Enter on an empty table picks nothing.
    const std::uint8_t target = image()[289];
    key(Qt::Key_Return);
    EXPECT_EQ(image()[289], target) << "nothing to pick";
    key(Qt::Key_Backspace);
    EXPECT_EQ(page->noMatch->text(),
              QString::fromUtf8("No target\u2019s name holds \u201Cxyzz\u201D"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(page->noMatch->isVisible());
    EXPECT_GT(page->targetGrid->model()->rowCount(), 0);
}

// The picks alternate: Enter sets the target, the click on a row sets the home base, and Enter
// again sets the target, each one flipping the mode for the next.
TEST_F(MapSearchWidgetTest, enterAndARowClickPickInTheCurrentMode) {
    const std::vector<int> records = recordsHolding("works");
    ASSERT_GE(records.size(), 3u);
    type("works");
    pickMode(0);
    key(Qt::Key_Return);  // no current row among the found: the first
    EXPECT_EQ(image()[289], records[0]);
    EXPECT_EQ(page->placeNames[0]->text().toStdString(), target(records[0]).name);
    EXPECT_TRUE(page->pickModes[1]->isChecked()) << "the mode flips as after a map click";

    // A click on a row's name picks the row, here as the home base.
    const QModelIndex third =
        page->targetGrid->model()->index(2, page->targetGrid->model()->columnCount() - 1);
    Click(page->targetGrid->viewport(), Qt::LeftButton,
          page->targetGrid->visualRect(third).center());
    // The single byte compared here holds the entire record as long as it is below 256.
    EXPECT_EQ(image()[301], records[2]);
    EXPECT_EQ(page->targetGrid->currentIndex().row(), 2);
    EXPECT_TRUE(page->pickModes[0]->isChecked());
    // Enter now takes the current row.
    key(Qt::Key_Return);
    // The row click made the third row current, so Enter takes that one and not the first as
    // before.
    EXPECT_EQ(image()[289], records[2]);
    // The summary whole (its shown lines may be cut to the column).
    EXPECT_TRUE(window->aircraftPage->summary->accessibleDescription().contains(
        QString::fromStdString("My current target: " + target(records[2]).name + "\n")));
}

TEST_F(MapSearchWidgetTest, aListBelowTheSearchNamesTheFoundAndPicksByKeyOrClick) {
    const std::vector<int> records = recordsHolding("works");
    ASSERT_GE(records.size(), 3u);
    // Keyboard focus is given only within an active window, so the test waits for activation
    // before it sets any.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    page->targetSearch->setFocus();
    pickMode(0);
    // The click on the radio button may take the focus away, so it is put back before typing.
    page->targetSearch->setFocus();
    type("works");
    QAbstractItemView* list = page->searchList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->accessibleName(), "Targets found");
    // Whole rows, eight at most: no slice of the next one below them.
    const int shown = std::min(8, static_cast<int>(records.size()));
    // The height is worked out from the row height and the frame: five finds give five rows,
    // twelve give eight, plus the frame above and below.
    EXPECT_EQ(list->height(), shown * list->sizeHintForRow(0) + 2 * list->frameWidth());
    ASSERT_EQ(list->model()->rowCount(), static_cast<int>(records.size()));
    for (int k = 0; k < 3; ++k) {
        const gamedata::Target& t = target(records[k]);
        const QString line = list->model()->index(k, 0).data().toString();
        // A line begins with the name, mentions an airfield only when the target is one, and ends
        // with the record, which tells targets of the same name apart.
        EXPECT_TRUE(line.startsWith(QString::fromStdString(std::string(t.name))))
            << line.toStdString();
        EXPECT_EQ(line.contains("airfield"), t.airfield) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QString("record %1").arg(t.record))) << line.toStdString();
    }
    const std::uint8_t home = image()[301];

    // The arrows walk the list, Enter picks the row once, as Enter on the table.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(page->pointedName->text().toStdString(), target(records[1]).name);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(image()[289], records[1]);
    // The mode flips after a pick, so an Enter handled by both the list and the search box would
    // have set the home base too.
    EXPECT_EQ(image()[301], home) << "one pick, not a second as the home base";
    EXPECT_EQ(page->targetSearch->text(), "works") << "the text stays as typed";

    // Escape closes the list and keeps the text; the next keystroke opens it.
    key(Qt::Key_Backspace);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(page->targetSearch->text(), "work");
    type("s");
    ASSERT_TRUE(list->isVisible());

    // A click on a row picks it, here as the home base.
    Click(list->viewport(), Qt::LeftButton, list->visualRect(list->model()->index(2, 0)).center());
    // The Enter above left the page in home base mode, and closing and reopening the list did not
    // change that.
    EXPECT_EQ(image()[301], records[2]);
}

TEST_F(MapSearchWidgetTest, theTableShowsRecordNumbersAndNamesWhole) {
    const QFontMetrics metrics(page->targetGrid->font());
    // 65535 is the largest number the two record bytes of the mission can hold, so it is the
    // widest number to allow for.
    EXPECT_GT(page->targetGrid->columnWidth(0), metrics.horizontalAdvance("65535"));
    const int names = page->targetGrid->model()->columnCount() - 1;
    int longest = 0;
    for (const gamedata::Target& t : window->session().data().targets.targets)
        longest = std::max(longest,
                           metrics.horizontalAdvance(QString::fromStdString(std::string(t.name))));
    const int room = page->targetGrid->viewport()->width() - page->targetGrid->columnWidth(0);
    // The name column must fit the longest name, or failing that fill the width left beside the
    // first column.
    EXPECT_GE(page->targetGrid->columnWidth(names), std::min(room, longest));
}

// The current target is kept apart from the rows on show. A target filtered out can be current
// with no row selected, and gets its row back when the filter goes.
TEST_F(MapSearchWidgetTest, hoverOverAHiddenTargetMakesItCurrentWithNoRowShown) {
    type("works");
    const std::vector<int> records = recordsHolding("works");
    const gamedata::Target& hidden = target(40);
    ASSERT_FALSE(std::count(records.begin(), records.end(), 40));
    Move(page->mapPicture, pixelOf(hidden));
    EXPECT_EQ(page->pointedName->text().toStdString(), hidden.name);
    EXPECT_TRUE(page->targetGrid->selectionModel()->selectedRows().empty());
    Move(page->mapPicture, pixelOf(target(records[1])));
    // With the filter on, the second find is row 1; once Escape shows all the rows, the same
    // target is at the row of its record.
    EXPECT_EQ(page->targetGrid->currentIndex().row(), 1);
    key(Qt::Key_Escape);
    EXPECT_EQ(page->targetGrid->currentIndex().row(), records[1])
        << "the same target, every row shown";
}

// The bearing from one target to another, worked out here from their places.
std::string ExpectedBearing(const gamedata::Target& from, const gamedata::Target& to) {
    // Z grows downwards on the map, so from.Z - to.Z is the way north. With the eastward part
    // given first, atan2 counts clockwise from north: due east gives 90, due west -90. The values
    // are turned into double before subtracting, which keeps large coordinates from overflowing.
    const double degrees =
        std::atan2(static_cast<double>(to.X) - from.X, static_cast<double>(from.Z) - to.Z) * 180 /
        3.14159265358979323846;
    char text[32];
    // The remainder keeps the sign in C++, so 360 is added and the remainder taken again: -90
    // becomes 270, and a rounded 0 stays 0 and prints as 000. The two bytes at the end are the
    // degree sign in UTF-8.
    std::snprintf(text, sizeof text, "Bearing %03ld\xC2\xB0",
                  (std::lround(degrees) % 360 + 360) % 360);
    return text;
}

TEST_F(MapSearchWidgetTest, theRouteRunsFromTheHomeBaseToTheTargetAndFollowsEveryPick) {
    // The two records must lie at different places, because the direction between them is divided
    // by its length.
    auto expectRoute = [&](int home, int goal) {
        SCOPED_TRACE(testing::Message() << "home " << home << ", target " << goal);
        const gamedata::Target& from = target(home);
        const gamedata::Target& to = target(goal);
        EXPECT_EQ(page->routeBearing->text().toStdString(), ExpectedBearing(from, to));
        // grab draws the widget together with what lies over the picture, while picture() further
        // down returns the picture alone. The route has to be in the first and not in the second.
        const QImage shown = page->mapPicture->grab().toImage();
        // Half a pixel is added to aim at the middle of the pixel that holds the place.
        const QPointF a(std::floor(map::world::PixelX(from.X, 960)) + 0.5,
                        std::floor(map::world::PixelY(from.Z, 480)) + 0.5);
        const QPointF b(std::floor(map::world::PixelX(to.X, 960)) + 0.5,
                        std::floor(map::world::PixelY(to.Z, 480)) + 0.5);
        const QPointF along = (b - a) / QLineF(a, b).length();
        // The route is looked for three pixels in from each end, and again halfway.
        EXPECT_TRUE(ColourNear(shown, a + 3 * along, kRoute)) << "at the home base";
        EXPECT_TRUE(ColourNear(shown, b - 3 * along, kRoute)) << "at the target";
        EXPECT_TRUE(ColourNear(shown, (a + b) / 2, kRoute)) << "between";
        EXPECT_FALSE(ColourNear(page->mapPicture->picture().toImage(), (a + b) / 2, kRoute, 0))
            << "the route is over the picture, not in it";
        EXPECT_EQ(page->routeHome->text().toStdString(), from.name);
        EXPECT_EQ(page->routeTarget->text().toStdString(), to.name);
        for (QLabel* end : {page->routeHome, page->routeTarget}) {
            EXPECT_TRUE(end->isVisible());
            EXPECT_TRUE(page->mapPicture->rect().contains(end->geometry()));
        }
        // Each name must be near its own end, with 140 pixels across and down together to leave
        // room for long names pushed in from an edge.
        EXPECT_LT((page->routeHome->geometry().center() - a.toPoint()).manhattanLength(), 140);
        EXPECT_LT((page->routeTarget->geometry().center() - b.toPoint()).manhattanLength(), 140);
    };
    // The demo's start-up picks.
    expectRoute(image()[301], image()[289]);

    // A map click picks the home base, a search the target.
    Move(page->mapPicture, pixelOf(target(40)));
    Click(page->mapPicture, Qt::LeftButton, pixelOf(target(40)));
    const std::vector<int> works = recordsHolding("works");
    type("works");
    key(Qt::Key_Return);
    expectRoute(40, works[0]);

    // A pick made while the page is hidden shows when it comes back.
    Click(page->aircraftPageButton, Qt::LeftButton, Centre(page->aircraftPageButton));
    app::Session& session = window->session();
    // The core's row counts the header, so record 13 is row 14. The pick goes through the session
    // alone, and no widget hears of it until the page is shown again.
    session.mapPage().setCurrentRow(13 + 1);  // record 13
    session.mapPage().selectPickMode(app::kHomeBaseMode);
    ASSERT_TRUE(session.pickOnMap());
    Click(window->aircraftPage->mapPageButton, Qt::LeftButton,
          Centre(window->aircraftPage->mapPageButton));
    expectRoute(13, works[0]);
}

TEST_F(MapSearchWidgetTest, theRouteNamesStayInsideTheMapAtItsEdges) {
    const gamedata::Target& right =
        mostTarget([](const auto& a, const auto& b) { return a.X > b.X; });
    const gamedata::Target& left =
        mostTarget([](const auto& a, const auto& b) { return a.X < b.X; });
    const gamedata::Target& top =
        mostTarget([](const auto& a, const auto& b) { return a.Z < b.Z; });
    // The two routes between them put a name at the left, right and top edges of the map.
    for (auto [from, to] : {std::pair{&left, &right}, std::pair{&right, &top}}) {
        app::Session& session = window->session();
        session.mapPage().selectPickMode(app::kHomeBaseMode);
        session.mapPage().setCurrentRow(from->record + 1);
        ASSERT_TRUE(session.pickOnMap());
        // The mode is not set a second time: the first pick has flipped it to the target.
        session.mapPage().setCurrentRow(to->record + 1);
        ASSERT_TRUE(session.pickOnMap());
        // The picks were made behind the page's back, so it is told to show them before its labels
        // are read.
        page->showPicks();
        for (QLabel* end : {page->routeHome, page->routeTarget}) {
            EXPECT_TRUE(page->mapPicture->rect().contains(end->geometry()))
                << end->text().toStdString() << " at " << end->x() << ", " << end->y();
        }
        EXPECT_EQ(page->routeBearing->text().toStdString(), ExpectedBearing(*from, *to));
    }
}

TEST_F(MapSearchWidgetTest, theControlsBelowTheMapFitThePageWithoutOverlapping) {
    // Long names on both places, as the search may pick.
    const gamedata::Target* longest = &target(0);
    for (const gamedata::Target& t : window->session().data().targets.targets) {
        if (t.name.size() > longest->name.size())
            longest = &t;
    }
    pickMode(0);
    page->targetGrid->selectRow(longest->record);
    Click(page->mapPicture, Qt::LeftButton, QPoint(480, 20));
    QList<QWidget*> controls;
    // Only the direct children are taken. Parts inside a control lie within it and would count as
    // overlapping.
    for (QObject* child : page->children()) {
        // The focus frame lies around its control by design.
        if (auto* w = qobject_cast<QWidget*>(child);
            w && w->isVisible() && !qobject_cast<app::FocusFrame*>(w))
            controls.push_back(w);
    }
    ASSERT_TRUE(controls.contains(page->targetSearch));
    ASSERT_TRUE(controls.contains(page->routeBearing));
    for (QWidget* a : controls) {
        EXPECT_TRUE(page->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (QWidget* b : controls) {
            // Comparing the addresses takes each pair once and leaves out a control paired with
            // itself.
            if (a < b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " and " << b->objectName().toStdString();
            }
        }
    }
    // Three rows of 18 pixels less a tolerance of 2 make 52 pixels.
    EXPECT_GE(page->targetGrid->viewport()->height(), 3 * 18 - 2) << "about three rows in sight";
    EXPECT_LT(page->targetSearch->geometry().bottom(), page->targetGrid->y());
}

// The map page by keyboard alone: keys go to whichever control has the focus.
class MapKeyboardTest : public MapPageWidgetTest {
protected:
    void SetUp() override {
        MapPageWidgetTest::SetUp();
        // Without an active window there is no focus widget, and the key helpers below would have
        // nothing to send to.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(focused());
        QTest::keyClick(focused(), k, modifiers);
    }
    void keys(Qt::Key k, int times) {
        for (int i = 0; i < times; ++i)
            key(k);
    }
    // Tab (or Shift+Tab) until the focus is on this control.
    void tabTo(QWidget* control, bool back = false) {
        // Twelve steps are the limit, so a control that Tab cannot reach ends in the failure below
        // and not in an endless loop.
        for (int i = 0; i < 12 && focused() != control; ++i)
            key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(focused(), control) << (focused() ? focused()->objectName().toStdString() : "");
    }
    // The focus on Tg's first row, through the search box and Tab.
    void intoTheTable() {
        page->targetSearch->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Tab);
        ASSERT_EQ(focused(), page->targetGrid);
        // Entering the table does not by itself decide the row, so Home fixes the starting point
        // for the tests that count keys from here.
        key(Qt::Key_Home);
        ASSERT_EQ(page->targetGrid->currentIndex().row(), 0);
    }
    // The row is the record only because these tests leave the search box empty.
    int currentRecord() { return page->targetGrid->currentIndex().row(); }
    std::string description(QWidget* w) {
        // The text is asked of the accessibility interface, as a screen reader would, and may
        // differ from the widget's own property when that is empty. A widget without an interface
        // gives a text that no expected name will match.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Description).toStdString() : std::string("no interface");
    }
};

TEST_F(MapKeyboardTest, aTargetAndAHomeBaseArePickedByKeyboardAlone) {
    const int last = static_cast<int>(window->session().data().targets.targets.size()) - 1;
    // The record must exceed 255 so that the high byte is tried as well: of 300 targets the last
    // is 299, stored as 43 and 1.
    ASSERT_GT(last, 255) << "a record past one byte";
    ASSERT_TRUE(page->pickModes[1]->isChecked()) << "the start's mode is the home base";

    // To the target mode by keyboard: back from the search box to the
    // checked radio button, and an arrow to the other.
    page->targetSearch->setFocus(Qt::OtherFocusReason);
    // Tab enters a group of radio buttons at the checked one, so going back from the search box
    // arrives at the home base button.
    tabTo(page->pickModes[1], true);
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), page->pickModes[0]);
    ASSERT_TRUE(page->pickModes[0]->isChecked());
    // The session's mode is checked besides the button, since it is the session that decides where
    // the pick goes.
    EXPECT_EQ(window->session().mapPage().pickMode(), app::kMissionTargetMode);

    // Tg, its last row, Enter.
    tabTo(page->targetGrid);
    key(Qt::Key_End);
    ASSERT_EQ(currentRecord(), last);
    key(Qt::Key_Return);
    EXPECT_EQ(image()[289], last & 0xFF);
    EXPECT_EQ(image()[290], last >> 8);
    EXPECT_EQ(page->placeNames[0]->text().toStdString(), target(last).name);
    EXPECT_TRUE(page->pickModes[1]->isChecked()) << "the mode flips as after a map click";

    // The mode by keyboard once more, there and back, then an airfield's row.
    // Back from Tg the first stop of the pair is the button the pick checked.
    tabTo(page->targetSearch, true);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), page->pickModes[1]);
    key(Qt::Key_Up);
    ASSERT_TRUE(page->pickModes[0]->isChecked());
    key(Qt::Key_Down);
    ASSERT_TRUE(page->pickModes[1]->isChecked());
    EXPECT_EQ(window->session().mapPage().pickMode(), app::kHomeBaseMode);
    tabTo(page->targetGrid);
    key(Qt::Key_Home);
    keys(Qt::Key_Down, 40);
    ASSERT_EQ(currentRecord(), 40);
    ASSERT_TRUE(target(40).airfield);
    // The keypad's Enter is a different key to Qt than Return, and both have to pick.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(image()[301], 40);
    EXPECT_EQ(image()[302], 0);
    EXPECT_EQ(page->placeNames[1]->text().toStdString(), target(40).name + " (Airfield)");
    // The home base is written to its own bytes, so the earlier target must have survived the
    // second pick.
    EXPECT_EQ(image()[289], last & 0xFF) << "the target stays";
    // The summary whole (its shown lines may be cut to the column).
    EXPECT_TRUE(window->aircraftPage->summary->accessibleDescription().contains(
        QString::fromStdString("My current target: " + target(last).name + "\n")));
    EXPECT_EQ(page->placeNames[1]->accessibleDescription(), page->placeNames[1]->text());
}

TEST_F(MapKeyboardTest, label6AndTheHighlightedMarkerFollowTheKeyboardsRow) {
    const QImage before = page->mapPicture->picture().toImage();
    intoTheTable();
    // Each key of the table moves the row, and the map names its target.
    const int pageRows = page->targetGrid->viewport()->height() / 18;
    const int last = page->targetGrid->model()->rowCount() - 1;
    struct Step {
        Qt::Key key;
        int row;
    };
    // A row of -1 marks the page keys, for which the distance moved is checked instead of the row.
    // Page Up starts from the last row and Page Down from the first, so both have room to move.
    for (const Step& step : {Step{Qt::Key_Down, 1}, Step{Qt::Key_Down, 2}, Step{Qt::Key_Up, 1},
                             Step{Qt::Key_End, last}, Step{Qt::Key_PageUp, -1},
                             Step{Qt::Key_Home, 0}, Step{Qt::Key_PageDown, -1}}) {
        const int from = currentRecord();
        key(step.key);
        const int row = currentRecord();
        SCOPED_TRACE(testing::Message() << "key " << step.key << " to row " << row);
        if (step.row >= 0)
            EXPECT_EQ(row, step.row);
        else
            EXPECT_NEAR(std::abs(row - from), pageRows, 1) << "a page of rows";
        EXPECT_EQ(page->pointedName->text().toStdString(), target(row).name);
        EXPECT_EQ(page->mapPicture->accessibleDescription().toStdString(), target(row).name);
        EXPECT_EQ(description(page->mapPicture), target(row).name);
        EXPECT_FALSE(page->floatingName->isVisible()) << "no name floats without the pointer";
    }

    // A marked target's row: its marker alone is drawn highlighted.
    int record = 0;
    // The first rows may hold targets without a marker, so the first one strictly inside the world
    // is looked for. The data must contain one for the loop to end.
    while (!map::world::StrictlyInside(target(record).X, target(record).Z))
        ++record;
    key(Qt::Key_Home);
    // The keys go one row too far and then back up, so the last key is a real move onto the record
    // even when it is record 0, and the neighbour's highlight must have been taken away again.
    keys(Qt::Key_Down, record + 1);
    ASSERT_EQ(currentRecord(), record + 1);
    keys(Qt::Key_Up, 1);
    ASSERT_EQ(currentRecord(), record);
    const QImage keyed = page->mapPicture->picture().toImage();
    EXPECT_TRUE(ColourNear(keyed, pixelOf(target(record)) + QPoint(6, 0), kHighlight));
    const int reach = 6 + 3;
    int changed = 0;
    for (int y = 0; y < keyed.height(); ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            if (keyed.pixelColor(x, y) != before.pixelColor(x, y)) {
                ++changed;
                // The changed pixels must be near the one marker. The limit of 18 is the sum of
                // both offsets at the corner of a square reaching 9 pixels each way.
                ASSERT_LE((QPoint(x, y) - pixelOf(target(record))).manhattanLength(), 2 * reach)
                    << "only the named target's marker changes: " << x << ", " << y;
            }
        }
    }
    // Some pixels must have changed, or the loop above would pass on a picture with no highlight.
    EXPECT_GT(changed, 10);

    // The pointer over the sea leaves the keyboard's name; over another
    // target it takes over, and every marker is as before.
    Move(page->mapPicture, QPoint(480, 20));
    EXPECT_EQ(page->pointedName->text().toStdString(), target(record).name);
    // The other target must differ from the keyboard's, or taking over the name could not be seen.
    const gamedata::Target& other = target(record == 12 ? 40 : 12);
    Move(page->mapPicture, pixelOf(other));
    EXPECT_EQ(page->pointedName->text().toStdString(), other.name);
    EXPECT_EQ(description(page->mapPicture), other.name);
    EXPECT_EQ(page->mapPicture->picture().toImage(), before);
    EXPECT_EQ(page->targetGrid->currentIndex().row(), other.record);
}

TEST_F(MapKeyboardTest, tabGoesTopToBottomLeftToRightAndLeavesTheTables) {
    // The chain as set: the buttons at the top, the modes, the search, the tables.
    const QList<QWidget*> order = {
        page->newMapButton, page->aircraftPageButton, page->flyButton,
        page->endButton,    page->pickModes[0],       page->pickModes[1],
        page->targetSearch, page->targetGrid,         page->airfieldGrid};
    QWidget* w = order.front();
    for (qsizetype k = 1; k < order.size(); ++k) {
        // The chain is followed until the expected control comes up, stopping before it wraps
        // round to the first. Widgets not in the list have index -1 and are passed over, while a
        // listed one that comes before its turn fails.
        while (w != order[k] && w->nextInFocusChain() != order.front()) {
            w = w->nextInFocusChain();
            ASSERT_FALSE(order.indexOf(w) > k) << w->objectName().toStdString() << " too early";
        }
        ASSERT_EQ(w, order[k]) << order[k]->objectName().toStdString();
    }
    EXPECT_EQ(page->mapPicture->focusPolicy(), Qt::NoFocus) << "the keyboard's map is Tg";
    EXPECT_NE(page->targetGrid->focusPolicy() & Qt::TabFocus, 0);

    // Tab itself, forward and back; Tab leaves a table rather than walking its cells.
    page->pickModes[1]->setFocus(Qt::OtherFocusReason);
    const QList<QWidget*> forward = {page->targetSearch, page->targetGrid, page->airfieldGrid};
    for (QWidget* next : forward) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), next) << next->objectName().toStdString();
    }
    const QList<QWidget*> backward = {page->targetGrid, page->targetSearch, page->pickModes[1]};
    for (QWidget* back : backward) {
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), back) << back->objectName().toStdString();
    }
}

TEST_F(MapKeyboardTest, everyControlHasANameAndTheTablesSayWhatTheyList) {
    // The search goes through all levels below the page, so named controls nested inside others
    // are checked too.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;  // the parts Qt makes inside its own controls
        EXPECT_FALSE(w->accessibleName().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(page->targetGrid->accessibleName(), "Targets");
    EXPECT_EQ(page->airfieldGrid->accessibleName(), "Airfields");
    EXPECT_FALSE(page->targetGrid->accessibleDescription().isEmpty());
    EXPECT_FALSE(page->routeBearing->accessibleName().isEmpty());
    EXPECT_EQ(description(page->routeBearing), page->routeBearing->text().toStdString());
    EXPECT_FALSE(page->pointedName->accessibleName().isEmpty());

    // The map's description is the name under the pointer.
    Move(page->mapPicture, pixelOf(target(40)));
    EXPECT_EQ(description(page->mapPicture), target(40).name);
    EXPECT_EQ(description(page->pointedName), target(40).name);
    Move(page->mapPicture, QPoint(480, 20));
    // The name came from the pointer, so moving off the target clears it. A name set from the
    // keyboard's row would stay.
    EXPECT_EQ(page->mapPicture->accessibleDescription(), "");
    // With no description set, the accessibility interface answers with the tooltip, so the map
    // still has something to say.
    EXPECT_EQ(description(page->mapPicture), page->mapPicture->toolTip().toStdString())
        << "naming nothing, the map tells what it is for";
}

}  // namespace
}  // namespace sortie::fixture
