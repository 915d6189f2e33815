#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/widgets/main_window.h"
#include "app/widgets/splash_window.h"
#include "gamedata/folders.h"

namespace sortie::app {

// The program from main to the window shown, and then its event loop: the
// command line, the game folder, the splash window while the session starts,
// the main window. Returns the program's exit status. started, when given,
// runs once the application exists, before anything is shown (the start-up
// benchmark ends the program at the main window's first frame from there).
int RunProgram(int argc, char** argv, const std::function<void()>& started = {});

// What the program does when start-up fails: show the message (a box and a
// line on stderr in the program).
using StartUpFailure = std::function<void(const QString& message)>;

// The whole start-up: the splash window while the session starts, then the
// main window over the screen. Returns the main window shown, or none after
// reporting the failure (the main window is then never shown).
// With a mission file, the window opens it once it is shown. With
// mapPageLater the hidden map page is made after the main window's first
// frame (or when first shown).
std::unique_ptr<MainWindow> StartProgram(
    const gamedata::GameFolders& folders, SplashWindow& splash, const StartUpFailure& failed,
    const std::optional<std::filesystem::path>& mission = std::nullopt, bool mapPageLater = false);

// Asks the user for a folder under a caption; an empty text when cancelled.
using FolderDialog = std::function<QString(const QString& caption)>;

// The program's folder dialog.
QString AskForGameFolder(const QString& caption);

struct GameFolderSearch {
    std::optional<gamedata::GameFolders> folders;
    bool keep = false;       // kept for the next start once the game has started in it
    bool cancelled = false;  // the user closed the dialog without a folder
};

// Tells the user something and waits until it is read (a message box).
using StartUpNotice = std::function<void(const QString& text)>;

// The game folder by the rule of ChooseGameFolder, with the folder kept from
// the last start. When the user must be asked and ask is empty (no screen to
// ask on), failed is told why and nothing is found. Before the dialog, tell
// says what Sortie needs (after what was named wrongly, if anything); a
// folder picked that is not a game folder is told the same way, said in the
// dialog's caption and asked for again; a cancelled dialog is told how to
// start later. A mission file to open may name the folder by its place.
GameFolderSearch FindGameFolders(const std::optional<std::filesystem::path>& argument,
                                 const std::filesystem::path& currentDir, const FolderDialog& ask,
                                 const StartUpFailure& failed,
                                 const std::optional<std::filesystem::path>& mission = std::nullopt,
                                 const StartUpNotice& tell = {});

// What a first start says before the folder dialog, after complaint when
// there is one; and what it says when the dialog is cancelled.
QString GameFolderNeeded(const QString& complaint);
QString HowToStartLater();

// The folder the settings keep for the next start (organisation "Sortie",
// application "sortie").
std::optional<std::filesystem::path> KeptGameFolder();
void KeepGameFolder(const std::filesystem::path& folder);

}  // namespace sortie::app
