/*
 * Follows the program from the splash window to the main window, and the ways a start can fail.
 * Event filters on the splash record what was painted and when, because StartProgram returns only
 * after the splash has done its work and nothing can be looked at in between. Most tests call
 * StartProgram or the fixture's start() in this process and then inspect the window or the failure
 * text; the last one runs the real program and reads its exit code and error output. The terrain
 * picture a first start writes to MyWorld.bmp decides what later starts do.
 */
#include <optional>

#include <QApplication>
#include <QProcess>
#include <QScreen>

#include "map/terrain_map.h"
#include "tests/app/widgets/widget_fixture.h"

namespace sortie::fixture {
namespace {

// Records the text of a label each time it is painted.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : label_(label) { label->installEventFilter(this); }
    // Notes the text just before the label paints it. Repeated paints of the same text are kept as
    // one entry, so the list shows changes and not repaints. Returning false lets the paint go on
    // to the label.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && (texts.empty() || texts.back() != label_->text())) {
            texts.push_back(label_->text());
        }
        return false;
    }
    std::vector<QString> texts;

private:
    // Not owned; the label has to outlive this object.
    QLabel* label_;
};

class StartUpTest : public WidgetTest {
protected:
    // Starts the program on a fresh splash and returns the texts its warning line showed, in
    // order. The window and any failure text stay in the fixture. The recorder is a local object,
    // and its destruction takes it off the label, while the splash lives on.
    std::vector<QString> startWatchingTheSplash() {
        splash = std::make_unique<app::SplashWindow>();
        PaintedTexts painted(splash->warningLine);
        window = app::StartProgram(folders, *splash, [this](const QString& m) { failure = m; });
        return painted.texts;
    }
};

TEST_F(StartUpTest, firstStartShowsTheWaitTextThenTheTileCountThenTheAircraftPage) {
    std::vector<QString> texts = startWatchingTheSplash();
    ASSERT_TRUE(window) << failure.toStdString();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "Please wait a little while whilst I build the target map");
    // The second entry has to be a tile count already: any other text painted after the wait text
    // would push it back and fail here.
    EXPECT_TRUE(texts[1].startsWith("Reading the tilemap: ")) << texts[1].toStdString();
    EXPECT_EQ(texts.back(), "Reading the tilemap: 204800 out of 204800 tiles!");
    // The label repaints at most about 60 times a second, never once a tile.
    EXPECT_LT(texts.size(), 2000u);
    // The built picture is kept on disk, which is what lets a later start go without the tile
    // count.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString((dir / "MyWorld.bmp").string())));

    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->aircraftPage->isVisible());
    EXPECT_FALSE(window->mapPage->isVisible());
    for (int i = 0; i < 32; ++i)
        EXPECT_FALSE(window->aircraftPage->aircraftCells[i]->isVisible());
}

// What the warning line said when the title picture was first painted, and
// how often the picture was painted.
struct PicturePaints : QObject {
    // Must be set before the filter is installed, since the first paint reads it.
    QLabel* warning = nullptr;
    std::optional<QString> said;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // The optional tells "never painted" from "painted while the line was empty", and
            // keeps the text of the first paint alone.
            if (!said)
                said = warning->text();
        }
        return false;
    }
};

TEST_F(StartUpTest, theSplashIsFramelessAndItsPictureIsPaintedOnceBeforeTheTerrainBuild) {
    splash = std::make_unique<app::SplashWindow>();
    // windowFlags holds the window's type and its hints together, so the mask takes out the type
    // before it is compared.
    EXPECT_EQ(splash->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    PicturePaints first;
    first.warning = splash->warningLine;
    splash->logo->installEventFilter(&first);
    window = app::StartProgram(folders, *splash, [this](const QString& m) { failure = m; });
    // Taken off right after the start, so the count below covers StartProgram and nothing later.
    splash->logo->removeEventFilter(&first);
    ASSERT_TRUE(window) << failure.toStdString();
    ASSERT_TRUE(first.said);
    EXPECT_EQ(*first.said, app::SplashWindow::kWaitText);
    // The tile count repaints the warning line alone, never the picture again.
    EXPECT_EQ(first.paints, 1);
}

// Where the splash lay and how large its picture was when it was painted.
struct SplashPaints : QObject {
    QWidget* splash = nullptr;
    std::optional<QRect> place;
    QSize picture;
    bool eventFilter(QObject*, QEvent* event) override {
        // Keeps the first paint alone: what counts is the place the user sees first, not where the
        // splash ends up.
        if (event->type() == QEvent::Paint && !place) {
            place = splash->geometry();
            // The cast is unchecked, so splash must point at a SplashWindow and at no other
            // widget.
            picture = static_cast<app::SplashWindow*>(splash)->logo->pixmap().size();
        }
        return false;
    }
};

TEST_F(StartUpTest, theSplashCoversTheScreenThenGivesItsWindowBack) {
    splash = std::make_unique<app::SplashWindow>();
    SplashPaints paints;
    paints.splash = splash.get();
    splash->installEventFilter(&paints);
    window = app::StartProgram(folders, *splash, [this](const QString& m) { failure = m; });
    splash->removeEventFilter(&paints);
    ASSERT_TRUE(window) << failure.toStdString();
    ASSERT_TRUE(paints.place);
    EXPECT_EQ(*paints.place, QGuiApplication::primaryScreen()->availableGeometry());
    // The picture stretched to its box, not left at its own 640 x 480.
    EXPECT_EQ(paints.picture, splash->logo->size());
    // Hidden, still there, without a window of the screen's size behind it.
    EXPECT_FALSE(splash->isVisible());
    // Hiding alone would keep the native window; a null handle shows that it was given back while
    // the widget itself remains.
    EXPECT_EQ(splash->windowHandle(), nullptr);
    // A later map build still writes its line, unseen.
    splash->setWarning(app::SplashWindow::progressText(1));
    EXPECT_EQ(splash->warning(), app::SplashWindow::progressText(1));
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(StartUpTest, laterStartsLoadTheKeptPicture) {
    // The first start is here to write the picture; its window goes before the second start loads
    // it.
    ASSERT_TRUE(start());
    window.reset();
    std::vector<QString> texts = startWatchingTheSplash();
    ASSERT_TRUE(window);
    for (const QString& t : texts)
        EXPECT_FALSE(t.startsWith("Reading")) << t.toStdString();
    // Decoded for the map page's first show, not before the first frame.
    EXPECT_TRUE(window->mapPage->mapPicture->picture().isNull());
    // Showing the page is what loads the picture, now at its full 960 x 480.
    window->showMapPage();
    EXPECT_EQ(window->mapPage->mapPicture->picture().size(), QSize(960, 480));
}

// The program's own start makes the hidden map page after the first frame:
// the same page, at the same place, with the same picks as one made at once;
// a show before that frame makes it then.
TEST_F(StartUpTest, theMapPageMadeAfterTheFirstFrameIsTheOneMadeAtOnce) {
    // An ordinary start gives the values to compare with. They are copied out as plain values
    // because atOnce dies with its window.
    ASSERT_TRUE(start());
    app::MapPageWidget* atOnce = window->mapPage;
    ASSERT_TRUE(atOnce);
    const QRect place = atOnce->geometry();
    const QString target = atOnce->placeNames[0]->text();
    const QString home = atOnce->placeNames[1]->text();
    const QString bearing = atOnce->routeBearing->text();
    window.reset();

    for (const bool showFirst : {false, true}) {
        SCOPED_TRACE(showFirst ? "shown before the first frame" : "after the first frame");
        splash = std::make_unique<app::SplashWindow>();
        // The last argument puts off making the map page, so it is still null when StartProgram
        // returns; no events have been run since.
        window = app::StartProgram(
            folders, *splash, [this](const QString& m) { failure = m; }, std::nullopt, true);
        ASSERT_TRUE(window) << failure.toStdString();
        EXPECT_EQ(window->mapPage, nullptr);
        if (showFirst) {
            window->showMapPage();
            ASSERT_TRUE(window->mapPage);
            EXPECT_TRUE(window->mapPage->isVisible());
            EXPECT_FALSE(window->aircraftPage->isVisible());
        } else {
            // The page is made from the event loop, which qWaitFor keeps running. It must come up
            // hidden and without its picture, so that the aircraft page stays in front.
            ASSERT_TRUE(QTest::qWaitFor([this] { return window->mapPage != nullptr; }));
            EXPECT_FALSE(window->mapPage->isVisible());
            EXPECT_TRUE(window->aircraftPage->isVisible());
            EXPECT_TRUE(window->mapPage->mapPicture->picture().isNull());
            window->showMapPage();
        }
        app::MapPageWidget* later = window->mapPage;
        EXPECT_EQ(later->geometry(), place);
        EXPECT_EQ(later->placeNames[0]->text(), target);
        EXPECT_EQ(later->placeNames[1]->text(), home);
        EXPECT_EQ(later->routeBearing->text(), bearing);
        EXPECT_EQ(later->mapPicture->picture().size(), QSize(960, 480));
        window->showAircraftPage();
        EXPECT_FALSE(later->isVisible());
        // Each round needs a start of its own, as the page is made once per window.
        window.reset();
    }
}

TEST_F(StartUpTest, mainWindowCoversTheScreenWithCentredPages) {
    app::MainWindow* w = start();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "ZOT" + QString(85, ' ') + "Skyquill");
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(w->size(), screen);
    EXPECT_EQ(w->aircraftPage->size(), QSize(999, 723));
    EXPECT_EQ(w->mapPage->size(), QSize(993, 687));
    // On the test screen of 1280 x 800 this is (1280 - 999) / 2 = 140, and the map page's top is
    // (800 - 687) / 2 = 56. Both pages fit, so neither is scaled.
    EXPECT_EQ(w->aircraftPage->x(), (screen.width() - 999) / 2);
    EXPECT_EQ(w->mapPage->y(), (screen.height() - 687) / 2);
}

TEST_F(StartUpTest, defaultSummaryHasEighteenLines) {
    ASSERT_TRUE(start());
    QStringList lines = window->aircraftPage->summary->text().split('\n');
    ASSERT_EQ(lines.size(), 19);  // the last line ends with a break too
    // First, eighth and last lines are picked out: a line lost or added in between would shift the
    // later ones and show up here.
    EXPECT_EQ(lines[0], "My aircraft: Spitfire Mk I");
    EXPECT_EQ(lines[7], "Year:1940");
    EXPECT_EQ(lines[17], "Air start");
    EXPECT_EQ(lines[18], "");
}

TEST_F(StartUpTest, aMissingFileStopsStartUpWithoutTheMainWindow) {
    std::filesystem::remove(dir / "Airfield.dat");
    EXPECT_EQ(start(), nullptr);
    EXPECT_TRUE(failure.contains("Airfield.dat")) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QString::fromStdString(folders.dataDir.string())));
    // start() returning null does not rule out a window left open, so all top-level widgets are
    // searched. The cast gives null for those of another class.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<app::MainWindow*>(w) && w->isVisible());
    }
}

TEST_F(StartUpTest, aDamagedTerrainPictureIsDrawnAnewAndTheSplashSaysWhy) {
    WriteFile(dir / "MyWorld.bmp", std::string("not a bitmap"));
    std::vector<QString> texts = startWatchingTheSplash();
    ASSERT_TRUE(window) << failure.toStdString();
    ASSERT_GE(texts.size(), 3u);
    // The reason comes between the wait text and the tile count, so it is seen before the rebuild
    // starts to overwrite the line.
    EXPECT_TRUE(texts[1].contains("MyWorld.bmp") && texts[1].contains("drawn anew"))
        << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith("Reading the tilemap: ")) << texts[2].toStdString();
    window->showMapPage();
    EXPECT_EQ(window->mapPage->mapPicture->picture().size(), QSize(960, 480));
    // A 54-byte header and three bytes a pixel, 1382454 in all. A row of 960 * 3 = 2880 bytes
    // divides by four, so it needs no padding. The size shows that the damaged file was replaced
    // by a full one.
    EXPECT_EQ(std::filesystem::file_size(dir / "MyWorld.bmp"), 54u + 960 * 480 * 3);
}

TEST_F(StartUpTest, aShortPictureListStopsStartUp) {
    // The file is there and readable but has a single entry, so the start must check the length of
    // the list and not just its presence.
    WriteFile(dir / "ZOT" / "ZotPic.txt", std::string("only=one\r\n"));
    EXPECT_EQ(start(), nullptr);
    EXPECT_TRUE(failure.contains("ZotPic.txt")) << failure.toStdString();
}

}  // namespace
}  // namespace sortie::fixture

namespace sortie::fixture {
namespace {

// The program itself, started in a game folder that lacks a file.
TEST_F(StartUpTest, theProgramEndsWithStatusOneAndSaysWhichFile) {
    std::filesystem::remove(dir / "pnames.str");
    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    // The child keeps the system's environment and gets a platform setting of its own: the one
    // made for this test run names a screen.json relative to a folder in which the child does not
    // run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(SORTIE_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.contains("sortie: ") && err.contains("pnames.str")) << err.toStdString();
}

}  // namespace
}  // namespace sortie::fixture
