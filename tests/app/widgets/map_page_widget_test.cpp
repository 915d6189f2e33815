#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>

#include "app/logic/map_page.h"
#include "map/world.h"
#include "tests/app/widgets/widget_fixture.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// A red pixel on the row through c, within a marker's radius of it.
bool MarkerAround(const QImage& image, QPoint c) {
    int r = static_cast<int>(map::world::PixelLength(map::kMarkerRadius, image.width()));
    for (int dx = -r - 1; dx <= r + 1; ++dx) {
        if (image.pixelColor(c + QPoint(dx, 0)) == QColor(255, 0, 0))
            return true;
    }
    return false;
}

class MapPageWidgetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(start()) << failure.toStdString();
        Click(window->Frame2->Label12, Qt::LeftButton, Centre(window->Frame2->Label12));
        page = window->Frame4;
    }

    const gamedata::Target& target(int record) {
        return window->session().data().targets.targets[record];
    }
    // The pixel of Picture1 that shows a target's place.
    QPoint pixelOf(const gamedata::Target& t) {
        return QPoint(static_cast<int>(map::world::PixelX(t.X, 960)),
                      static_cast<int>(map::world::PixelY(t.Z, 480)));
    }
    const mission::MissionImage& image() { return window->session().mission().image; }
    // The marked target nearest to the place that best() prefers.
    template <typename Better>
    const gamedata::Target& mostTarget(Better better) {
        const auto& all = window->session().data().targets.targets;
        const gamedata::Target* most = nullptr;
        for (const gamedata::Target& t : all) {
            if (map::world::StrictlyInside(t.X, t.Z) && (!most || better(t, *most)))
                most = &t;
        }
        return *most;
    }

    app::MapPageWidget* page = nullptr;
};

TEST_F(MapPageWidgetTest, labelsSwitchThePages) {
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(window->Frame2->isVisible());
    Click(page->Label13, Qt::LeftButton, Centre(page->Label13));
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(window->Frame2->isVisible());
}

TEST_F(MapPageWidgetTest, markersAreDrawnOverThePictureButNeverIntoTheFile) {
    QPoint c = pixelOf(target(127));
    EXPECT_EQ(page->Picture1->picture().size(), QSize(960, 480));
    EXPECT_TRUE(MarkerAround(page->Picture1->picture().toImage(), c));
    EXPECT_FALSE(MarkerAround(QImage(QString::fromStdString((dir / "MyWorld.bmp").string())), c));
}

TEST_F(MapPageWidgetTest, theShownPictureIsTheTerrainUnderTheCoresMarkerOverlay) {
    const QImage shown = page->Picture1->picture().toImage();
    const QImage terrain(QString::fromStdString((dir / "MyWorld.bmp").string()));
    const map::Picture overlay = window->session().mapPage().MarkerOverlay();
    ASSERT_EQ(shown.size(), QSize(overlay.width, overlay.height));
    ASSERT_EQ(terrain.size(), shown.size());
    int marked = 0;
    for (int y = 0; y < overlay.height; ++y) {
        for (int x = 0; x < overlay.width; ++x) {
            const QColor expected =
                overlay.alpha(x, y) == 255 ? QColor(255, 0, 0) : terrain.pixelColor(x, y);
            marked += overlay.alpha(x, y) == 255;
            ASSERT_EQ(shown.pixelColor(x, y), expected) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_GT(marked, 1000) << "the demo's 300 targets are all marked";
}

TEST_F(MapPageWidgetTest, hoverNamesTheTargetAndAClickPicksHomeBaseThenTarget) {
    const gamedata::Target& base = target(40);
    ASSERT_TRUE(base.airfield);
    Move(page->Picture1, pixelOf(base));
    EXPECT_EQ(page->Label6->text().toStdString(), base.name);
    EXPECT_EQ(page->Label10->text().toStdString(), base.name + " (Airfield)");
    EXPECT_TRUE(page->Label10->isVisible());

    Click(page->Picture1, Qt::LeftButton, pixelOf(base));
    EXPECT_EQ(image()[301], 40);
    EXPECT_EQ(image()[302], 0);
    EXPECT_EQ(page->Label2[1]->text().toStdString(), base.name + " (Airfield)");
    EXPECT_TRUE(page->Targo[0]->isChecked());

    const gamedata::Target& goal = target(12);
    Move(page->Picture1, pixelOf(goal));
    EXPECT_EQ(page->Label10->text().toStdString(), goal.name);  // target mode: the bare name
    Click(page->Picture1, Qt::LeftButton, pixelOf(goal));
    EXPECT_EQ(image()[289], 12);
    EXPECT_EQ(image()[290], 0);
    EXPECT_EQ(page->Label2[0]->text().toStdString(), goal.name);
    EXPECT_TRUE(page->Targo[1]->isChecked());
    EXPECT_TRUE(window->Frame2->Label9->text().contains(
        QString::fromStdString("My current target: " + goal.name + "\n")));
}

TEST_F(MapPageWidgetTest, aDoubleClickOnTheMapPicksOnceAndTwoClicksPickTwice) {
    const gamedata::Target& base = target(40);
    ASSERT_TRUE(base.airfield);
    for (bool twoClicks : {false, true}) {
        Click(page->Targo[0], Qt::LeftButton, QPoint(6, page->Targo[0]->height() / 2));
        ASSERT_TRUE(page->Targo[0]->isChecked());
        const std::uint8_t homeBase = image()[301];
        ASSERT_NE(homeBase, 40);
        Move(page->Picture1, pixelOf(base));
        if (twoClicks) {
            Click(page->Picture1, Qt::LeftButton, pixelOf(base));
            Click(page->Picture1, Qt::LeftButton, pixelOf(base));
            EXPECT_EQ(image()[301], 40) << "the second click picks the home base";
        } else {
            DoubleClick(page->Picture1, Qt::LeftButton, pixelOf(base));
            EXPECT_EQ(image()[301], homeBase) << "the home base stays";
            EXPECT_TRUE(page->Targo[1]->isChecked());
        }
        EXPECT_EQ(image()[289], 40) << (twoClicks ? "two clicks" : "double-click");
    }
}

TEST_F(MapPageWidgetTest, aRowChosenInTheTableIsWhatTheNextClickPicks) {
    page->Tg->selectRow(200);
    QPoint sea(480, 20);  // no marker near the top of the strait
    Move(page->Picture1, sea);
    EXPECT_TRUE(page->Label6->text().isEmpty());
    Click(page->Picture1, Qt::LeftButton, sea);
    EXPECT_EQ(image()[301], 200);
}

TEST_F(MapPageWidgetTest, theTablesShowTheCoresTextsAndHoverMakesTheTargetsRowCurrent) {
    const auto& targets = window->session().data().targets;
    const auto& airfields = window->session().data().airfields;
    QAbstractItemModel* tg = page->Tg->model();
    ASSERT_EQ(tg->rowCount(), static_cast<int>(targets.targets.size()));
    ASSERT_EQ(page->ADat->model()->rowCount(), airfields.rows() - 1);
    for (int c = 0; c < targets.columns(); ++c) {
        EXPECT_EQ(tg->index(40, c).data().toString().toStdString(), targets.cellText(41, c));
        EXPECT_EQ(tg->headerData(c, Qt::Horizontal).toString().toStdString(),
                  targets.cellText(0, c));
    }
    for (int c = 0; c < airfields.columns(); ++c) {
        EXPECT_EQ(page->ADat->model()->index(0, c).data().toString().toStdString(),
                  airfields.cellText(1, c));
    }

    Move(page->Picture1, pixelOf(target(40)));
    EXPECT_EQ(page->Tg->currentIndex().row(), 40);
    EXPECT_EQ(page->Tg->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(page->Tg->selectionModel()->isRowSelected(40));
    const QRect shown = page->Tg->visualRect(page->Tg->currentIndex());
    EXPECT_TRUE(page->Tg->viewport()->rect().contains(shown)) << "scrolled into sight";
    Move(page->Picture1, pixelOf(target(12)));
    EXPECT_EQ(page->Tg->currentIndex().row(), 12);
    EXPECT_FALSE(page->Tg->selectionModel()->isRowSelected(40)) << "the old row is left";
}

// Collects what a widget is asked to repaint.
struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(MapPageWidgetTest, hoverOntoATargetWhoseRowIsInSightRepaintsTheTwoRowsAlone) {
    Move(page->Picture1, pixelOf(target(41)));
    ASSERT_EQ(page->Tg->currentIndex().row(), 41);
    QApplication::processEvents();
    const QRect before = page->Tg->visualRect(page->Tg->model()->index(40, 0));
    ASSERT_TRUE(page->Tg->viewport()->rect().contains(before)) << "row 40 is in sight";

    PaintedRegion rows, header;
    page->Tg->viewport()->installEventFilter(&rows);
    page->Tg->horizontalHeader()->viewport()->installEventFilter(&header);
    Move(page->Picture1, pixelOf(target(40)));
    QApplication::processEvents();
    ASSERT_EQ(page->Tg->currentIndex().row(), 40);
    QRegion twoRows;  // their cells, without the grid lines between
    for (int r : {40, 41}) {
        for (int c = 0; c < page->Tg->model()->columnCount(); ++c)
            twoRows += page->Tg->visualRect(page->Tg->model()->index(r, c));
    }
    twoRows &= page->Tg->viewport()->rect();
    EXPECT_TRUE((twoRows - rows.region).isEmpty())
        << "the row left and the row taken are both drawn anew";
    EXPECT_TRUE((rows.region - twoRows.boundingRect().adjusted(-1, -1, 1, 1)).isEmpty())
        << "repainted " << rows.region.boundingRect().height() << " pixels high";
    EXPECT_TRUE(header.region.isEmpty());
}

TEST_F(MapPageWidgetTest, aFailedNewMapIsShownAndChangesNothing) {
    QImage before = page->Picture1->picture().toImage();
    fs::remove(dir / "eaw16.hm");
    Click(page->Label4, Qt::LeftButton, Centre(page->Label4));
    EXPECT_TRUE(takeMessage().contains("eaw16.hm"));
    EXPECT_EQ(page->Label4->text(), "Make a new map");
    EXPECT_EQ(page->Picture1->picture().toImage(), before);
    EXPECT_EQ(image()[301], 95);
}

TEST_F(MapPageWidgetTest, aNewMapIsDrawnFromTheMapFilesFoundNow) {
    // Land a few pixels beside a target's marker, before and after the sea
    // covers the whole world.
    QPoint land = pixelOf(target(127)) + QPoint(1, 1);
    auto fileAt = [&](QPoint p) {
        return QImage(QString::fromStdString((dir / "MyWorld.bmp").string())).pixelColor(p);
    };
    const QColor sea(0, 128, 128);
    ASSERT_NE(fileAt(land), sea);
    ASSERT_NE(page->Picture1->picture().toImage().pixelColor(land), sea);

    WriteFile(dir / "eaw.tm", std::vector<std::uint8_t>(204800, 2));
    Click(page->Label4, Qt::LeftButton, Centre(page->Label4));
    EXPECT_EQ(page->Label4->text(), "Make a new map");
    EXPECT_EQ(page->Picture1->picture().toImage().pixelColor(land), sea);
    EXPECT_EQ(fileAt(land), sea);
    // The markers are drawn again over the new terrain.
    EXPECT_TRUE(MarkerAround(page->Picture1->picture().toImage(), pixelOf(target(127))));
}

TEST_F(MapPageWidgetTest, theFloatingNameStaysInsideTheMapAtTheRightAndTopEdges) {
    struct Side {
        const char* where;
        const gamedata::Target& target;
    };
    const Side sides[] = {
        {"rightmost", mostTarget([](const auto& a, const auto& b) { return a.X > b.X; })},
        {"topmost", mostTarget([](const auto& a, const auto& b) { return a.Z < b.Z; })},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.where);
        const QPoint at = pixelOf(side.target);
        Move(page->Picture1, at);
        ASSERT_TRUE(page->Label10->isVisible());
        const QRect name = page->Label10->geometry();
        EXPECT_TRUE(page->Picture1->rect().contains(name))
            << name.x() << "," << name.y() << " " << name.width() << "x" << name.height();
    }
    // The rightmost demo target is close enough to the edge that its name
    // turns left of the pointer; the topmost, that it goes below it.
    const gamedata::Target& right = sides[0].target;
    Move(page->Picture1, pixelOf(right));
    ASSERT_GT(pixelOf(right).x() + 2 * 6 + page->Label10->width(), 960);
    EXPECT_LT(page->Label10->geometry().right(), pixelOf(right).x());
    const gamedata::Target& top = sides[1].target;
    Move(page->Picture1, pixelOf(top));
    ASSERT_LT(pixelOf(top).y() - 6, 0);
    EXPECT_GT(page->Label10->y(), pixelOf(top).y());

    // Mid-map it floats right of the pointer as before.
    const gamedata::Target& mid = mostTarget([](const auto& a, const auto& b) {
        return std::abs(a.X - 41943040) + std::abs(a.Z + 419430400) <
               std::abs(b.X - 41943040) + std::abs(b.Z + 419430400);
    });
    Move(page->Picture1, pixelOf(mid));
    EXPECT_GT(page->Label10->x(), pixelOf(mid).x());
}

TEST_F(MapPageWidgetTest,
       aTerrainPictureOfAnotherSizeIsShownInTheMapsPlaceWithMarkersAtTheirPlaces) {
    // Started again, the program shows the MyWorld.bmp file that the first
    // start wrote, not the picture it drew.
    window.reset();
    ASSERT_TRUE(start()) << failure.toStdString();
    ASSERT_FALSE(window->session().builtTerrain());
    page = window->Frame4;
    Click(window->Frame2->Label12, Qt::LeftButton, Centre(window->Frame2->Label12));

    QImage odd(1400, 700, QImage::Format_RGB888);
    odd.fill(QColor(0, 0, 255));
    {
        QPainter painter(&odd);
        painter.fillRect(QRect(700, 0, 700, 700), QColor(0, 255, 0));  // right half green
    }
    ASSERT_TRUE(odd.save(QString::fromStdString((dir / "MyWorld.bmp").string()), "BMP"));
    const QRect place = page->Picture1->geometry();
    ASSERT_TRUE(page->showTerrain());

    EXPECT_EQ(page->Picture1->geometry(), place) << "covers no other control";
    EXPECT_EQ(place.size(), QSize(960, 480));
    const QImage shown = page->Picture1->picture().toImage();
    ASSERT_EQ(shown.size(), QSize(960, 480));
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
    Move(page->Picture1, pixelOf(right));
    EXPECT_EQ(page->Label6->text().toStdString(), right.name);
    Click(page->Picture1, Qt::LeftButton, pixelOf(right));
    EXPECT_EQ(page->Label2[1]->text().toStdString().rfind(right.name, 0), 0u)
        << "the click there picks it";
}

}  // namespace
}  // namespace sortie::fixture
