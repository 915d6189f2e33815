/*
 * Drives the aircraft page of the main window with simulated pointer, button and key events and
 * checks what it then shows and stores. A test usually hovers a zone of the picture, releases a
 * button on the cell that appears there, and reads back the captions, the summary, the bytes of
 * the session's mission image or a written file. The base fixture opens the window over a game
 * folder of its own. The derived fixtures change the language, the game's names or the program to
 * be launched; whatever the window reads while it is made must be in place before start().
 * Pictures arrive through the event loop, so the picture tests wait for them with a time limit.
 * The interface language and PATH belong to the whole process and are put back by the code that
 * changes them.
 */
#include <algorithm>
#include <chrono>
#include <cmath>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/logic/game_launch.h"
#include "app/widgets/core_text.h"
#include "app/widgets/form_units.h"
#include "app/widgets/picture_cache.h"
#include "app/widgets/status_line.h"
#include "app/widgets/translation.h"
#include "gamedata/results_report.h"
#include "gamedata/string_table.h"
#include "mission/crc32.h"
#include "mission/mission_file.h"
#include "mission/mission_selections.h"
#include "tests/app/widgets/widget_fixture.h"
#include "tests/support/file_times.h"
#include "tests/support/links.h"
#include "tools/game_file_builders.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// Two pictures of one size whose pixels differ by little (scaling paths differ
// in their last bit).
bool Alike(const QImage& a, const QImage& b) {
    // A picture that has not arrived yet is null and counts as unlike. A null b needs no test of
    // its own: its size is empty and so differs from that of a.
    if (a.isNull() || a.size() != b.size())
        return false;
    long long difference = 0;
    // Every seventh pixel of every seventh row is enough to tell two pictures apart, at about a
    // fiftieth of the pixelColor calls.
    for (int y = 0; y < a.height(); y += 7) {
        for (int x = 0; x < a.width(); x += 7) {
            QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            difference += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                          std::abs(p.blue() - q.blue());
        }
    }
    // The sum may reach about 2 per sampled pixel, over red, green and blue together. For 700 by
    // 350 pixels the limit is 2 * 101 * 51 = 10302 for 100 * 50 = 5000 samples. The added 1 keeps
    // the limit above zero for pictures narrower than seven pixels.
    return difference < 2LL * (a.width() / 7 + 1) * (a.height() / 7 + 1);
}

// Opens the window on its aircraft page before each test and gives the tests their pointer
// positions. Positions are in form units and go through app::Px, so that they hit the same zones
// at whatever scale the pages have.
class AircraftPageWidgetTest : public WidgetTest {
protected:
    // The base fixture prepares the folder before start() makes the window, and page can be taken
    // only once the window exists. A derived fixture that must change files or the language has to
    // do so before start() runs.
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(start()) << failure.toStdString();
        page = window->aircraftPage;
    }

    // A point of Image2 given in form units relative to its corner.
    QPoint at(double x, double y) { return QPoint(app::Px(x), app::Px(y)); }
    QPoint overCell(int n) { return at(2316.0 * (n % 4) + 1158, 1338.0 * (n / 4) + 1300); }
    // Option rows are 973 units high and stand right of the grid, which ends at 4 * 2316 = 9264.
    // Row 3 gives the point (10000, 3319).
    QPoint overRow(int m) { return at(10000, 973.0 * m + 400); }
    // Gives the session's own image, not a copy, so each call sees the latest choices. A test that
    // compares before and after must copy it first. Its bytes count from 1, as in the mission
    // file: image()[357] is byte 357.
    const mission::MissionImage& image() { return window->session().mission().image; }
    // Counts the shown cells of both kinds, so that a result of 1 also proves that no option cell
    // is left beside an aircraft cell, and 0 that nothing is hovered.
    int visibleCells() {
        int n = 0;
        for (auto* c : page->aircraftCells)
            n += c->isVisible();
        for (auto* c : page->optionCells)
            n += c->isVisible();
        return n;
    }

    // Belongs to the window and dies with it. A test that resets window must take the pointer
    // again from the new one.
    app::AircraftPageWidget* page = nullptr;
};

// One walk of the pointer, in which each step starts from the hover the step before it left; the
// order of the moves is part of the test.
TEST_F(AircraftPageWidgetTest, hoveringAZoneShowsItsCellWhichStaysWhileThePointerRestsOnIt) {
    Move(page->picture, at(2316 + 1158, 1338 + 600));  // cell 5, clear of its label
    EXPECT_TRUE(page->aircraftCells[5]->isVisible());
    EXPECT_EQ(page->aircraftCells[5]->text(), "B-25J Mitchell");
    EXPECT_EQ(page->flightHeading->text(), "My Aircraft");
    EXPECT_EQ(visibleCells(), 1);

    // The cell now covers the picture there, reaching into zone 6: a move
    // over that part goes to the cell, which stays.
    Move(page->picture, at(4700, 2000));
    // Zone 6 starts at x = 2 * 2316 = 4632, so 4700 is already inside it. A page that went by the
    // zone alone would switch to cell 6 here.
    EXPECT_TRUE(page->aircraftCells[5]->isVisible());
    EXPECT_FALSE(page->aircraftCells[6]->isVisible());

    // A pixel right of the picture (the right-edge strip is less than a
    // pixel wide): the pointer has left the picture, and its hover with it.
    Move(page->picture, at(11575, 5000));
    // Pending events run first, so that a hover cleared by way of the event queue is gone before
    // the cells are counted.
    QApplication::processEvents();
    EXPECT_EQ(visibleCells(), 0);
    Move(page->picture, at(2316 + 1158, 1338 + 600));
    EXPECT_TRUE(page->aircraftCells[5]->isVisible());
    Move(page->picture, at(11390, 5000));  // margin: every cell hidden
    EXPECT_EQ(visibleCells(), 0);
    // The margin hides the cells but leaves the flight heading; it is an option row that hides the
    // heading, as the last check here shows.
    EXPECT_TRUE(page->flightHeading->isVisible());

    Move(page->picture, overCell(9));  // the own aircraft: its flight line is dropped
    EXPECT_EQ(page->aircraftCells[9]->text(), "Spitfire Mk I");

    // An option row takes the hover from the aircraft cells, and its caption has two lines: the
    // group, then the present choice.
    Move(page->picture, overRow(3));
    EXPECT_TRUE(page->optionCells[3]->isVisible());
    EXPECT_EQ(page->optionCells[3]->text(), "Weather\nRandom");
    EXPECT_FALSE(page->flightHeading->isVisible());
}

// Leaving the picture clears the hover: no cell, no frame. A move onto a
// cell, which lies over the picture, is no leaving.
TEST_F(AircraftPageWidgetTest, leavingThePictureClearsTheHover) {
    Move(page->picture, overCell(5));
    QApplication::processEvents();
    ASSERT_TRUE(page->aircraftCells[5]->isVisible());
    // Going from the picture to a cell takes the pointer out of the picture widget itself. The
    // events are run before the check so that a leave seen by the picture would have had its
    // effect.
    Move(page->aircraftCells[5], Centre(page->aircraftCells[5]));
    QApplication::processEvents();
    EXPECT_TRUE(page->aircraftCells[5]->isVisible()) << "over its own cell, still hovered";
    // The summary lies outside the picture, so this is a real leaving: the cell and the painted
    // frame must both go.
    Move(page->summary, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_FALSE(page->aircraftCells[5]->isVisible());
    EXPECT_TRUE(page->picture->cellFrames().empty());
    // Back over the picture, the hover shows again.
    Move(page->picture, overCell(5));
    QApplication::processEvents();
    EXPECT_TRUE(page->aircraftCells[5]->isVisible());
}

// The frame of a hovered cell is the zone the pictures paint that cell on,
// not the caption's own box, which stands lower and to the right.
TEST_F(AircraftPageWidgetTest, theHoverFrameLiesOnTheZoneThePictureFrames) {
    // The zones are computed from the session's own metrics, so the expected frame follows the
    // picture's layout instead of repeating pixel numbers.
    const app::ZoneMetrics& m = window->session().aircraftPage().metrics();
    // A pointer position, the zone it must hover and the colour of that zone's frame.
    struct Case {
        QPoint at;
        app::Zone zone;
        QColor colour;
    };
    for (const Case& c :
         {Case{overCell(5), {app::ZoneKind::AircraftCell, 5}, Qt::red},
          Case{at(2316 * 2 + 1158, 1338 * 7 + 600), {app::ZoneKind::AircraftCell, 30}, Qt::red},
          Case{overRow(3), {app::ZoneKind::OptionRow, 3}, Qt::blue}}) {
        Move(page->picture, c.at);
        const QRect zone = app::PxRect(app::ZoneRect(m, c.zone));
        // A fatal check, because the next line reads element 0, which does not exist when nothing
        // is framed.
        ASSERT_EQ(page->picture->cellFrames().size(), 1u) << c.zone;
        EXPECT_EQ(page->picture->cellFrames()[0].place, zone) << c.zone;
        // The list of frames says what should be painted; the grabbed image shows that it was. The
        // pixels are taken at the middle of the top and left edges, on the outermost line of the
        // zone.
        const QImage shown = page->picture->grab().toImage();
        EXPECT_EQ(shown.pixelColor(zone.center().x(), zone.top()), c.colour) << c.zone;
        EXPECT_EQ(shown.pixelColor(zone.left(), zone.center().y()), c.colour) << c.zone;
    }
    for (auto* cell : page->aircraftCells)
        EXPECT_EQ(cell->frameStyle(), QFrame::NoFrame) << "no second frame beside the zone's";
    Move(page->picture, at(11390, 5000));  // margin
    EXPECT_TRUE(page->picture->cellFrames().empty());
    Move(page->picture, overCell(7));
    // The grid stays for as long as the middle button is down, so press and release are sent apart
    // and the frames are counted in between: 4 columns by 8 lines are 32.
    Press(page->aircraftCells[7], Qt::MiddleButton, Centre(page->aircraftCells[7]));
    EXPECT_EQ(page->picture->cellFrames().size(), 32u) << "the whole grid, each on its zone";
    Release(page->aircraftCells[7], Qt::MiddleButton, Centre(page->aircraftCells[7]));
}

// Pixels of the panel, inside a cell's place, in the cell's own text colour.
int CaptionPixels(app::AircraftPageWidget* page, QLabel* cell) {
    // grab() has the panel paint itself into an image, so the count covers what the picture
    // paints, whatever the cell widget on top does by itself.
    const QImage shown = page->picture->grab().toImage();
    // The cell's geometry is in the page's coordinates and the grabbed image starts at the
    // picture's corner, so the picture's position is taken off.
    const QRect place = cell->geometry().translated(-page->picture->pos());
    // A fifth is cut from each side to keep frame lines out of the count, since they may have the
    // caption's colour. A place of 100 by 50 pixels leaves 60 by 30, starting at (20, 10).
    const QRect inner = place.adjusted(place.width() / 5, place.height() / 5, -place.width() / 5,
                                       -place.height() / 5);
    const QColor ink = cell->palette().color(QPalette::WindowText);
    int n = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The comparison binds weaker than the sums, so each pixel adds 1 or 0. A total
            // distance below 60 over the three channels also takes in pixels where smoothing has
            // softened the ink a little.
            n += std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                     std::abs(c.blue() - ink.blue()) <
                 60;
        }
    }
    return n;
}

// The picture paints the shown cells' captions in its own paint; a caption
// changed under a resting pointer is painted anew.
TEST_F(AircraftPageWidgetTest, thePicturePaintsTheShownCellsCaptions) {
    QLabel* cell = page->aircraftCells[5];
    Move(page->picture, at(11390, 5000));  // margin: nothing shown
    // The picture may have pixels of the caption's colour itself, so the count without a caption
    // is the base for the later comparisons.
    const int before = CaptionPixels(page, cell);
    Move(page->picture, overCell(5));
    ASSERT_TRUE(cell->isVisible());
    EXPECT_GT(CaptionPixels(page, cell), before + 20) << "the name in red over the picture";
    Move(page->picture, at(11390, 5000));
    // Exactly the first count again: nothing of the caption is left in the panel's paint.
    EXPECT_EQ(CaptionPixels(page, cell), before);

    QLabel* weather = page->optionCells[3];
    Move(page->picture, overRow(3));
    ASSERT_EQ(weather->text(), "Weather\nRandom");
    // Kept from before the click, to be compared with the paint under the new caption.
    const QImage random = page->picture->grab().toImage();
    EXPECT_GT(CaptionPixels(page, weather), 20);
    // No move follows the click. The new caption has to reach the picture's paint while the
    // pointer rests.
    Click(weather, Qt::LeftButton, Centre(weather));
    ASSERT_EQ(weather->text(), "Weather\nClear");
    QApplication::processEvents();
    const QRect place = weather->geometry().translated(-page->picture->pos());
    // Only the caption's place is compared, so that a change elsewhere in the picture cannot make
    // the check pass.
    EXPECT_NE(page->picture->grab().toImage().copy(place), random.copy(place));
}

// What is on the screen over the picture after each hover is what a whole
// paint of the panel shows: a cell shown, hidden or given a new caption
// without a new picture repaints its place.
TEST_F(AircraftPageWidgetTest, theScreenOverThePictureIsAWholePaintOfItAfterEveryHover) {
    // The two images are compared pixel for pixel below, which is meant for pages at their full
    // size.
    if (window->pageScale() != 1.0)
        GTEST_SKIP() << "the pages are scaled: the screen is too small";
    // Compares the pixels now on the screen with a fresh paint of the whole panel. A cell that
    // changed without having its place repainted leaves old pixels on the screen, while the fresh
    // paint is right. The fatal check on the sizes ends only this lambda, not the test.
    auto same = [&](const std::string& after) {
        QApplication::processEvents();
        // The part of the window to grab is given relative to the window, so the picture's corner
        // is mapped to it.
        const QRect place(page->picture->mapTo(window.get(), QPoint()), page->picture->size());
        const QImage onScreen =
            window->screen()
                ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        // Both images are brought to one format, so that a difference in format alone does not
        // make equal pictures unequal.
        const QImage whole = page->picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), whole.size());
        EXPECT_TRUE(onScreen == whole) << "after " << after;
    };
    // With pictures still loading, one could arrive between the screen grab and the fresh paint
    // and make them differ.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->picturesReady(); }, 10000));
    // The aircraft cells share the grid's picture: moves between them
    // change only the cells.
    for (int cell : {5, 6, 10, 9}) {
        Move(page->picture, overCell(cell));
        same("the move onto cell " + std::to_string(cell));
    }
    // Row 3 comes twice, the second time as a return to a picture shown before.
    for (int row : {3, 4, 3}) {
        Move(page->picture, overRow(row));
        // A move onto another row can bring another picture, so the wait is repeated for each move
        // here, unlike in the loop over the cells.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->picturesReady(); }, 10000));
        same("the move onto row " + std::to_string(row));
    }
    QLabel* weather = page->optionCells[3];
    // Changes the caption alone: the pointer rests and the row stays, so only the caption's place
    // has to be repainted.
    Click(weather, Qt::LeftButton, Centre(weather));
    same("a new weather under the resting pointer");
    // From an option row to the grid both the picture and the kind of cell change at once.
    Move(page->picture, overCell(9));
    same("the move back onto cell 9");
    Move(page->picture, at(11390, 5000));  // margin: nothing shown
    same("the move onto the margin");
}

// A file of ZOT as the page shows it: scaled to Image2.
QImage Stretched(const fs::path& file, QSize size) {
    // The aspect ratio is ignored because the picture has to fill the given size. A file that
    // cannot be read gives a null image, which Alike takes for unlike any picture shown.
    return QImage(QString::fromStdString(file.string()))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(AircraftPageWidgetTest, hoveringShowsTheZonesPictureAndVogPicForAMissingOne) {
    // The file is read at each call, so the expected picture is the one on disk at that moment.
    auto stretched = [&](const char* name) {
        return Stretched(dir / "ZOT" / name, page->picture->size());
    };
    auto shown = [&] {
        return page->picture->picture().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The picture may come after the move. qWaitFor runs the event loop and asks again until the
    // picture is there or ten seconds are over.
    Move(page->picture, overRow(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Alike(shown(), stretched("weather.jpg")); }, 10000));

    // Removed before the pointer first goes to row 10, so the hover itself meets the missing file.
    fs::remove(dir / "ZOT" / "aaa.jpg");
    Move(page->picture, overRow(10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Alike(shown(), stretched("VogPic")); }, 10000));
    // Shows that the row before has really been replaced, and that the two pictures differ enough
    // for Alike to tell them apart.
    EXPECT_FALSE(Alike(shown(), stretched("weather.jpg")));
}

// A link in ZOT to a picture elsewhere in it: the file's removal changes no
// folder the page watches, and the page still shows VogPic in its place.
TEST_F(AircraftPageWidgetTest, aLinkedPictureWhoseFileIsGoneGivesWayToVogPic) {
    const fs::path zot = dir / "ZOT";
    // The subfolder takes the real file, so that its later removal touches this folder and not
    // ZOT, where the link stands.
    fs::create_directory(zot / "real");
    fs::rename(zot / "aaa.jpg", zot / "real" / "aaa.jpg");
    // A relative target is resolved from the folder that holds the link, so real/aaa.jpg means
    // ZOT/real/aaa.jpg. Where links cannot be made the test is skipped, not failed.
    if (!fixture::MakeLink(fs::path("real") / "aaa.jpg", zot / "aaa.jpg"))
        GTEST_SKIP() << fixture::kNoLinksHere;
    const std::int64_t longAgo = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count() -
                                 3600;
    // Set only after the rename and the link, since both change the folders' times and would undo
    // an earlier setting. With the times an hour back, neither folder looks freshly changed when
    // the picture is first read.
    ASSERT_TRUE(fixture::SetModifiedSeconds(zot, longAgo));
    ASSERT_TRUE(fixture::SetModifiedSeconds(zot / "real", longAgo));
    auto shown = [&] {
        return page->picture->picture().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QSize size = page->picture->size();
    Move(page->picture, overRow(10));
    // The picture has to be shown through the link first. Otherwise VogPic at the end could mean
    // that the link had not worked at all.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Alike(shown(), Stretched(zot / "real" / "aaa.jpg", size)); }, 10000));

    // The link stays in ZOT and now leads nowhere: ZOT's own list of entries is the same as
    // before.
    fs::remove(zot / "real" / "aaa.jpg");
    // Another row in between makes the second move a new hover of row 10, not a move within the
    // row already shown.
    Move(page->picture, overRow(3));
    Move(page->picture, overRow(10));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Alike(shown(), Stretched(zot / "VogPic", size)); }, 10000));
}

TEST_F(AircraftPageWidgetTest, eachFileIsReadOnceAndThePicturesHeldStayWithinTheBudget) {
    const app::PictureCache& cache = page->pictureCache();
    // The reads are counted only once loading is over; an earlier look would find fewer than the
    // final number.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->picturesReady(); }, 10000));
    // The twelve files of ZotPic.txt and VogPic, each read once.
    EXPECT_EQ(cache.reads(), 13);
    const QSize size = page->picture->size();
    // Moves over count zones, taking each position from the function it is given, and waits at
    // each for a picture of the panel's size. The budget is checked at every zone, because a
    // passing excess would be gone again at the end of the sweep.
    auto sweep = [&](auto point, int count) {
        for (int k = 0; k < count; ++k) {
            Move(page->picture, point(k));
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return page->picture->picture().size() == size; }, 10000))
                << "zone " << k;
            EXPECT_LE(cache.bytesHeld(), app::PictureCache::kBudget) << "zone " << k;
        }
    };
    // Down the eleven rows, over all 32 cells, then up the rows again from row 10 to row 0. The
    // way back asks again for pictures that may have had to make room meanwhile.
    sweep([&](int m) { return overRow(m); }, 11);
    sweep([&](int n) { return overCell(n); }, 32);
    sweep([&](int m) { return overRow(10 - m); }, 11);
    // Pictures put aside for room come back from the kept bytes.
    EXPECT_EQ(cache.reads(), 13);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->picturesReady(); }, 10000));
    // Back on the first row: the next row's picture is decoded before the
    // pointer gets there.
    EXPECT_TRUE(cache.ready(window->session().picturePath(2), size));
}

TEST_F(AircraftPageWidgetTest, overTheGridTheRowBesideThePointerIsDecodedAhead) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->picturesReady(); }, 10000));
    const app::PictureCache& cache = page->pictureCache();
    const QSize size = page->picture->size();
    const fs::path lastRow = window->session().picturePath(11);
    const fs::path firstRow = window->session().picturePath(1);
    for (int cell : {29, 1}) {
        Move(page->picture, overCell(cell));
        const fs::path& beside = cell == 29 ? lastRow : firstRow;
        EXPECT_TRUE(QTest::qWaitFor([&] { return cache.ready(beside, size); }, 10000))
            << "cell " << cell;
    }
}

TEST_F(AircraftPageWidgetTest, aPictureRewrittenOnDiskIsShownNewOnTheNextMoveOntoItsRow) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->picturesReady(); }, 10000));
    auto shown = [&] {
        return page->picture->picture().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Read before anything on disk changes: this is how row 3 must look after weather.jpg has been
    // replaced by a copy of year.jpg.
    const QImage year = Stretched(dir / "ZOT" / "year.jpg", page->picture->size());
    Move(page->picture, overRow(3));
    // If the two pictures were alike from the start, the check after the rewrite would prove
    // nothing.
    ASSERT_FALSE(Alike(shown(), year));

    const fs::path weather = dir / "ZOT" / "weather.jpg";
    // Taken while the old file still exists; the removal below would lose it.
    auto before = fs::last_write_time(weather);
    // Removed first: mingw's libstdc++ 12 fails an overwriting copy_file
    // ("File exists").
    fs::remove(weather);
    fs::copy_file(dir / "ZOT" / "year.jpg", weather);
    // Copying may leave the new file with a time too close to the old one to be told apart. Five
    // seconds more make the difference certain even where file times are coarse.
    fs::last_write_time(weather, before + std::chrono::seconds(5));
    // It was true above and no pointer has moved since, so it is the changed file alone that turns
    // it false.
    EXPECT_FALSE(page->picturesReady());

    // The pointer was already on row 3, so it goes to row 1 and back to make a new move onto the
    // row.
    Move(page->picture, overRow(1));
    Move(page->picture, overRow(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Alike(shown(), year); }, 10000));
    // The 13 reads of the start and one more for the rewritten file; the unchanged files are not
    // read again.
    EXPECT_EQ(page->pictureCache().reads(), 14);
}

TEST_F(AircraftPageWidgetTest, leftReleaseOnACellPicksTheAircraftAndAdvancesTheFlight) {
    Move(page->picture, overCell(2));
    Click(page->aircraftCells[2], Qt::LeftButton, Centre(page->aircraftCells[2]));
    // Byte 357 holds the player's own aircraft. It is 9 in a new mission, so 2 can only come from
    // the click.
    EXPECT_EQ(image()[357], 2);
    // A pick also moves the heading on to the next flight, so the next click on a cell is for the
    // support aircraft.
    EXPECT_EQ(page->flightHeading->text(), "My support aircraft");
    EXPECT_TRUE(page->nations[2]->isChecked());  // entry 2 is a US type
    EXPECT_TRUE(page->summary->text().startsWith("My aircraft: P-51B Mustang\n"));
}

TEST_F(AircraftPageWidgetTest, rightReleaseOnlyAdvancesTheFlight) {
    // A copy by value: image() gives a reference to the live image, which would be equal to itself
    // after any change.
    mission::MissionImage before = image();
    Move(page->picture, overCell(20));
    Click(page->aircraftCells[20], Qt::RightButton, Centre(page->aircraftCells[20]));
    EXPECT_EQ(image(), before);
    EXPECT_EQ(page->flightHeading->text(), "My support aircraft");
}

TEST_F(AircraftPageWidgetTest, middleButtonShowsTheWholeGridUntilReleased) {
    Move(page->picture, overCell(7));
    // Pressed and not released, since the whole grid is shown only while the button is down.
    Press(page->aircraftCells[7], Qt::MiddleButton, Centre(page->aircraftCells[7]));
    for (auto* cell : page->aircraftCells)
        EXPECT_TRUE(cell->isVisible());
    // In the whole grid the player's own aircraft has its role under the name. A plain hover of
    // the same cell leaves that line out.
    EXPECT_EQ(page->aircraftCells[9]->text(), "Spitfire Mk I\nMy plane");
    Release(page->aircraftCells[7], Qt::MiddleButton, Centre(page->aircraftCells[7]));
    // The pointer still rests on cell 7, yet its cell does not come back by itself; the hover
    // shows again with a later move.
    EXPECT_EQ(visibleCells(), 0);
}

TEST_F(AircraftPageWidgetTest, optionCellReleaseCyclesTheHoveredGroup) {
    Move(page->picture, overRow(3));
    Click(page->optionCells[3], Qt::LeftButton, Centre(page->optionCells[3]));
    // The left button takes the weather one step on, from Random to Clear, and the byte, the
    // caption and the summary all follow.
    EXPECT_EQ(image()[281], 1);
    EXPECT_EQ(page->optionCells[3]->text(), "Weather\nClear");
    EXPECT_TRUE(page->summary->text().contains("Weather: Clear\n"));

    Move(page->picture, overRow(0));
    Click(page->optionCells[0], Qt::RightButton, Centre(page->optionCells[0]));
    // On row 0 the right button counts down, here from the starting 4 planes to 3.
    EXPECT_EQ(image()[293], 3);
    EXPECT_EQ(page->optionCells[0]->text(), "Number of planes\n3");
}

TEST_F(AircraftPageWidgetTest, pictureReleaseActsOnTheRowHoveredLast) {
    Move(page->picture, overRow(3));
    QPoint between = at(1158, 4000);  // under aircraft cell 8, above cell 12
    Move(page->picture, between);
    EXPECT_TRUE(page->aircraftCells[8]->isVisible());
    Click(page->picture, Qt::LeftButton, between);
    // The click went to the picture itself, not to a cell, and took the weather one step on.
    EXPECT_EQ(image()[281], 1);
}

TEST_F(AircraftPageWidgetTest, groundStartAndTitleRebuildTheMission) {
    // Eight pixels from the left edge the click lands near the check mark and not in the middle of
    // the widget, which may be wider than its words.
    Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
    EXPECT_TRUE(page->groundStart->isChecked());
    EXPECT_EQ(image()[10], 0);
    EXPECT_TRUE(page->summary->text().endsWith("Ground start\n"));

    // With everything selected, the first key typed replaces the old title instead of adding to
    // it.
    page->title->selectAll();
    QTest::keyClicks(page->title, "Op");
    // The title starts at byte 13 and ends with a zero: "Op" fills bytes 13 and 14, and byte 15 is
    // 0.
    EXPECT_EQ(image()[13], 'O');
    EXPECT_EQ(image()[14], 'p');
    EXPECT_EQ(image()[15], 0);
    // With "Op" before them the 300 letters would make 302, but the box stops at 260. These fill
    // bytes 13 to 13 + 260 - 1 = 272, the last an x; byte 273 keeps its 1, so the title does not
    // run into what follows it.
    QTest::keyClicks(page->title, QString(300, 'x'));
    EXPECT_EQ(page->title->text().size(), 260);
    EXPECT_EQ(image()[272], 'x');
    EXPECT_EQ(image()[273], 1);
}

TEST_F(AircraftPageWidgetTest, makeMissionWritesTheFileOrSaysWhyNot) {
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    fs::path file = dir / "Savedata" / "MyNewMission.msn";
    // The length of a mission file. ReadFile gives the raw bytes, so the number is that of the
    // bytes on disk.
    EXPECT_EQ(ReadFile(file).size(), 400u);
    // The line may shorten the folder; its tooltip holds the whole path.
    EXPECT_TRUE(page->statusLine->toolTip().contains(QString::fromStdString(file.string())));
    EXPECT_TRUE(page->statusLine->text().contains("MyNewMission.msn"));

    page->fileName->setText("../away.msn");
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    EXPECT_EQ(page->statusLine->text(),
              "Enter a file name without folders, for example MyNewMission.msn");
    // Taken from Savedata, "../away.msn" would end up in the game folder, so that is where to look
    // for a file written by mistake.
    EXPECT_FALSE(fs::exists(dir / "away.msn"));
}

TEST_F(AircraftPageWidgetTest, aDoubleClickOnMakeMissionWritesOnceAndTwoClicksTwice) {
    const fs::path file = dir / "Savedata" / "MyNewMission.msn";
    // Changed by the handler connected below, which refers to it directly; it has to live for as
    // long as clicks can arrive. fs::remove gives true only for a file that existed, so a click
    // that wrote nothing adds 0.
    int writes = 0;
    // Runs after the page's own handler: each write is counted and undone.
    QObject::connect(page->makeButton, &app::LabelButton::clicked, page,
                     [&] { writes += fs::remove(file) ? 1 : 0; });
    DoubleClick(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    EXPECT_EQ(writes, 1);
    // Back to zero for the second half, where the same two clicks come as separate ones and must
    // both write.
    writes = 0;
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    EXPECT_EQ(writes, 2);
}

// A command runs once for a double-click; a control that steps a value
// counts every click, as quick as the player clicks.
TEST_F(AircraftPageWidgetTest, aDoubleClickOnAnAircraftCellIsTwoPicks) {
    Move(page->picture, overCell(2));
    DoubleClick(page->aircraftCells[2], Qt::LeftButton, Centre(page->aircraftCells[2]));
    // The first click sets the own aircraft in byte 357 and moves on a flight, so the second click
    // of the pair lands in byte 305.
    EXPECT_EQ(image()[357], 2);
    EXPECT_EQ(image()[305], 2) << "the second click picked for the support flight";
    // Two flights on from "My Aircraft": each click has moved the heading once.
    EXPECT_EQ(page->flightHeading->text(), "Enemy primary aircraft");
}

TEST_F(AircraftPageWidgetTest, quickClicksOnAnOptionEachCount) {
    Move(page->picture, overRow(0));
    // The steps below are counted from 4 planes, so a different start has to end the test here.
    ASSERT_EQ(image()[293], 4);
    // Three double-clicks are six steps down from 4: 3, 2, 1, then round to 12, 11 and 10.
    for (int k = 0; k < 3; ++k)
        DoubleClick(page->optionCells[0], Qt::RightButton, Centre(page->optionCells[0]));
    EXPECT_EQ(image()[293], 10) << "six planes less, past 1 on to 12";
    // Two steps up from 10 give 12, the top value, without going round to 1.
    DoubleClick(page->optionCells[0], Qt::LeftButton, Centre(page->optionCells[0]));
    EXPECT_EQ(image()[293], 12);

    Move(page->picture, overRow(3));
    // From Random the first click gives Clear and the second Broken clouds.
    DoubleClick(page->optionCells[3], Qt::LeftButton, Centre(page->optionCells[3]));
    EXPECT_EQ(page->optionCells[3]->text(), "Weather\nBroken clouds") << "two steps on";
}

TEST_F(AircraftPageWidgetTest, everyLabelButtonOfBothPagesSaysWhatAClickDoes) {
    int buttons = 0;
    // The two pages have different types; the casts give the list one element type.
    for (QWidget* p : {static_cast<QWidget*>(page), static_cast<QWidget*>(window->mapPage)}) {
        for (auto* b : p->findChildren<app::LabelButton*>()) {
            ++buttons;
            EXPECT_FALSE(b->toolTip().trimmed().isEmpty()) << b->objectName().toStdString();
        }
    }
    // At least the 32 aircraft cells, the 11 option cells and the 5 and 4 buttons of the two
    // pages. The lower limit keeps the loop from passing with too few buttons found, and further
    // buttons do not break it.
    EXPECT_GE(buttons, 32 + 11 + 5 + 4);
    // These controls are not covered by the search for label buttons, so they are named one by
    // one.
    for (QWidget* w : std::initializer_list<QWidget*>{
             page->picture, page->nations[0], page->nations[1], page->nations[2], page->groundStart,
             page->title, page->fileName, window->mapPage->mapPicture,
             window->mapPage->pickModes[0], window->mapPage->pickModes[1]}) {
        EXPECT_FALSE(w->toolTip().trimmed().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(AircraftPageWidgetTest, missionDescriptionShowsTheLastMissionReport) {
    // A hover first, so that the check for no visible cells after the click has a shown cell to
    // clear.
    Move(page->picture, overRow(2));
    Click(page->reportButton, Qt::LeftButton, Centre(page->reportButton));
    EXPECT_TRUE(page->report->text().startsWith("THE RESULTS OF THE LAST MISSION\n\n"));
    EXPECT_TRUE(page->report->text().contains("You landed your plane"));
    EXPECT_EQ(visibleCells(), 0);

    // The report covers nothing: the file-name box and "EXIT" stay in reach.
    QRect report = page->reportBox->geometry();
    EXPECT_FALSE(report.intersects(page->fileName->geometry()));
    EXPECT_FALSE(report.intersects(page->exitButton->geometry()));
    EXPECT_FALSE(report.intersects(page->makeButton->geometry()));
    EXPECT_FALSE(page->fileName->geometry().intersects(page->exitButton->geometry()));
    // The file-name box must also end within the page, not only keep clear of its neighbours.
    EXPECT_LE(page->fileName->geometry().bottom(), page->height());

    // A second click shows the same report once.
    QString first = page->report->text();
    Click(page->reportButton, Qt::LeftButton, Centre(page->reportButton));
    // The report's text is set anew by each click and not added to the old one.
    EXPECT_EQ(page->report->text(), first);
}

TEST_F(AircraftPageWidgetTest, noResultsFileMeansNothingHappens) {
    fs::remove(dir / "results.txt");
    Click(page->reportButton, Qt::LeftButton, Centre(page->reportButton));
    // This is the text the report label has before any report is shown, so the click has left it
    // alone.
    EXPECT_EQ(page->report->text(), "MSN file filename");
}

// The right-hand column shows all it says: each text needs no more room than
// its place, and no place overlaps the next.
void ExpectColumnFits(app::AircraftPageWidget* page) {
    QLabel* summary = page->summary;
    // Empty lines are dropped before counting. The number is the same in either language and with
    // either kind of start.
    EXPECT_EQ(summary->text().split('\n', Qt::SkipEmptyParts).size(), 18)
        << summary->text().toStdString();
    // heightForWidth counts the lines after wrapping, so a summary line too wide for the label
    // shows up as height that is missing.
    EXPECT_LE(summary->heightForWidth(summary->width()), summary->height())
        << summary->text().toStdString();
    EXPECT_LE(summary->geometry().bottom(), page->nationBox->geometry().top());
    // Only one heading is shown at a time, but one font serves them all, so each caption is
    // measured in it without stepping through the flights.
    QFontMetrics heading(page->flightHeading->font());
    for (std::string_view caption : mission::kFlightCaptions) {
        QString text = app::CoreText(caption);
        EXPECT_LE(heading.horizontalAdvance(text), page->flightHeading->contentsRect().width())
            << caption;
    }
    // As large as fits: a quarter point more and some caption would not.
    const double points = page->flightHeading->font().pointSizeF();
    // Below 12 points the font has been shrunk to fit. Then a quarter point more must bring the
    // widest caption to the full width, less 4 pixels of tolerance; otherwise it was shrunk more
    // than needed. At 12 points there is nothing to prove.
    if (points < 12) {
        QFont larger = page->flightHeading->font();
        larger.setPointSizeF(points + 0.25);
        int widest = 0;
        for (std::string_view caption : mission::kFlightCaptions)
            widest =
                std::max(widest, QFontMetrics(larger).horizontalAdvance(app::CoreText(caption)));
        EXPECT_GT(widest, page->flightHeading->contentsRect().width() - 4) << points;
    }
    // In order from top to bottom, since each entry is compared with the one after it. A new
    // control of the column belongs at its place in this list.
    QWidget* column[] = {page->summary,   page->nationBox,  page->groundStart, page->reportButton,
                         page->title,     page->makeButton, page->openButton,  page->copyButton,
                         page->reportBox, page->fileName};
    // Stops one short of the end, because each step also looks at element i + 1.
    for (std::size_t i = 0; i + 1 < std::size(column); ++i) {
        // "Make" and "Open" share a row, side by side.
        if (column[i] == page->makeButton) {
            EXPECT_LT(column[i]->geometry().right(), column[i + 1]->geometry().left());
            EXPECT_EQ(column[i]->geometry().top(), column[i + 1]->geometry().top());
            continue;
        }
        EXPECT_LE(column[i]->geometry().bottom(), column[i + 1]->geometry().top())
            << column[i]->objectName().toStdString();
    }
    for (QLabel* button : {page->makeButton, page->openButton, page->copyButton}) {
        const QRect room = button->contentsRect();
        // The words are laid out in the button's own font and may wrap within its width; the
        // height then tells whether all the lines fit.
        const QRect needed =
            QFontMetrics(button->font())
                .boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        EXPECT_LE(needed.width(), room.width()) << button->objectName().toStdString();
        EXPECT_LE(needed.height(), room.height()) << button->objectName().toStdString();
        EXPECT_LT(button->geometry().right(), page->width());
    }
    // These two reach down to where "EXIT" stands, so they are checked against it and against the
    // page's lower edge.
    for (QWidget* w :
         {static_cast<QWidget*>(page->fileName), static_cast<QWidget*>(page->statusLine)}) {
        EXPECT_FALSE(w->geometry().intersects(page->exitButton->geometry()))
            << w->objectName().toStdString();
        EXPECT_LE(w->geometry().bottom(), page->height());
    }
}

TEST_F(AircraftPageWidgetTest, theColumnShowsTheSummaryAndEveryHeadingWhole) {
    ExpectColumnFits(page);
    // Changes the last line of the summary from the air start to the ground start, and the column
    // is measured again with it.
    Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
    ExpectColumnFits(page);
}

// Each cell's caption, as hovering shows it, fits inside its cell in the
// font it is given: the demo folder's longest names and option texts.
void ExpectEveryCellCaptionFits(app::AircraftPageWidget* page) {
    // A free function cannot use the fixture's at(), so it has one of its own.
    auto at = [](double x, double y) { return QPoint(app::Px(x), app::Px(y)); };
    // Shrunk only as far as needed: half a point more would not fit.
    auto expectFits = [](QLabel* cell, double designPoints) {
        // Only a hovered cell has its caption and font settled for showing, so an invisible one is
        // not worth measuring. The fatal check leaves this lambda only, and the loops go on to the
        // next cell.
        ASSERT_TRUE(cell->isVisible()) << cell->objectName().toStdString();
        const QRect room = cell->contentsRect();
        const QRect needed =
            QFontMetrics(cell->font()).boundingRect(room, Qt::AlignCenter, cell->text());
        EXPECT_LE(needed.width(), room.width()) << cell->text().toStdString();
        EXPECT_LE(needed.height(), room.height()) << cell->text().toStdString();
        // A cell at its design size was not shrunk, so there is nothing to check. For a smaller
        // one, half a point more must be too wide or too high; at 8 points, say, 8.5 must no
        // longer fit.
        if (cell->font().pointSizeF() < designPoints) {
            QFont larger = cell->font();
            larger.setPointSizeF(larger.pointSizeF() + 0.5);
            const QRect more =
                QFontMetrics(larger).boundingRect(room, Qt::AlignCenter, cell->text());
            EXPECT_TRUE(more.width() > room.width() || more.height() > room.height())
                << cell->text().toStdString() << " at " << cell->font().pointSizeF();
        }
    };
    // Each cell is hovered in turn, because its caption and font are those a hover gives it. The
    // design size is 9.75 points for aircraft cells and 12 for option cells.
    for (int n = 0; n < 32; ++n) {
        Move(page->picture, at(2316.0 * (n % 4) + 1158, 1338.0 * (n / 4) + 700));
        expectFits(page->aircraftCells[n], 9.75);
    }
    for (int m = 0; m < 11; ++m) {
        Move(page->picture, at(10000, 973.0 * m + 400));
        expectFits(page->optionCells[m], 12);
    }
}

TEST_F(AircraftPageWidgetTest, everyCellCaptionFitsItsCell) {
    ExpectEveryCellCaptionFits(page);
}

// The window in German: the translation is installed before the window is
// made, and English again after, for the other tests.
class GermanPageTest : public AircraftPageWidgetTest {
protected:
    // The page's captions are set while the window is made, so the language has to come before the
    // base SetUp, which makes it.
    void SetUp() override {
        ASSERT_TRUE(app::InstallTranslation("de"));
        AircraftPageWidgetTest::SetUp();
    }
    // The window goes first and the language after it. GoogleTest calls TearDown even when SetUp
    // ended in a fatal failure, so English comes back in that case too.
    void TearDown() override {
        AircraftPageWidgetTest::TearDown();
        app::InstallTranslation("en");
    }

    // A few choices made by the pointer, then the mission written: its bytes.
    std::vector<std::uint8_t> chooseAndWrite() {
        Move(page->picture, overCell(5));
        Click(page->aircraftCells[5], Qt::LeftButton, Centre(page->aircraftCells[5]));
        // Row 3 stands twice in the list, so the weather goes two steps on while rows 1 and 4 go
        // one.
        for (int row : {1, 3, 3, 4}) {
            Move(page->picture, overRow(row));
            Click(page->optionCells[row], Qt::LeftButton, Centre(page->optionCells[row]));
        }
        Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
        // The umlauts make the title's way into bytes part of what is compared between the
        // languages.
        page->title->setText("Über Grünberg");
        Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
        // Read back from disk, so that the comparison covers the written file and not the image in
        // memory.
        return ReadFile(dir / "Savedata" / "MyNewMission.msn");
    }
};

TEST_F(GermanPageTest, bothPagesSpeakGermanAndTheGamesNamesStayAsTheyAre) {
    // A reference to the session's live selections: values read further down are those after the
    // clicks made by then.
    const mission::MissionSelections& s = window->session().mission().selections;
    EXPECT_EQ(page->makeButton->text(), "Mission erstellen");
    EXPECT_EQ(page->mapPageButton->text(), "Zielkarte");
    EXPECT_EQ(page->groundStart->text(), "Bodenstart");
    EXPECT_EQ(page->nations[0]->text(), "Deutsch");
    EXPECT_EQ(page->report->text(), "MSN-Dateiname");
    const QStringList summary = page->summary->text().split('\n', Qt::SkipEmptyParts);
    // Fatal, because single lines are read by their index below.
    ASSERT_EQ(summary.size(), 18);
    // The label is German while the name comes unchanged from the selections. Aircraft 0 is the
    // player's own.
    EXPECT_EQ(summary[0], "Mein Flugzeug: " + QString::fromStdString(s.aircraftNames[0]));
    EXPECT_EQ(summary[5], "Mein Ziel: " + QString::fromStdString(s.placeNames[0]));
    EXPECT_TRUE(summary.contains("Wetter: Zufällig")) << page->summary->text().toStdString();
    EXPECT_EQ(summary.back(), "Start in der Luft");

    // An option's caption on hover; a click gives the next, in German too.
    Move(page->picture, overRow(3));
    EXPECT_EQ(page->optionCells[3]->text(), "Wetter\nZufällig");
    // What a screen reader is told while the row is hovered: the choice, and what a click or the
    // Enter key will do.
    EXPECT_EQ(page->picture->accessibleDescription(),
              "Wetter: Zufällig. Klick oder Eingabe: die nächste Wahl.");
    Click(page->optionCells[3], Qt::LeftButton, Centre(page->optionCells[3]));
    EXPECT_EQ(page->optionCells[3]->text(), "Wetter\nKlar");
    EXPECT_TRUE(page->summary->text().contains("Wetter: Klar"));
    Move(page->picture, overRow(0));
    EXPECT_EQ(page->optionCells[0]->text(), "Anzahl Flugzeuge\n" + QString::number(s.planes));

    // An aircraft cell: the name as the game's files have it, the role in German.
    Move(page->picture, overCell(5));
    EXPECT_EQ(page->flightHeading->text(), "Mein Flugzeug");
    Click(page->aircraftCells[5], Qt::LeftButton, Centre(page->aircraftCells[5]));
    // Copied from the game's own list, whose index is the number of the cell.
    const std::string name = window->session().data().lists.aircraftList[5];
    EXPECT_EQ(page->aircraftCells[5]->text(), QString::fromStdString(name) + "\nMein Flugzeug");
    EXPECT_EQ(page->flightHeading->text(), "Meine Begleitflugzeuge");

    // The report and the status line.
    Click(page->reportButton, Qt::LeftButton, Centre(page->reportButton));
    EXPECT_TRUE(page->report->text().startsWith("DIE ERGEBNISSE DES LETZTEN EINSATZES\n\n"));
    EXPECT_TRUE(page->report->text().contains("Sie sind gelandet"));
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    EXPECT_TRUE(page->statusLine->toolTip().startsWith("Geschrieben: "));

    app::MapPageWidget* map = window->mapPage;
    EXPECT_EQ(map->aircraftPageButton->text(), "Flugzeugseite");
    EXPECT_EQ(map->pickModes[0]->text(), "Mein Einsatzziel");
    EXPECT_EQ(map->targetSearch->placeholderText(), "Ziel suchen");
    EXPECT_EQ(map->placeNames[0]->text(), QString::fromStdString(s.placeNames[0]));
    EXPECT_TRUE(map->routeBearing->text().startsWith("Kurs "))
        << map->routeBearing->text().toStdString();
    // Letters that occur in no target name, so that the message for an empty search is shown with
    // the typed text in it.
    map->targetSearch->setText("zzzz");
    EXPECT_EQ(map->noMatch->text(), "Kein Zielname enthält „zzzz“");
}

// Every phrase of the core that the window shows has its German text: a new
// caption in the core that the window's table lacks would show in English.
TEST(CoreTextTest, everyPhraseOfTheCoreHasItsGermanText) {
    // Here no fixture puts the language back, so the test installs English itself at its end.
    ASSERT_TRUE(app::InstallTranslation("de"));
    // Starts with the phrases that stand in no table; those of the options, flights, nations and
    // the report are added from their tables, so that a caption added there is tested without a
    // change here.
    std::vector<std::string_view> phrases = {mission::kNumberOfPlanesCategory,
                                             gamedata::kResultsTitle,
                                             "MSN file filename",
                                             "Air start",
                                             "Ground start",
                                             app::kNoWine,
                                             app::kNoWine32};
    for (const mission::OptionGroup& group : mission::kOptionGroups) {
        phrases.insert(phrases.end(), {group.summaryLabel, group.category});
        for (int k = 0; k < group.count; ++k) {
            // A caption of digits only, such as a number of planes, reads the same in both
            // languages and would fail the check for a difference, so it is left out.
            if (group.captions[k].find_first_not_of("0123456789") != std::string_view::npos)
                phrases.push_back(group.captions[k]);
        }
    }
    for (const auto* list : {&mission::kFlightCaptions, &mission::kFlightRoles})
        phrases.insert(phrases.end(), list->begin(), list->end());
    phrases.insert(phrases.end(), mission::kNationCaptions.begin(), mission::kNationCaptions.end());
    // An invented results text, made only to get sentences out of the report. Parts without a
    // phrase have nothing to translate and are passed over.
    const gamedata::ResultsReport report =
        gamedata::MakeResultsReport("1\n2\n3\n1\n1\n0\n1\n1\n1\n0\n0\n");
    for (const gamedata::ReportSentence& sentence : report.parts) {
        if (!sentence.phrase.empty())
            phrases.push_back(sentence.phrase);
    }
    // CoreText gives a phrase back unchanged when it has no translation, so a result equal to the
    // English text means a missing entry.
    for (std::string_view phrase : phrases) {
        // "US" stays "US".
        if (phrase != "US") {
            EXPECT_NE(app::CoreText(phrase).toStdString(), phrase);
        }
    }
    // A name from the game's files is no phrase of the table and passes through as it is.
    EXPECT_EQ(app::CoreText("Spitfire Mk I"), "Spitfire Mk I");
    // And the table's every entry is found under the key the core gives: a
    // literal that lupdate reads otherwise than the compiler would stay
    // English. Only the joins and the nation "US" are the same in German.
    for (const char* phrase : app::CorePhrases()) {
        const std::string_view english(phrase);
        if (english != "US" && english != "%1: %2" && english != "%1; %2" && english != "%1. %2") {
            EXPECT_NE(app::CoreText(english).toStdString(), english);
        }
    }
    // Why FLY! cannot start, worded from the plan's reason; the path stays.
    app::LaunchPlan plan;
    // The plan is filled in by hand: the wording can be tested without starting anything and
    // without such a file.
    plan.reason = app::LaunchPlan::Reason::NotAProgram;
    plan.program = "/games/eaw/eaw.exe";
    EXPECT_EQ(app::MainWindow::launchRefusalText(plan),
              "Das Spiel konnte nicht gestartet werden: /games/eaw/eaw.exe ist kein "
              "Windows-Programm, und dieses System führt es nicht aus");
    app::InstallTranslation("en");
    // Shows that English is really back for the tests that follow.
    EXPECT_EQ(app::CoreText("Overcast"), "Overcast");
}

TEST_F(GermanPageTest, theColumnAndEveryCellCaptionFitInGerman) {
    ExpectColumnFits(page);
    Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
    ExpectColumnFits(page);
    // The report takes room in the column too, so the places are checked once more with it on
    // show.
    Click(page->reportButton, Qt::LeftButton, Centre(page->reportButton));
    ExpectColumnFits(page);
    ExpectEveryCellCaptionFits(page);
    // The buttons of both pages hold their words on one line each.
    app::MapPageWidget* map = window->mapPage;
    // These buttons stand outside the column checked above and are measured here in the same way.
    for (QLabel* button :
         {page->mapPageButton, page->flyButton, page->exitButton, map->newMapButton,
          map->aircraftPageButton, map->flyButton, map->endButton}) {
        const QRect room = button->contentsRect();
        const QRect needed =
            QFontMetrics(button->font())
                .boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        EXPECT_LE(needed.width(), room.width()) << button->text().toStdString();
        EXPECT_LE(needed.height(), room.height()) << button->text().toStdString();
    }
}

TEST_F(GermanPageTest, aMissionWrittenInGermanHasTheBytesOfTheSameChoicesInEnglish) {
    const std::vector<std::uint8_t> german = chooseAndWrite();
    ASSERT_EQ(german.size(), 400u);
    // From here to the new window, page points to a widget that is gone and must not be used.
    window.reset();
    splash.reset();
    // Without this, a second run that wrote nothing would read the German file again and compare
    // it with itself.
    fs::remove(dir / "Savedata" / "MyNewMission.msn");
    // Switched while there is no window, since the new one takes its captions from the language
    // installed when it is made.
    app::InstallTranslation("en");
    ASSERT_TRUE(start()) << failure.toStdString();
    page = window->aircraftPage;
    // Shows that the second run really is in English; two German runs would give equal bytes and
    // prove nothing.
    ASSERT_EQ(page->makeButton->text(), "Make *.msn mission");
    EXPECT_EQ(chooseAndWrite(), german);
}

// What the core says about the files, in German: its patterns translated,
// the paths and numbers put in as they are.
TEST_F(GermanPageTest, whatTheCoreSaysOfAFileIsSaidInGerman) {
    page->fileName->setText("../away.msn");
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    EXPECT_EQ(page->statusLine->toolTip(),
              "Geben Sie einen Dateinamen ohne Ordner ein, zum Beispiel MyNewMission.msn");

    page->fileName->setText("MyNewMission.msn");
    // Takes away the folder the file should go to, so the write itself fails although the name is
    // a good one.
    fs::remove_all(dir / "Savedata");
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    const fs::path file = dir / "Savedata" / "MyNewMission.msn";
    EXPECT_EQ(page->statusLine->toolTip().toStdString(),
              "Nichts geschrieben: " + file.string() + ": den Ordner " +
                  (dir / "Savedata").string() + " gibt es nicht");

    // A file with a start flag that no choice gives and a byte Sortie never
    // writes: both said, the field's name and the value kept in German too.
    fs::create_directories(dir / "Savedata");
    // Writes a proper mission file, whose bytes are the start for the odd one made from it.
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    mission::MissionImage image;
    const std::vector<std::uint8_t> bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), 400u);
    // The image counts its bytes from 1 and the vector from 0: byte 400 of the image is element
    // 399.
    for (int n = 1; n <= 400; ++n)
        image[n] = bytes[static_cast<std::size_t>(n - 1)];
    image[9] = 7;
    image[10] = 7;
    // Last, after both bytes are changed: the checksum covers the image as it is at this moment,
    // and a later edit would leave it wrong.
    mission::StoreCrc(image, mission::MissionCrc(image));
    const fs::path odd = dir / "Savedata" / "Odd.msn";
    WriteFile(odd, image.bytes());
    // Neither odd byte stops the file from being opened. The status line then says what was not
    // taken over.
    ASSERT_TRUE(page->openMission(odd));
    EXPECT_EQ(page->statusLine->toolTip().toStdString(),
              "Geöffnet: " + odd.string() +
                  "; nicht übernommen: Byte 10 enthält 7 (Start), was Sortie nicht wählen kann; "
                  "es bleibt bei Start in der Luft; Byte 9 enthält Daten, die Sortie nicht "
                  "schreibt; sie werden nicht übernommen");

    const fs::path shorter = dir / "Savedata" / "Short.msn";
    // Three bytes instead of 400: far too short to be a mission, and the message names both
    // numbers.
    WriteFile(shorter, std::string(3, 'x'));
    EXPECT_FALSE(page->openMission(shorter));
    EXPECT_EQ(
        page->statusLine->toolTip().toStdString(),
        shorter.string() + ": keine Missionsdatei: Sie enthält 3 Bytes, eine Missionsdatei 400");
}

// A game folder whose every aircraft and target name is 40 characters long.
class LongNamesTest : public AircraftPageWidgetTest {
protected:
    // Calls the setup of WidgetTest and not that of the direct base, which would make the window
    // before the name tables are rewritten.
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* table : {"pnames.str", "tarnames.str"}) {
            auto names = gamedata::ParseStringTable(ReadFile(dir / table), table);
            ASSERT_TRUE(names) << names.error().describe();
            tools::StringTableBuilder longer;
            for (std::size_t i = 0; i < names->size(); ++i) {
                // The number in front keeps the names distinct, and the byte 0xE8 puts a letter
                // outside ASCII into each.
                std::string name = std::to_string(i) + " Ponti\xE8res " + (*names)[i];
                // Pads with W, a wide letter, or cuts. At index 5 a name of 14 letters gives 1 +
                // 11 + 14 = 26 characters and gets 14 W.
                name.resize(40, 'W');
                longer.add(name);
            }
            WriteFile(dir / table, longer.bytes());
        }
        ASSERT_TRUE(start()) << failure.toStdString();
        page = window->aircraftPage;
    }
};

TEST_F(LongNamesTest, longNamesAreCutInTheSummaryWholeInItsTooltipAndTheColumnStays) {
    ExpectColumnFits(page);
    std::vector<QRect> before;
    // Every widget below the page, in the order findChildren gives. The second list is made the
    // same way, so equal positions in both lists mean the same widget and also show that none was
    // added or removed.
    for (QWidget* w : page->findChildren<QWidget*>())
        before.push_back(w->geometry());
    // Every flight picked, so that the summary names four long aircraft.
    for (int cell : {5, 6, 7, 8})
        Click(page->picture, Qt::LeftButton, overCell(cell));
    ExpectColumnFits(page);
    std::vector<QRect> after;
    for (QWidget* w : page->findChildren<QWidget*>())
        after.push_back(w->geometry());
    EXPECT_EQ(after, before) << "nothing of the page moved";

    const QFontMetrics metrics(page->summary->font());
    const QStringList shown = page->summary->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), 18);
    // Each line is measured by itself, so that one too wide line is named in the failure.
    for (const QString& line : shown)
        EXPECT_LE(metrics.horizontalAdvance(line), page->summary->contentsRect().width())
            << line.toStdString();
    EXPECT_TRUE(shown[0].startsWith("My aircraft: ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Ponti")) << shown[0].toStdString();
    // U+2026 is the ellipsis: the end of the name is cut, not its start or its label.
    EXPECT_TRUE(shown[0].endsWith(QChar(0x2026))) << shown[0].toStdString();
    // The tooltip and the description have each name whole.
    const QString whole =
        QString::fromStdString(window->session().mission().selections.aircraftNames[0]);
    EXPECT_EQ(whole.size(), 40);
    EXPECT_TRUE(page->summary->toolTip().contains(whole)) << page->summary->toolTip().toStdString();
    EXPECT_TRUE(page->summary->accessibleDescription().contains(whole));
}

// The other side of the long-names test: the tooltip and the ellipsis come only when something had
// to be cut.
TEST_F(AircraftPageWidgetTest, aSummaryThatFitsHasNoTooltip) {
    EXPECT_TRUE(page->summary->toolTip().isEmpty()) << page->summary->toolTip().toStdString();
    EXPECT_FALSE(page->summary->text().contains(QChar(0x2026)));
}

TEST_F(AircraftPageWidgetTest, theReportShowsEveryLineWhenThereIsRoomAndScrollsOnlyBeyond) {
    // A short report: every line shown, nothing to scroll.
    WriteFile(dir / "results.txt", std::string("\rShot down\rLanded\r"));
    Click(page->reportButton, Qt::LeftButton, Centre(page->reportButton));
    ASSERT_TRUE(page->report->text().startsWith("THE RESULTS OF THE LAST MISSION"));
    // A scroll bar whose maximum is 0 has nowhere to go: the whole report is in view.
    EXPECT_EQ(page->reportBox->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(page->reportBox->viewport()->height(),
              page->report->heightForWidth(page->reportBox->viewport()->width()));
    ExpectColumnFits(page);

    // A report longer than the room takes all of it down to the file-name
    // box, which stays above "EXIT", and scrolls inside it.
    std::string longer(1, '\r');
    for (int i = 0; i < 80; ++i)
        longer += "line " + std::to_string(i) + "\r";
    WriteFile(dir / "results.txt", longer);
    Click(page->reportButton, Qt::LeftButton, Centre(page->reportButton));
    EXPECT_GT(page->reportBox->verticalScrollBar()->maximum(), 0);
    ExpectColumnFits(page);
    // The box has gone down to within 4 pixels of the top of "EXIT", so the long report has used
    // the room there is.
    EXPECT_GE(page->fileName->geometry().bottom(), page->exitButton->geometry().top() - 4);
    EXPECT_TRUE(page->fileName->isVisible());
}

// The relative luminance and contrast ratio by which text is judged readable.
double Luminance(const QColor& c) {
    // Turns a channel from 0 to 1 into linear light: a division for the darkest values, a power
    // curve above them. 0 stays 0 and 1 stays 1.
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Green weighs most and blue least. The three weights add up to 1, so white has luminance 1
    // and black 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The lighter colour goes on top, so the order of the arguments does not matter. Black and white
// give 1.05 / 0.05 = 21, two equal colours give 1.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(AircraftPageWidgetTest, theStatusLineReadsWellAndShowsALongFailureWhole) {
    app::StatusLine* status = page->statusLine;
    auto expectShownWhole = [&] {
        const QRect room = status->contentsRect();
        // The height offered, 1 << 20 pixels, is beyond any real need, so only the width limits
        // the text and the result is the height it takes when wrapped.
        const QRect needed = status->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                                Qt::TextWordWrap, status->text());
        EXPECT_LE(needed.height(), room.height()) << status->text().toStdString();
        EXPECT_LE(status->geometry().bottom(), page->height());
        EXPECT_FALSE(status->geometry().intersects(page->exitButton->geometry()));
    };
    const QString longFailure =
        "Nothing written: targets.dat holds records 0 to 9: the start-up target 127 is none of "
        "them; choose one on the target map page, then make the mission again";
    // Failure and success have different text colours, and each must be readable on the panel. The
    // trace tells which of the two failed.
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed);
        status->say(longFailure, {}, failed);
        // Without a filled background the text would stand on whatever lies behind the line, and
        // the contrast with the palette's Window colour would say nothing.
        ASSERT_TRUE(status->autoFillBackground());
        const QPalette p = status->palette();
        EXPECT_GE(Contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5);
        EXPECT_EQ(status->text(), longFailure) << "nothing cut";
        expectShownWhole();
    }
    status->say({}, {}, false);
    EXPECT_FALSE(status->autoFillBackground()) << "no empty panel";
}

TEST_F(AircraftPageWidgetTest, aFailedWriteKeepsFileNameAndReasonInDarkRedUntilTheNextChange) {
    // Taken before anything fails, for comparison with the colour after the next success.
    const QColor normal = page->statusLine->palette().color(QPalette::WindowText);
    fs::remove_all(dir / "Savedata");
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    QString shown = page->statusLine->text();
    EXPECT_TRUE(shown.contains("MyNewMission.msn")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("does not exist")) << shown.toStdString();
    // The ellipsis shows that the path was shortened in the line, while the file name and the
    // reason above are still there. The tooltip has the folder in full.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(
        page->statusLine->toolTip().contains(QString::fromStdString((dir / "Savedata").string())));
    QRect room = page->statusLine->contentsRect();
    QRect needed = page->statusLine->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                                Qt::TextWordWrap, shown);
    EXPECT_LE(needed.width(), room.width()) << shown.toStdString();
    EXPECT_LE(needed.height(), room.height()) << shown.toStdString();
    // Room for at least four lines, whatever this message happens to need.
    EXPECT_GE(room.height(), 4 * page->statusLine->fontMetrics().lineSpacing());
    EXPECT_EQ(page->statusLine->palette().color(QPalette::WindowText), QColor(0x8B, 0, 0));

    // The folder is back: the next write succeeds in the normal colour.
    fs::create_directory(dir / "Savedata");
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    EXPECT_TRUE(page->statusLine->toolTip().startsWith("Written "));
    EXPECT_EQ(page->statusLine->palette().color(QPalette::WindowText), normal);

    // A failure goes when a choice changes; a success stays.
    page->fileName->setText("../away.msn");
    Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    EXPECT_FALSE(page->statusLine->text().isEmpty());
    // Any choice would do; the ground start takes a single click. With it the old failure no
    // longer describes the mission on the page.
    Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
    EXPECT_TRUE(page->statusLine->text().isEmpty());
}

class LaunchTest : public AircraftPageWidgetTest {
protected:
    // A stand-in game that records its arguments and working folder.
    void writeStandIn(const fs::path& where) { WriteStandInGame(where, dir.path()); }
    bool waitForRun() {
        // Looks every 10 ms for at most 200 rounds, about two seconds. A test that expects no
        // start therefore waits the whole time.
        for (int i = 0; i < 200 && !fs::exists(dir / "ran.txt"); ++i)
            QTest::qWait(10);
        // The file can be seen before the started script has finished writing it; the extra 50 ms
        // let it end before the content is read.
        QTest::qWait(50);
        return fs::exists(dir / "ran.txt");
    }
};

TEST_F(LaunchTest, flyStartsTheGameInTheGameFolderWithNoArguments) {
    writeStandIn(dir / "eaw.exe");
    Click(page->flyButton, Qt::LeftButton, Centre(page->flyButton));
    ASSERT_TRUE(waitForRun());
    std::vector<std::uint8_t> ran = ReadFile(dir / "ran.txt");
    EXPECT_EQ(std::string(ran.begin(), ran.end()), dir.path().string() + "\n0\n");
    EXPECT_TRUE(takeMessage().isEmpty());
}

TEST_F(LaunchTest, flySaysWhyWithoutTheGameInTheGameFolderAndStartsNothing) {
    // Two near misses: a game of the right name in a subfolder, and in the game folder itself a
    // folder with the game's name. Neither may be started.
    writeStandIn(dir / "ZOT" / "eaw.exe");
    fs::create_directories(dir / "eaw.exe");
    Click(page->flyButton, Qt::LeftButton, Centre(page->flyButton));
    EXPECT_TRUE(page->statusFailed());
    EXPECT_TRUE(page->statusLine->toolTip().startsWith("There is no eaw.exe in "))
        << page->statusLine->toolTip().toStdString();
    EXPECT_TRUE(page->statusLine->toolTip().contains(QString::fromStdString(dir.path().string())));
    EXPECT_TRUE(takeMessage().isEmpty()) << "the status line on show says it";
    window->showMapPage();
    Click(window->mapPage->flyButton, Qt::LeftButton, Centre(window->mapPage->flyButton));
    EXPECT_TRUE(takeMessage().startsWith("There is no eaw.exe in "))
        << "the map page has no status";
    // Checked after both clicks, so it covers the buttons of both pages.
    EXPECT_FALSE(waitForRun());
}

TEST_F(LaunchTest, aGameThatCannotStartIsReportedAndTheProgramGoesOn) {
    // Starts with the two letters of a Windows program and has nothing of one after them.
    WriteFile(dir / "eaw.exe", std::string("MZ not a program here"));
    // Without the right to execute, the file cannot be started directly either.
    fs::permissions(dir / "eaw.exe", fs::perms::owner_read | fs::perms::owner_write);
    QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray("/nonexistent"));  // no wine either
    Click(page->flyButton, Qt::LeftButton, Centre(page->flyButton));
    // Put back right after the click, because PATH belongs to the whole process and later tests
    // need it.
    qputenv("PATH", path);
    EXPECT_TRUE(takeMessage().contains("could not be started"));
    EXPECT_TRUE(window->isVisible());
    // The failed start has left the choices alone: byte 357 still has its starting value.
    EXPECT_EQ(image()[357], 9);
}

#ifndef _WIN32
// Off Windows a Windows game starts through wine, a stand-in here.

// The start of a Windows program for the given machine.
std::vector<std::uint8_t> WindowsProgram(std::uint16_t machine) {
    // As much of a program file as tells its machine: "MZ" at the start, at 0x3C the offset 0x80
    // of the second header, there "PE" and two zeros, and four bytes further the machine number.
    std::vector<std::uint8_t> bytes(0x100, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x80;
    bytes[0x80] = 'P';
    bytes[0x81] = 'E';
    // The low byte goes first: 0x8664 is stored as 64 86 and 0x014c as 4c 01.
    bytes[0x84] = static_cast<std::uint8_t>(machine);
    bytes[0x85] = static_cast<std::uint8_t>(machine >> 8);
    return bytes;
}

class WineLaunchTest : public LaunchTest {
protected:
    // Clicks FLY with only the stand-in wine's folder on the path.
    void fly() {
        // PATH is changed only around the click. The search for wine then finds the test's own
        // folder and no wine installed on the machine.
        QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString((dir / "bin").string()));
        Click(page->flyButton, Qt::LeftButton, Centre(page->flyButton));
        qputenv("PATH", path);
    }
    // A stand-in wine that records its working folder and arguments.
    void writeWine() {
        // The script puts its working folder on the first line and each argument on a line of its
        // own. It needs only commands built into the shell and names the shell by its full path,
        // so it runs with a PATH that has no system folders.
        std::string ran = (dir / "ran.txt").string();
        WriteFile(dir / "bin" / "wine", "#!/bin/sh\npwd > \"" + ran +
                                            "\"\nfor a; do echo \"$a\" >> \"" + ran + "\"; done\n");
        fs::permissions(dir / "bin" / "wine", fs::perms::owner_all);
    }
};

TEST_F(WineLaunchTest, aWindowsGameStartsThroughWineWithItsPathInTheGameFolder) {
    WriteFile(dir / "eaw.exe", WindowsProgram(0x8664));
    writeWine();
    fly();
    ASSERT_TRUE(waitForRun());
    std::vector<std::uint8_t> ran = ReadFile(dir / "ran.txt");
    // Two lines: the game folder as working folder, then the full path of the game as the only
    // argument.
    EXPECT_EQ(std::string(ran.begin(), ran.end()),
              dir.path().string() + "\n" + (dir / "eaw.exe").string() + "\n");
    EXPECT_TRUE(takeMessage().isEmpty());
}

TEST_F(WineLaunchTest, withoutWineTheMessageSaysToInstallIt) {
    WriteFile(dir / "eaw.exe", WindowsProgram(0x8664));
    // No writeWine() before this, so the only folder on the path holds no wine.
    fly();
    EXPECT_EQ(takeMessage().toStdString(), app::kNoWine);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WineLaunchTest, aThirtyTwoBitGameNeedsAThirtyTwoBitWine) {
    // 0x014c is the machine number of 32-bit x86 programs; 0x8664 in the tests above is that of
    // 64-bit ones.
    WriteFile(dir / "eaw.exe", WindowsProgram(0x014c));
    writeWine();
    fly();
    EXPECT_EQ(takeMessage().toStdString(), app::kNoWine32);
    EXPECT_FALSE(waitForRun());

    // The text in this file is no program. Its presence under lib/wine is what changes the
    // outcome, while it is still bin/wine that runs and writes ran.txt.
    WriteFile(dir / "lib" / "wine" / "wine", std::string("Debian's wine32 loader"));
    fly();
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(takeMessage().isEmpty());
}

#endif

TEST_F(LaunchTest, aDoubleClickOnFlyStartsOneGameAndTwoClicksStartTwo) {
    const fs::path runs = dir / "runs.txt";
    writeStandIn(dir / "eaw.exe");
    // Counts the lines of runs.txt, one for each game started, after 300 ms in which a second game
    // could still appear. No file means that none was started. The cast gives both returns the
    // type int, which a lambda without a stated return type requires.
    auto startedGames = [&] {
        QTest::qWait(300);
        if (!fs::exists(runs))
            return 0;
        std::vector<std::uint8_t> text = ReadFile(runs);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    // A FLY button, how it is clicked, and how many games must start.
    struct Case {
        QWidget* fly;
        bool twoClicks;
        int games;
    };
    // The map page comes last, because the window stays on it once it is shown.
    for (const Case& c : {Case{page->flyButton, false, 1}, Case{page->flyButton, true, 2},
                          Case{window->mapPage->flyButton, false, 1}}) {
        // Each case counts from nothing, without the lines of the case before.
        fs::remove(runs);
        if (c.fly == window->mapPage->flyButton)
            window->showMapPage();
        if (c.twoClicks) {
            Click(c.fly, Qt::LeftButton, Centre(c.fly));
            Click(c.fly, Qt::LeftButton, Centre(c.fly));
        } else {
            DoubleClick(c.fly, Qt::LeftButton, Centre(c.fly));
        }
        EXPECT_EQ(startedGames(), c.games)
            << c.fly->objectName().toStdString() << (c.twoClicks ? ", two clicks" : "");
    }
    EXPECT_TRUE(takeMessage().isEmpty());
}

TEST_F(LaunchTest, aWayThatFailsToStartIsNamed) {
    // The file may be executed but names an interpreter that does not exist, so the failure comes
    // from the system when the start is tried.
    WriteFile(dir / "eaw.exe", std::string("#!/nonexistent/interpreter\n"));
    fs::permissions(dir / "eaw.exe", fs::perms::owner_all);
    Click(page->flyButton, Qt::LeftButton, Centre(page->flyButton));
    // The path, then the system's reason as Qt gives it.
    const QString message = takeMessage();
    const QString named =
        "The game could not be started: " + QString::fromStdString((dir / "eaw.exe").string());
    EXPECT_TRUE(message.startsWith(named + ": ")) << message.toStdString();
    // The 2 stands for the colon and the space after the path; anything longer has a reason behind
    // them.
    EXPECT_GT(message.size(), named.size() + 2) << "a reason follows the path";
}

}  // namespace
}  // namespace sortie::fixture

namespace sortie::fixture {
namespace {

// One button released in one of two places, with the number of planes expected afterwards.
struct ReleaseCase {
    // Becomes part of the test's name, so it has to be unique among the cases and consist of
    // letters, digits and underscores.
    const char* name;
    bool overOptionCell;  // else over an uncovered part of the picture
    Qt::MouseButton button;
    int planes;  // the number of planes after the release on row 0 (from 4)
    // Lets GoogleTest print a case by its name instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const ReleaseCase& c) { return os << c.name; }
};

// Takes the window and its helpers from the page's fixture and adds the case as a parameter, so
// the window is made anew for each case.
class ReleaseButtonTest : public AircraftPageWidgetTest,
                          public ::testing::WithParamInterface<ReleaseCase> {};

// Row 0 counts by button; the weather row advances whatever the button.
TEST_P(ReleaseButtonTest, actsOnTheRowHoveredLast) {
    const ReleaseCase& c = GetParam();
    // Hovers the row first in both cases, since it is the last hovered row that a release acts on.
    // Then it clicks either the option cell or a free spot of the picture.
    auto release = [&](int row) {
        Move(page->picture, overRow(row));
        if (c.overOptionCell) {
            Click(page->optionCells[row], c.button, Centre(page->optionCells[row]));
        } else {
            // Still inside the same row: for row 3 the point is 3 * 973 + 900 = 3819, and the next
            // row starts at 4 * 973 = 3892.
            QPoint uncovered = at(10000, 973.0 * row + 900);  // under the option cell
            Move(page->picture, uncovered);
            Click(page->picture, c.button, uncovered);
        }
    };
    release(0);
    // From 4 planes the left button gives 5 and the right one 3, while the middle one leaves the
    // 4.
    EXPECT_EQ(image()[293], c.planes);
    release(3);
    // One step on for each of the three buttons, so the expected value is no part of the case.
    EXPECT_EQ(image()[281], 1);
}

// Every button is tried over the cell and over the free picture, with the same result expected in
// both places.
INSTANTIATE_TEST_SUITE_P(Buttons, ReleaseButtonTest,
                         ::testing::Values(ReleaseCase{"cell_left", true, Qt::LeftButton, 5},
                                           ReleaseCase{"cell_right", true, Qt::RightButton, 3},
                                           ReleaseCase{"cell_middle", true, Qt::MiddleButton, 4},
                                           ReleaseCase{"picture_left", false, Qt::LeftButton, 5},
                                           ReleaseCase{"picture_right", false, Qt::RightButton, 3},
                                           ReleaseCase{"picture_middle", false, Qt::MiddleButton,
                                                       4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sortie::fixture
