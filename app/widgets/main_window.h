#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/logic/game_launch.h"
#include "app/logic/session.h"
#include "app/widgets/aircraft_page_widget.h"
#include "app/widgets/commands.h"
#include "app/widgets/logbook_window.h"
#include "app/widgets/map_page_widget.h"
#include "app/widgets/mission_library_window.h"

class QFileSystemWatcher;
class QGraphicsView;
class QGraphicsProxyWidget;
class QTimer;

namespace sortie::app {

class FocusFrame;

// Form1: the full-screen, frameless main window with its two pages. It owns
// the program's commands and says what each does.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static QString caption();

    // Lays the window out over a screen of the given size. With mapPageLater
    // the map page is left to buildMapPage: the program's start makes it
    // after the first frame, which shows the aircraft page alone.
    MainWindow(std::unique_ptr<Session> session, QSize screen, bool mapPageLater = false);
    ~MainWindow() override;

    Session& session() { return *session_; }
    const Commands& commands() const { return *commands_; }
    AircraftPageWidget* aircraftPage = nullptr;  // Frame2
    MapPageWidget* mapPage = nullptr;            // Frame4; none until buildMapPage
    // Makes the map page, hidden, where it is not made yet; showing it makes
    // it too.
    void buildMapPage();

    // The pages are centred in the window; when a page is larger than the
    // window they are shown scaled down, uniformly, to fit it. Clicks and
    // hover still reach each control at its scaled place, and the pages keep
    // their own units. 1 when they fit.
    double pageScale() const { return scale_; }
    // The largest factor the pages are shown at (--scale); they are shown
    // smaller where the window has not the room. 1 until set, so that a
    // window made by a test shows its pages 1:1.
    void setLargestScale(double factor);
    // The frame around the control with the keyboard's focus.
    const FocusFrame& focusFrame() const { return *focusFrame_; }

    // Label12 and Label13: one page is shown at a time.
    void showMapPage();
    void showAircraftPage();
    // Ctrl+Tab, Ctrl+PgDown, Ctrl+PgUp.
    void showOtherPage();
    // Ctrl+R: the aircraft page with the report of the last mission.
    void showReport();
    // Ctrl+M: the map page, drawn anew.
    void makeNewMap();

    // "FLY!": starts the game beside the program. Why it cannot be started,
    // or a start that fails, is shown and changes nothing else.
    void launchGame();
    // Why FLY! cannot start the game, in the window's language.
    static QString launchRefusalText(const LaunchPlan& plan);

    // A mission file opened into the pages; what it could not keep, or why
    // it was refused, on the aircraft page's status line.
    bool openMission(const std::filesystem::path& file);
    // "Open *.msn mission": the mission library of GameDir/Savedata, whose
    // "Browse…" keeps the plain file dialog.
    void askForMission();
    // "Logbook": the logbook's window, shown or raised.
    void showLogbook();
    // results.txt logged as a flight (when it changed, or at start-up when
    // it is newer than the last flight); the outcome on the status line and
    // in the logbook's window. False when it could not be logged.
    bool logFlight(gamedata::LogWhen when);
    MissionLibraryWindow* missionLibrary() const { return library_; }
    LogbookWindow* logbookWindow() const { return logbook_; }
    // "EXIT", "END", Ctrl+Q: the end of the program, asked first when the
    // mission has changes not yet written.
    void quit();
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the history's step back or on,
    // shown on both pages.
    void undo();
    void redo();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A .msn file dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What each command does.
    void connectCommands();
    void fitPages();
    // Both pages show the mission anew after it was replaced as a whole.
    void showMission(const PageChanges& changes);
    void showPicksOnMap();
    // results.txt is watched, and GameDir, where the game may write it anew.
    void watchResults();

    std::unique_ptr<Session> session_;
    Commands* commands_ = nullptr;
    FocusFrame* focusFrame_ = nullptr;
    // Made the first time the pages must be scaled, and kept from then on.
    QGraphicsView* view_ = nullptr;
    std::array<QGraphicsProxyWidget*, 2> proxies_{};
    double scale_ = 1;
    double largestScale_ = 1;
    QFileSystemWatcher* resultsWatcher_ = nullptr;
    // The game writes results.txt in more than one go: one look after the
    // writes settle.
    QTimer* resultsSettle_ = nullptr;
    // When results.txt was written, as last logged: a change of the game
    // folder that leaves it as it was is no flight.
    std::optional<std::chrono::system_clock::time_point> reportLogged_;
    // Made when first asked for, and kept: shown again, read anew.
    QPointer<MissionLibraryWindow> library_;
    QPointer<LogbookWindow> logbook_;
};

}  // namespace sortie::app
