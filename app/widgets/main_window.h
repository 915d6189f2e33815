#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/logic/game_launch.h"
#include "app/logic/session.h"
#include "app/widgets/aircraft_page_widget.h"
#include "app/widgets/map_page_widget.h"
#include "app/widgets/splash_window.h"

class QFileSystemWatcher;
class QGraphicsView;
class QGraphicsProxyWidget;
class QTimer;

namespace sortie::app {

// A message shown beside the window, without stopping the program.
void ShowMessage(QWidget* parent, const QString& title, const QString& text);
// Says why the program cannot start, and waits for the answer.
void ShowStartFailure(QWidget* parent, const QString& text);

// Form1: the full-screen, frameless main window with its two pages.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static QString Caption();

    // Lays the window out over a screen of the given size.
    MainWindow(std::unique_ptr<Session> session, QSize screen);

    Session& session() { return *session_; }
    AircraftPageWidget* Frame2 = nullptr;
    MapPageWidget* Frame4 = nullptr;

    // The pages are centred in the window; when a page is larger than the
    // window they are shown scaled down, uniformly, to fit it. Clicks and
    // hover still reach each control at its scaled place, and the pages keep
    // their own units. 1 when they fit.
    double pageScale() const { return scale_; }

    // Label12 and Label13: one page is shown at a time.
    void showMapPage();
    void showAircraftPage();
    // Ctrl+Tab, Ctrl+PgDown, Ctrl+PgUp.
    void showOtherPage();
    // Ctrl+R: the aircraft page with a click on "Mission description".
    void showReport();
    // Ctrl+M: the map page with a click on "Make a new map".
    void makeNewMap();

    // "FLY!": starts the game beside the program. Why it cannot be started,
    // or a start that fails, is shown and changes nothing else.
    void launchGame();
    // Why FLY! cannot start the game, in the window's language.
    static QString LaunchRefusalText(const LaunchPlan& plan);

    // A mission file opened into the pages; what it could not keep, or why
    // it was refused, on the aircraft page's status line.
    bool openMission(const std::filesystem::path& file);
    // "Open *.msn mission": the file dialog in GameDir/Savedata.
    void askForMission();
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the history's step back or on,
    // shown on both pages.
    void undo();
    void redo();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A .msn file dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fitPages();
    // Both pages show the mission anew after it was replaced as a whole.
    void showMission(const PageChanges& changes);
    void showPicksOnMap();
    // results.txt is watched, and GameDir, where the game may write it anew.
    void watchResults();

    std::unique_ptr<Session> session_;
    // Made the first time the pages must be scaled, and kept from then on.
    QGraphicsView* view_ = nullptr;
    std::array<QGraphicsProxyWidget*, 2> proxies_{};
    double scale_ = 1;
    QFileSystemWatcher* resultsWatcher_ = nullptr;
    // The game writes results.txt in more than one go: one look after the
    // writes settle.
    QTimer* resultsSettle_ = nullptr;
};

// What the program does when start-up fails: show the message (a box and a
// line on stderr in the program).
using StartUpFailure = std::function<void(const QString& message)>;

// The whole start-up: the splash window while the session starts, then the
// main window over the screen. Returns the main window shown, or none after
// reporting the failure (the main window is then never shown).
// With a mission file, the window opens it once it is shown.
std::unique_ptr<MainWindow> StartProgram(
    const gamedata::GameFolders& folders, SplashWindow& splash, const StartUpFailure& failed,
    const std::optional<std::filesystem::path>& mission = std::nullopt);

// The program's command line: sortie [--help] [--version] [--open FILE.msn]
// [GAMEDIR].
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> gameDir;
    std::optional<std::filesystem::path> mission;  // --open
    QString language;  // --lang: "de", "en"; empty for the system's language
    QString error;     // why the words make no sense, for one "sortie: ..." line
    QString helpText;
};

// Reads the words after the program's name. Needs no application object, so
// --help and --version answer without a screen.
CommandLine ParseCommandLine(const QStringList& words);

// Asks the user for a folder under a caption; an empty text when cancelled.
using FolderDialog = std::function<QString(const QString& caption)>;

// The program's folder dialog.
QString AskForGameFolder(const QString& caption);

struct GameFolderSearch {
    std::optional<gamedata::GameFolders> folders;
    bool keep = false;       // kept for the next start once the game has started in it
    bool cancelled = false;  // the user closed the dialog without a folder
};

// The game folder by the rule of ChooseGameFolder, with the folder kept from
// the last start. When the user must be asked and ask is empty (no screen to
// ask on), failed is told why and nothing is found. A folder picked in the
// dialog that is not a game folder is said in the dialog's caption and asked
// for again. A mission file to open may name the folder by its place.
GameFolderSearch FindGameFolders(
    const std::optional<std::filesystem::path>& argument, const std::filesystem::path& currentDir,
    const FolderDialog& ask, const StartUpFailure& failed,
    const std::optional<std::filesystem::path>& mission = std::nullopt);

// The folder the settings keep for the next start (organisation "Sortie",
// application "sortie").
std::optional<std::filesystem::path> KeptGameFolder();
void KeepGameFolder(const std::filesystem::path& folder);

}  // namespace sortie::app
