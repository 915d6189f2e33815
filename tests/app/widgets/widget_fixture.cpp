/*
 * Sets up a game folder and runs the program in it for the widget tests, and sends pointer events
 * through the top-level window. SetUp only prepares the folder; a test calls start itself, so it
 * can change the files first. The pointer helpers share WindowOf and InWindow, which need the
 * widget's window to have been shown, since it has no window handle before that.
 */
#include "tests/app/widgets/widget_fixture.h"

#include <QApplication>
#include <QWindow>

#include "tools/demo_game/demo_game.h"

namespace sortie::fixture {

void WidgetTest::SetUp() {
    auto made = tools::MakeDemoGame(dir.path(), SORTIE_ZOT_DIR);
    ASSERT_TRUE(made) << made.error().describe();
    folders = gamedata::FoldersFor(dir.path());
}

void WidgetTest::TearDown() {
    // Runs before the fixture's members are destroyed, so the windows go while dir still exists.
    window.reset();
    splash.reset();
}

app::MainWindow* WidgetTest::start() {
    // The splash window is made first because StartProgram takes it by reference; the fixture
    // keeps it until TearDown.
    splash = std::make_unique<app::SplashWindow>();
    window = app::StartProgram(folders, *splash, [this](const QString& m) { failure = m; });
    if (window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The application drops a move to where the pointer already is, and
        // the last test may have left it at the very point this one uses.
        QTest::mouseMove(window->windowHandle(), QPoint(1, 1));
    }
    return window.get();
}

QString WidgetTest::takeMessage() {
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A closed box can remain among the top-level widgets, hence the check for visibility. One
        // box is taken per call, and an empty string means that none was showing.
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            QString text = box->text();
            box->close();
            return text;
        }
    }
    return {};
}

namespace {

QWindow* WindowOf(QWidget* widget) {
    return widget->window()->windowHandle();
}
QPoint InWindow(QWidget* widget, QPoint at) {
    // For a widget at (10, 20) in its window, the point (3, 4) becomes (13, 24).
    return widget->mapTo(widget->window(), at);
}

}  // namespace

void Move(QWidget* widget, QPoint at) {
    QTest::mouseMove(WindowOf(widget), InWindow(widget, at));
}

void Press(QWidget* widget, Qt::MouseButton button, QPoint at) {
    QTest::mousePress(WindowOf(widget), button, Qt::NoModifier, InWindow(widget, at));
}

void Release(QWidget* widget, Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(WindowOf(widget), button, Qt::NoModifier, InWindow(widget, at));
}

void Click(QWidget* widget, Qt::MouseButton button, QPoint at) {
    Press(widget, button, at);
    Release(widget, button, at);
}

void WriteStandInGame(const std::filesystem::path& where, const std::filesystem::path& records) {
    std::filesystem::create_directories(where.parent_path());
    // copy_file fails when the target exists, so an earlier copy is removed first; removing
    // nothing is no error.
    std::filesystem::remove(where);
    std::filesystem::copy_file(SORTIE_STAND_IN_GAME, where);
    std::filesystem::permissions(where, std::filesystem::perms::owner_all);
    // Set for the whole process and inherited by programs started later; a second call replaces
    // the records path of the first.
    qputenv("SORTIE_STAND_IN_RECORDS", QByteArray::fromStdString(records.string()));
}

void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint at) {
    QTest::mouseDClick(WindowOf(widget), button, Qt::NoModifier, InWindow(widget, at));
}

}  // namespace sortie::fixture
