/*
 * Checks that the main window scales its pages to the screen and that clicks and hovers still
 * reach the right controls. Each test works out the scale and the place of a control from the
 * window and page sizes, sends mouse events to the native window at that point, and watches the
 * action or page that should answer. The expected places are thus independent of the window's own
 * arithmetic. The small screens run with the window's default limit, under which pages are not
 * enlarged; the large ones raise that limit first.
 */
#include <QAction>
#include <QSignalSpy>
#include <algorithm>

#include "app/widgets/command_line.h"
#include "map/world.h"
#include "tests/app/widgets/widget_fixture.h"

namespace sortie::fixture {
namespace {

// The main window over a screen smaller than its pages.
class SmallScreenTest : public WidgetTest, public ::testing::WithParamInterface<QSize> {
protected:
    // Builds the window by hand instead of through start(), because the screen size has to be
    // passed in from the test parameter. The base SetUp comes first, as the session is started
    // from the fixture's folders.
    void SetUp() override {
        WidgetTest::SetUp();
        auto session = app::Session::StartUp(folders);
        ASSERT_TRUE(session) << session.error().describe();
        window = std::make_unique<app::MainWindow>(std::move(session).value(), GetParam());
        ASSERT_TRUE(window->mapPage->showTerrain());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Puts the pointer at a known place beside the pages: at 960 x 540 the aircraft page
        // begins about 107 pixels from the left edge.
        QTest::mouseMove(window->windowHandle(), QPoint(1, 1));
    }

    // Where a control's point shows in the window: its page scaled by s and
    // centred, worked out here from the sizes alone.
    QPoint shownAt(QWidget* page, QWidget* control, QPoint at, double s) {
        // mapTo gives the point in the page's unscaled units; it is then multiplied by s and moved
        // by the page's corner. At 960 x 540 s is 540 / 723 = 0.747, the aircraft page's corner is
        // (106.9, 0), and its point (100, 100) shows at (182, 75).
        const QSizeF screen = window->size();
        const QPointF corner((screen.width() - s * page->width()) / 2,
                             (screen.height() - s * page->height()) / 2);
        return (corner + s * QPointF(control->mapTo(page, at))).toPoint();
    }
    // The events go to the native window and not to the button, so the window itself has to find
    // the control under the point.
    void clickAt(QPoint at) {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    double expectedScale() {
        // Both pages share one scale, so it is taken from the larger width and the larger height
        // of the two. The tighter direction decides, and 1.0 caps the result: 1024 x 768 would
        // allow 1.025 and gives 1.
        const QSize page = window->aircraftPage->size().expandedTo(window->mapPage->size());
        return std::min({1.0, static_cast<double>(window->width()) / page.width(),
                         static_cast<double>(window->height()) / page.height()});
    }
    // FLY! with a game that cannot start and no wine on the path: the launch
    // path answers with a message and starts nothing.
    void clickFly(QWidget* page, QWidget* fly, double s) {
        // The file has to exist, so that the launch is tried and fails at starting it, not at
        // finding it.
        WriteFile(dir / "eaw.exe", std::string("MZ not a program here"));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString((dir / "nothing-here").string()));
        clickAt(shownAt(page, fly, Centre(fly), s));
        // The environment belongs to the whole test process, so the old path goes back right after
        // the click.
        qputenv("PATH", path);
    }
};

TEST_P(SmallScreenTest, thePagesAreScaledToFitAndEveryControlIsReachedAtItsScaledPlace) {
    // 999 x 723 pages: scaled at 960 x 540, shown as they are at 1024 x 768.
    const double s = expectedScale();
    EXPECT_EQ(s < 1.0, GetParam().width() < 1000);
    EXPECT_DOUBLE_EQ(window->pageScale(), s);
    app::AircraftPageWidget* aircraft = window->aircraftPage;
    app::MapPageWidget* map = window->mapPage;
    for (QWidget* page : {static_cast<QWidget*>(aircraft), static_cast<QWidget*>(map)}) {
        // QRect counts both corner points as inside, and both are rounded to whole pixels; the
        // check below therefore allows one pixel on each side.
        const QRect shown(shownAt(page, page, QPoint(0, 0), s),
                          shownAt(page, page, QPoint(page->width(), page->height()), s));
        EXPECT_TRUE(window->rect().adjusted(-1, -1, 1, 1).contains(shown)) << "page fits";
    }

    QSignalSpy fly(window->commands().fly, &QAction::triggered);
    clickFly(aircraft, aircraft->flyButton, s);
    EXPECT_EQ(fly.count(), 1);
    EXPECT_TRUE(takeMessage().contains("could not be started")) << "the launch path ran";

    QSignalSpy exit(window->commands().exit, &QAction::triggered);
    clickAt(shownAt(aircraft, aircraft->exitButton, Centre(aircraft->exitButton), s));
    EXPECT_EQ(exit.count(), 1);

    // A click beside a control reaches nothing: the places are the scaled ones.
    clickAt(shownAt(aircraft, aircraft->mapPageButton, QPoint(-30, -30), s));
    EXPECT_FALSE(map->isVisible());
    clickAt(shownAt(aircraft, aircraft->mapPageButton, Centre(aircraft->mapPageButton), s));
    ASSERT_TRUE(map->isVisible());
    EXPECT_FALSE(aircraft->isVisible());

    QSignalSpy mapFly(window->commands().fly, &QAction::triggered);
    clickFly(map, map->flyButton, s);
    EXPECT_EQ(mapFly.count(), 1);
    // Takes the message of this second launch away too; its text was checked for the first.
    takeMessage();
    // A new spy counts from its own creation, so the earlier EXIT click is not in it and one click
    // gives 1.
    QSignalSpy end(window->commands().exit, &QAction::triggered);
    clickAt(shownAt(map, map->endButton, Centre(map->endButton), s));
    EXPECT_EQ(end.count(), 1);
}

TEST_P(SmallScreenTest, hoverOnTheScaledMapNamesTheTargetInThePagesOwnUnits) {
    const double s = expectedScale();
    app::MapPageWidget* map = window->mapPage;
    clickAt(shownAt(window->aircraftPage, window->aircraftPage->mapPageButton,
                    Centre(window->aircraftPage->mapPageButton), s));
    ASSERT_TRUE(map->isVisible());
    const gamedata::Target& t = window->session().data().targets.targets[127];
    // The target's world position becomes a pixel of the 960 x 480 map picture, and shownAt
    // carries that to the scaled place in the window. The name comes out right only if the window
    // undoes the scale before the map looks for a target.
    const QPoint pixel(static_cast<int>(map::world::PixelX(t.X, 960)),
                       static_cast<int>(map::world::PixelY(t.Z, 480)));
    QTest::mouseMove(window->windowHandle(), shownAt(map, map->mapPicture, pixel, s));
    EXPECT_EQ(map->pointedName->text().toStdString(), t.name);
}

TEST_P(SmallScreenTest, aNewScreenSizeFitsAndCentresThePagesAgain) {
    app::AircraftPageWidget* aircraft = window->aircraftPage;
    QSignalSpy exit(window->commands().exit, &QAction::triggered);

    // Larger than the pages both ways, yet the scale stays at 1: enlarging needs setLargestScale,
    // which this test does not call.
    window->resize(1280, 800);  // as the screen's new size is applied
    QApplication::processEvents();
    EXPECT_EQ(window->pageScale(), 1.0);
    clickAt(shownAt(aircraft, aircraft->exitButton, Centre(aircraft->exitButton), 1.0));
    EXPECT_EQ(exit.count(), 1) << "EXIT at its unscaled, centred place";

    // The height decides now: 500 / 723 = 0.692 against 900 / 999 = 0.901.
    window->resize(900, 500);
    QApplication::processEvents();
    const double s = expectedScale();
    EXPECT_DOUBLE_EQ(window->pageScale(), s);
    clickAt(shownAt(aircraft, aircraft->exitButton, Centre(aircraft->exitButton), s));
    EXPECT_EQ(exit.count(), 2);
}

// A screen larger than the pages: they fill it by the largest factor that
// fits, as the program starts them, and are reached at their scaled places;
// --scale 1 keeps them 1:1.
class LargeScreenTest : public SmallScreenTest {};

TEST_P(LargeScreenTest, thePagesAreScaledUpToFillTheScreenAndOneKeepsThemOneToOne) {
    window->setLargestScale(app::kLargestScale);
    const QSize page = window->aircraftPage->size().expandedTo(window->mapPage->size());
    // Without the cap of expectedScale: 1920 x 1080 gives min(1.922, 1.494) = 1.494, and 3840 x
    // 2160 gives 2.988. The test needs kLargestScale to be no smaller than that.
    const double s = std::min(static_cast<double>(window->width()) / page.width(),
                              static_cast<double>(window->height()) / page.height());
    ASSERT_GT(s, 1.0);
    EXPECT_DOUBLE_EQ(window->pageScale(), s);
    app::AircraftPageWidget* aircraft = window->aircraftPage;
    const QRect shown(
        shownAt(aircraft, aircraft, QPoint(0, 0), s),
        shownAt(aircraft, aircraft, QPoint(aircraft->width(), aircraft->height()), s));
    EXPECT_TRUE(window->rect().adjusted(-1, -1, 1, 1).contains(shown)) << "page fits";
    // One direction is enough, since the page keeps its proportions; the two pixels make up for
    // rounding.
    EXPECT_TRUE(shown.width() + 2 >= window->width() || shown.height() + 2 >= window->height())
        << "and fills the screen one way";

    QSignalSpy exit(window->commands().exit, &QAction::triggered);
    clickAt(shownAt(aircraft, aircraft->exitButton, Centre(aircraft->exitButton), s));
    EXPECT_EQ(exit.count(), 1);
    clickAt(shownAt(aircraft, aircraft->mapPageButton, Centre(aircraft->mapPageButton), s));
    EXPECT_TRUE(window->mapPage->isVisible());

    // Lowering the limit has to refit the pages at once, with no resize in between.
    window->setLargestScale(1);
    EXPECT_EQ(window->pageScale(), 1.0);
    clickAt(shownAt(window->mapPage, window->mapPage->endButton, Centre(window->mapPage->endButton),
                    1.0));
    EXPECT_EQ(exit.count(), 2) << "END at its 1:1, centred place";
}

// Tests belong to the suite they name, so the SmallScreenTest cases are not run at these sizes
// although the fixture derives from it.
INSTANTIATE_TEST_SUITE_P(Screens, LargeScreenTest,
                         ::testing::Values(QSize(1920, 1080), QSize(3840, 2160)),
                         [](const auto& info) {
                             // Names the case after its screen, as 1920x1080. Test names may hold
                             // just letters, digits and underscores, so the size cannot be written
                             // with spaces or signs.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest,
                         ::testing::Values(QSize(960, 540), QSize(1024, 768)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace sortie::fixture
