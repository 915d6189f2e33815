#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <memory>

#include "app/widgets/start_up.h"
#include "tests/support/temp_dir.h"

namespace sortie::fixture {

// A demo game folder with the program's pictures, and the program started in
// it on the offscreen platform.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program; the main window, or none when start-up failed (the
    // message is then in failure).
    app::MainWindow* start();

    // The message box that the window shows without blocking, if any; closed.
    QString takeMessage();

    TempDir dir;
    gamedata::GameFolders folders;
    std::unique_ptr<app::SplashWindow> splash;
    std::unique_ptr<app::MainWindow> window;
    QString failure;
};

// Pointer events sent to the top-level window at a widget's point, so that
// the window system's routing decides which widget gets them (the one on top
// there, or the one that a press grabbed the mouse for).
void Move(QWidget* widget, QPoint at);
void Press(QWidget* widget, Qt::MouseButton button, QPoint at);
void Release(QWidget* widget, Qt::MouseButton button, QPoint at);
void Click(QWidget* widget, Qt::MouseButton button, QPoint at);
// A double-click as the window system reports it: press, release, then the
// press that Qt turns into a double-click, and its release.
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint at);
// Puts the stand-in game (stand_in_game.cpp) at where, its records going to
// records/ran.txt and records/runs.txt.
void WriteStandInGame(const std::filesystem::path& where, const std::filesystem::path& records);
inline QPoint Centre(QWidget* widget) {
    return widget->rect().center();
}

}  // namespace sortie::fixture
