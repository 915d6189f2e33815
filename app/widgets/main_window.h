#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/logic/session.h"
#include "app/widgets/aircraft_page_widget.h"
#include "app/widgets/map_page_widget.h"
#include "app/widgets/splash_window.h"

namespace sortie::app {

// A message shown beside the window, without stopping the program.
void ShowMessage(QWidget* parent, const QString& title, const QString& text);

// Form1: the full-screen, frameless main window with its two pages.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static QString Caption();

    // Lays the window out over a screen of the given size.
    MainWindow(std::unique_ptr<Session> session, QSize screen);

    Session& session() { return *session_; }
    AircraftPageWidget* Frame2;
    MapPageWidget* Frame4;

    // Label12 and Label13: one page is shown at a time.
    void showMapPage();
    void showAircraftPage();

    // "FLY!": starts the game beside the program. Why it cannot be started,
    // or a start that fails, is shown and changes nothing else.
    void launchGame();

private:
    std::unique_ptr<Session> session_;
};

// What the program does when start-up fails: show the message (a box and a
// line on stderr in the program).
using StartUpFailure = std::function<void(const QString& message)>;

// The whole start-up: the splash window while the session starts, then the
// main window over the screen. Returns the main window shown, or none after
// reporting the failure (the main window is then never shown).
std::unique_ptr<MainWindow> StartProgram(const gamedata::GameFolders& folders, SplashWindow& splash,
                                         const StartUpFailure& failed);

}  // namespace sortie::app
