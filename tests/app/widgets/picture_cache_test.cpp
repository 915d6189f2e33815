/*
 * Exercises the picture cache alone and then inside the main window. The cache tests ask for a
 * picture, get a null pointer while it is still to come, and run the event loop until it is ready;
 * counters for reads, decodes and bytes held show how it got there. The pipe tests put a named
 * pipe where the window expects a file and then start the window, hover a row or show the report.
 * A Watchdog ends the whole run if such a step blocks, since a hung window thread could not report
 * its own failure.
 */
#include <QApplication>
#include <QImage>
#include <QObject>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "app/widgets/form_units.h"
#include "app/widgets/picture_cache.h"
#include "tests/app/widgets/widget_fixture.h"
#include "tests/support/named_pipe.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Ends the test program when the window's thread does not come back from what
// follows in time: it is blocked in the system, which no test can undo.
class Watchdog {
public:
    // The thread waits on the future of done_ for 20 seconds. The destructor fulfils the promise,
    // so a step that comes back lets the thread end quietly. The limit runs from construction to
    // the end of the scope, so whatever follows in the test must fit into it, waits of up to 10
    // seconds included.
    explicit Watchdog(const char* what)
        : thread_([what, done = done_.get_future()] {
              if (done.wait_for(20s) != std::future_status::ready) {
                  std::fprintf(stderr, "%s did not return: the window's thread is blocked\n", what);
                  std::fflush(stderr);
                  // _Exit runs no destructors and no exit handlers, which could block on the same
                  // stuck thread; the message is therefore flushed by hand first.
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        // The promise is set before the join; the other way round the join would last the full 20
        // seconds and end the program.
        done_.set_value();
        thread_.join();
    }

private:
    // Declared before thread_, because members are built in this order and the thread's
    // initialiser already takes the future from done_.
    std::promise<void> done_;
    std::thread thread_;
};

// Writes one flat colour at 64 x 48 and hands the path back, so that a test can make and name the
// file in one line. JPEG is lossy, so the tests compare colours with a threshold and not exactly.
fs::path PaintedJpeg(const fs::path& file, Qt::GlobalColor colour) {
    QImage painted(64, 48, QImage::Format_RGB32);
    painted.fill(colour);
    EXPECT_TRUE(painted.save(QString::fromStdString(file.string()), "jpg"));
    return file;
}

TEST(PictureCacheTest, decodesOnItsOwnThreadAtTheShownSizeAndReadsAgainOnlyAChangedFile) {
    TempDir dir;
    const fs::path file = PaintedJpeg(dir / "picture.jpg", Qt::darkGreen);
    const QSize size(32, 24);
    QObject owner;
    std::vector<fs::path> told;
    app::PictureCache cache(&owner, [&](const fs::path& path) { told.push_back(path); });

    // Apart from find and ready nothing is called before the wait below, so asking for a picture
    // is enough to have it loaded.
    EXPECT_EQ(cache.find(file, size), nullptr) << "never decoded on the asking thread";
    EXPECT_FALSE(cache.ready(file, size));
    // qWaitFor keeps the event loop running while it polls; a plain sleep here would hold up
    // whatever the picture thread queues for this one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache.ready(file, size); }, 10000));
    EXPECT_EQ(told, std::vector<fs::path>{file});
    const QPixmap* shown = cache.find(file, size);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), size);
    // Both forms count: 32 * 24 * 4 = 3072 bytes of pixels and the bytes of the file as read.
    EXPECT_EQ(cache.bytesHeld(), 32 * 24 * 4 + static_cast<qint64>(fs::file_size(file)));
    EXPECT_EQ(cache.reads(), 1);
    EXPECT_EQ(cache.decodes(), 1);

    EXPECT_FALSE(cache.ready(file, QSize(16, 12))) << "another size is decoded anew";
    cache.prepare({file}, size);
    // Leaves time for a wrong second read to happen; checked at once, the count could still be 1
    // by luck.
    QTest::qWait(50);
    EXPECT_EQ(cache.reads(), 1) << "a file read is not read again";

    PaintedJpeg(file, Qt::red);
    // The rewrite may fall within the same tick of the file clock as the first write, so the time
    // is moved 5 seconds on to make the change certain to show.
    fs::last_write_time(file, fs::last_write_time(file) + 5s);
    EXPECT_FALSE(cache.known(file));
    EXPECT_EQ(cache.find(file, size), nullptr) << "a changed file is read again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache.ready(file, size); }, 10000));
    EXPECT_EQ(cache.reads(), 2);
    // Dark green has no red in it, so a value above 200 can come only from the new picture.
    EXPECT_GT(qRed(cache.find(file, size)->toImage().pixel(5, 5)), 200);

    // Nothing there, or nothing that is a picture: an empty pixmap.
    ASSERT_NE(cache.find(dir / "missing.jpg", size), nullptr);
    // A missing file is answered at once with a pointer to an empty pixmap, while a null pointer
    // means "not yet". Callers must keep the two apart.
    EXPECT_TRUE(cache.find(dir / "missing.jpg", size)->isNull());
    EXPECT_TRUE(cache.find({}, size)->isNull());
    WriteFile(dir / "notes.jpg", std::string("no picture"));
    // This file exists, so it has to be read before it proves to be no picture: first "not yet",
    // then empty.
    EXPECT_EQ(cache.find(dir / "notes.jpg", size), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache.ready(dir / "notes.jpg", size); }, 10000));
    EXPECT_TRUE(cache.find(dir / "notes.jpg", size)->isNull());
}

// Six files where the budget holds three decoded pictures and their bytes:
// the wanted ones are held, the others give way, and one wanted again is
// decoded from its bytes without a read.
TEST(PictureCacheTest, holdsTheWantedPicturesWithinItsBudget) {
    TempDir dir;
    const QSize size(100, 100);
    std::vector<fs::path> files;
    const Qt::GlobalColor colours[] = {Qt::red,  Qt::green,   Qt::blue,
                                       Qt::cyan, Qt::magenta, Qt::yellow};
    for (int k = 0; k < 6; ++k)
        files.push_back(PaintedJpeg(dir / ("p" + std::to_string(k) + ".jpg"), colours[k]));
    qint64 fileBytes = 0;
    for (const fs::path& file : files)
        fileBytes += static_cast<qint64>(fs::file_size(file));
    // 3 * 100 * 100 * 4 = 120000 bytes for three decoded pictures, plus the bytes of all six
    // files, so the files can stay in memory while decoded pictures compete for the rest.
    const qint64 budget = 3 * 100 * 100 * 4 + fileBytes;
    QObject owner;
    app::PictureCache cache(&owner, nullptr, budget);
    cache.prepare(files, size);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // known asks for the file's bytes alone, ready for a decoded picture of the given
            // size.
            return std::all_of(files.begin(), files.end(),
                               [&](const fs::path& f) { return cache.known(f); });
        },
        10000));
    EXPECT_EQ(cache.reads(), 6);
    EXPECT_EQ(cache.decodes(), 0) << "read ahead, decoded only when wanted";

    // Wants the given pictures, waits until all are ready together and checks that the budget
    // still holds.
    auto wanted = [&](std::vector<fs::path> paths) {
        cache.want(paths, size);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(paths.begin(), paths.end(),
                                   [&](const fs::path& f) { return cache.ready(f, size); });
            },
            10000));
        EXPECT_LE(cache.bytesHeld(), budget);
    };
    wanted({files[0], files[1], files[2]});
    wanted({files[3], files[4], files[5]});
    // The second three need the full 120000 bytes, so the first three cannot stay decoded.
    EXPECT_FALSE(cache.ready(files[0], size)) << "put aside for the wanted ones";
    const int decodes = cache.decodes();
    wanted({files[0], files[3]});
    EXPECT_EQ(cache.reads(), 6);
    // files[3] is still decoded from the call before and files[0] is not, so two wanted pictures
    // cost one decode, and no read.
    EXPECT_EQ(cache.decodes(), decodes + 1);
    EXPECT_GT(qRed(cache.find(files[0], size)->toImage().pixel(50, 50)), 200);
}

TEST(PictureCacheTest, decodeScalesWhileDecodingAndRefusesWhatIsNoPlainFile) {
    TempDir dir;
    const fs::path file = PaintedJpeg(dir / "picture.jpg", Qt::darkGreen);
    const QImage decoded = app::PictureCache::Decode(file, QSize(30, 20));
    // 64 x 48 is 4:3 and 30 x 20 is 3:2: the size asked for is met exactly and the proportions
    // give way.
    EXPECT_EQ(decoded.size(), QSize(30, 20));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);

    EXPECT_TRUE(app::PictureCache::Decode(dir / "missing.jpg", QSize(30, 20)).isNull());
    EXPECT_TRUE(app::PictureCache::Decode(dir.path(), QSize(30, 20)).isNull()) << "a folder";
    // The pipe comes last because a skip ends the test here, and the checks above should run on
    // every system.
    if (!MakeNamedPipe(dir / "pipe.jpg"))
        GTEST_SKIP() << kNoNamedPipesHere;
    EXPECT_TRUE(ReturnsInTime("Decode of a named pipe", [&] {
                    return app::PictureCache::Decode(dir / "pipe.jpg", QSize(30, 20));
                }).isNull());
}

// Quitting while the picture thread is deep in a big picture: the cache
// goes without waiting for it, and the thread ends alone.
TEST(PictureCacheTest, goesAtOnceWhileItsThreadIsInsideAPicture) {
    TempDir dir;
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb(x * 7 + y, x ^ y, y * 3);  // hard to compress, slow to decode
    }
    const fs::path file = dir / "big.png";
    ASSERT_TRUE(big.save(QString::fromStdString(file.string()), "png", 100));
    // Lets go of 4000 * 3000 * 4 = 48 MB before the cache starts on the file.
    big = QImage();

    QObject owner;
    auto cache = std::make_unique<app::PictureCache>(&owner, nullptr);
    const QSize size(800, 600);
    cache->want({file}, size);
    QTest::qWait(30);  // inside the decode by now
    const auto before = std::chrono::steady_clock::now();
    cache.reset();
    const auto gone = std::chrono::steady_clock::now();
    // The decode alone takes much longer than the cache took to go.
    const auto decodeStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(app::PictureCache::Decode(file, size).isNull());
    const auto decode = std::chrono::steady_clock::now() - decodeStart;
    // Compared with a decode timed on the same machine, so that no fixed number of milliseconds
    // has to suit fast and slow ones alike.
    EXPECT_LT(gone - before, decode / 2)
        << std::chrono::duration_cast<std::chrono::milliseconds>(gone - before).count()
        << " ms to go, " << std::chrono::duration_cast<std::chrono::milliseconds>(decode).count()
        << " ms to decode";
    // A hand-over still queued dies with the owner's events.
    QApplication::processEvents();
}

// A named pipe in the place of each kind of file the window reads: the
// window's thread never waits on it, and says what stands there.
class PipeInPlaceTest : public WidgetTest {
protected:
    // The file is removed first because a pipe cannot be made under a name in use. False means
    // that no pipe could be made, and the caller skips.
    bool pipeAt(const fs::path& file) {
        fs::remove(file);
        return MakeNamedPipe(file);
    }
    app::AircraftPageWidget* page() { return window->aircraftPage; }
    // A point inside row m, given in form units and turned into pixels. Rows are 973 units high:
    // row 3 covers 2919 to 3892, and the point lies at 3319.
    QPoint overRow(int m) { return QPoint(app::Px(10000), app::Px(973.0 * m + 400)); }
};

TEST_F(PipeInPlaceTest, aPictureOfZotPicTxt) {
    if (!pipeAt(dir / "ZOT" / "weather.jpg"))
        GTEST_SKIP() << kNoNamedPipesHere;
    Watchdog watch("hovering a picture that is a named pipe");
    ASSERT_TRUE(start()) << failure.toStdString();
    Move(page()->picture, overRow(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page()->picturesReady(); }, 10000));
    // Leaves row 3 and comes back, so that the pipe is also met a second time, after its first
    // answer is known.
    Move(page()->picture, overRow(1));
    Move(page()->picture, overRow(3));
    QApplication::processEvents();
}

TEST_F(PipeInPlaceTest, theDefaultPicture) {
    if (!pipeAt(dir / "ZOT" / "VogPic"))
        GTEST_SKIP() << kNoNamedPipesHere;
    fs::remove(dir / "ZOT" / "aaa.jpg");
    // Stands before start and lives to the end of the test, so it covers the start, the hover and
    // the closing of the window.
    Watchdog watch("hovering a zone whose picture falls back to a named pipe");
    ASSERT_TRUE(start()) << failure.toStdString();
    Move(page()->picture, overRow(10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page()->picturesReady(); }, 10000));
    EXPECT_TRUE(page()->picture->picture().isNull()) << "no picture rather than a wait";
    EXPECT_EQ(page()->statusLine->toolTip().toStdString(),
              (dir / "ZOT" / "VogPic").string() + " is a named pipe, not a picture");
    // Quitting is not held up either.
    window.reset();
}

TEST_F(PipeInPlaceTest, theReportResultsTxt) {
    // The window starts before the pipe is made, so that showing the report is the step under test
    // and not the start.
    ASSERT_TRUE(start()) << failure.toStdString();
    if (!pipeAt(folders.gameDir / "results.txt"))
        GTEST_SKIP() << kNoNamedPipesHere;
    Watchdog watch("showing a results.txt that is a named pipe");
    page()->showReport();
    EXPECT_TRUE(page()->statusFailed());
    EXPECT_TRUE(page()->statusLine->toolTip().contains("named pipe") ||
                page()->statusLine->text().contains("named pipe"))
        << page()->statusLine->text().toStdString();
}

TEST_F(PipeInPlaceTest, aDataFile) {
    // The game data may keep targets.dat in the game folder or in ZOT; the pipe has to replace the
    // one that is there, with the game folder looked at first.
    const fs::path targets =
        fs::exists(dir / "targets.dat") ? dir / "targets.dat" : dir / "ZOT" / "targets.dat";
    if (!pipeAt(targets))
        GTEST_SKIP() << kNoNamedPipesHere;
    Watchdog watch("starting with a targets.dat that is a named pipe");
    EXPECT_FALSE(start());
    EXPECT_TRUE(failure.contains("named pipe")) << failure.toStdString();
}

}  // namespace
}  // namespace sortie::fixture
