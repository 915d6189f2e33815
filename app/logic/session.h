#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/logic/aircraft_page.h"
#include "app/logic/history.h"
#include "app/logic/map_page.h"
#include "app/logic/mission_state.h"
#include "gamedata/folders.h"
#include "gamedata/game_data.h"
#include "gamedata/logbook.h"
#include "gamedata/picture_list.h"
#include "gamedata/result.h"
#include "gamedata/results_report.h"
#include "map/terrain_map.h"

namespace sortie::app {

// What the windows do at the points of start-up that show something.
struct StartUpHooks {
    // Told n = k + 1 for every tile while the terrain picture is built.
    map::ProgressCallback terrainProgress;
    // Told, before the progress starts, why a MyWorld.bmp found in GameDir is
    // not shown but built anew: one line naming the file and what disagrees.
    std::function<void(const Phrase& why)> terrainDamaged;
    // The terrain picture is ready and the markers are placed: the splash
    // window goes.
    std::function<void()> terrainShown;
    // The game's files, when the window has them read beside the splash's
    // first paint; read here otherwise. Either way they are read in their
    // order and the first one missing is the one reported.
    std::function<Result<gamedata::GameData>()> gameData;
};

// The outcome of "Make *.msn mission", as the page's status line shows it.
struct MissionWrite {
    bool written = false;
    // "Written <path>", or "Nothing written: " and why (for a refused name only
    // what to type), in its parts.
    Phrase said;
    std::string path;  // the file the status names, if any, as written in it
    std::string status() const { return said.english(); }
};

// A mission file opened: what the page redraws and what the file held that
// the selections cannot.
struct MissionOpened {
    PageChanges changes;
    std::vector<Phrase> notKept;
    // "Opened <path>", then what was not kept, in its parts.
    Phrase said;
    std::string path;  // the file, as the status names it
    std::string status() const { return said.english(); }
};

// A mission file that "Make *.msn mission" would replace.
struct MissionToReplace {
    std::filesystem::path path;
    std::string title;  // as the file holds it; empty when it holds none or is no mission
};

// A quick mission made: what the page redraws, and the seed it was made from.
struct QuickMissionMade {
    PageChanges changes;
    std::uint32_t seed = 0;
    // "Quick mission, seed <seed>", in its parts.
    Phrase said;
};

// What a change of results.txt means for the page.
struct ResultsNews {
    // The report was shown: it is shown anew, and these are its changes.
    std::optional<PageChanges> refreshed;
    // The report is not shown: "Mission description" has news to show.
    bool fresh = false;
};

// Everything the program holds for one run: the folders, the game's tables,
// the mission, the picture list and the two page models. The windows show
// it; every rule is decided here or in the models.
class Session {
public:
    // The start-up sequence, in order: name lists, default picks, target and
    // airfield tables, terrain picture (built when MyWorld.bmp is missing from
    // GameDir, or when its header, size and pixels disagree) and markers, picture list, mission
    // image and first rebuild. The first failure (a file in neither folder, a damaged file, a
    // missing or short ZotPic.txt) is returned; nothing is shown then. A terrain picture that
    // cannot be written is no failure: it is kept in memory (terrainNotSaved says why).
    static Result<std::unique_ptr<Session>> StartUp(const gamedata::GameFolders& folders,
                                                    const StartUpHooks& hooks = {});

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const gamedata::GameFolders& folders() const { return folders_; }
    const gamedata::GameData& data() const { return data_; }
    const gamedata::PictureList& pictureList() const { return pictureList_; }  // PicFiles
    const MissionState& mission() const { return mission_; }
    AircraftPage& aircraftPage() { return aircraftPage_; }
    const AircraftPage& aircraftPage() const { return aircraftPage_; }
    TargetMapPage& mapPage() { return mapPage_; }
    const TargetMapPage& mapPage() const { return mapPage_; }

    // MyWorld.bmp as start-up or the last new map left it, and the picture
    // itself when this run drew it (so it need not be read back).
    const std::filesystem::path& terrainMapPath() const { return terrainMapPath_; }
    const std::optional<map::Picture>& builtTerrain() const { return builtTerrain_; }
    // Why start-up built MyWorld.bmp anew over a damaged one; empty when it
    // did not.
    const Phrase& terrainRebuiltBecause() const { return terrainRebuiltBecause_; }
    // Why the terrain drawn at start-up could not be written to MyWorld.bmp
    // (a read-only game folder): it is shown from memory (builtTerrain) all
    // the same. Said once on the status line; empty when it was written.
    const Phrase& terrainNotSaved() const { return terrainNotSaved_; }
    // What the last terrain build noted without failing (a map file longer
    // than the world, read only up to its size).
    const std::vector<Phrase>& terrainNotes() const { return terrainNotes_; }

    // The path of a PicFiles entry for PicShow (the default picture when the
    // file is missing; empty when that is no file, which is never opened).
    std::filesystem::path picturePath(int entry) const;
    // The same with why no picture can be shown (a default picture that is a
    // named pipe, a folder or a device), for the status line.
    // Kept from the last time while DataDir is unchanged: whether the file
    // is still there is the caller's look (see gamedata::PictureChooser).
    const gamedata::PictureChoice& pictureChoice(int entry) const;
    // Made anew, for a file chosen that is gone.
    const gamedata::PictureChoice& pictureChoiceAgain(int entry) const;
    // The path last chosen for an entry, with no look at the disk: what the
    // page reads ahead. A change on disk is caught when it is shown.
    const std::filesystem::path& lastPicturePath(int entry) const;

    // --- The edits ---
    // One method for each control that reaches the mission: it applies the
    // page model's change and records the step of the undo history, so a
    // widget has no other way to change the mission. A change that leaves
    // the mission as it was (the flight selector alone) is no step.

    // Label18(cell) released: the pick, the selector, or the cells hidden.
    PageChanges releaseAircraftCell(int cell, Button button);
    // Label21 released, or Image2 released where no cell is: the hovered
    // row's option steps on.
    PageChanges releaseOptionCell(Button button);
    PageChanges releasePicture(Button button);
    // Enter or Space on the picture's keyboard cursor: a click there.
    PageChanges clickAtCursor(Button button);
    // PNat(member) clicked.
    PageChanges chooseNation(int member);
    // Check1: rebuilds.
    PageChanges setGroundStart(bool ticked);
    // Text2, keystroke by keystroke: at most 260 characters are kept; rebuilds.
    // Keystrokes join one typing step until a pause or a word's end.
    PageChanges setTitle(const std::string& utf8);
    // Text3: the file name only, no rebuild; typed as the title is.
    void setFileName(const std::string& utf8);
    // Targo(mode) chosen on the map page.
    MapPageChanges selectPickMode(int mode);
    // A click on the map, or a row of Tg picked as one: the current target
    // becomes the target or the home base, then the mission is rebuilt.
    // False when nothing was picked.
    bool pickOnMap();
    // A mission file taken back: its selections replace the mission's (the
    // flight being chosen stays), Text3 takes its file name, and the whole
    // is one step. A file that is not 400 bytes long is refused before it is
    // read; a refused file changes nothing, and the Error says why.
    Result<MissionOpened> openMission(const std::filesystem::path& file);
    // "Quick mission": the random choices of the core's quick mission made
    // from seed (a fresh one when none is given) over the mission as it is,
    // shown and not written, as one step.
    QuickMissionMade quickMission(std::optional<std::uint32_t> seed = std::nullopt);

    // A button pressed over aircraft cell i: the middle one shows the whole
    // grid until its release. What is shown only, no edit.
    PageChanges pressAircraftCell(int cell, Button button);

    // --- Undo and redo ---
    // The keystrokes paused: the next one starts a typing step of its own.
    void pauseTyping() { history_.pause(); }
    // The state before the last step, or after the step undone, shown again:
    // the mission rebuilt, the cells hidden (their captions come back on the
    // next hover), the pick mode set. The flight being chosen is no part of
    // a step and stays. Nothing at either end of the history.
    std::optional<PageChanges> undo();
    std::optional<PageChanges> redo();
    const History& history() const { return history_; }

    // The sortie-cli command line that writes the same mission, its words
    // quoted for a POSIX shell.
    std::string missionCommandLine() const;

    // "Make *.msn mission": CRC into bytes 1 to 4, then the file into
    // GameDir/Savedata. Never fails the program; the status says what happened.
    // Refused, nothing written, while a pick names nothing (missingPick): the
    // status is "Nothing written: " and the pick's reason.
    MissionWrite makeMission();
    // The file that makeMission would replace when one is there that this
    // run has not written itself: another mission, maybe made days ago.
    std::optional<MissionToReplace> missionToReplace() const;
    // Whether the mission differs from the one last written or opened (at
    // first, from the start-up mission): quitting now would lose it.
    bool hasUnwrittenChanges() const;
    // A mission file renamed from one path to another (in the library): what
    // named it follows, the file name of Text3 (true when it changed), the
    // mission last made or opened, and the files this run wrote.
    bool missionRenamed(const std::filesystem::path& from, const std::filesystem::path& to);

    // The first pick of the mission past the end of its list (a start-up
    // target 127 in a targets.dat of 10 records), which the page shows as
    // missing; nothing when every pick names something.
    std::optional<mission::MissingPick> missingPick() const;

    // "Make a new map": the terrain drawn afresh from the map files found now,
    // written to MyWorld.bmp, the markers placed again. On failure everything
    // stays as it was and the Error says why.
    Result<map::BuiltTerrainMap> makeNewMap(map::ProgressCallback progress = {});

    // A click on "Mission description": the report of GameDir/results.txt
    // shown on the aircraft page; nothing at all when there is no such file.
    // An unreadable file is an Error and changes nothing.
    Result<PageChanges> showLastMission();
    // The sentences of the report on show, in their parts.
    const std::vector<gamedata::ReportSentence>& reportShown() const { return reportShown_; }

    // results.txt may have changed (the game ended, or the file or GameDir
    // changed): a report that differs from the one last seen is shown anew
    // when a report is shown, else announced. An unreadable or missing file,
    // or the same report, is no news.
    ResultsNews resultsChanged();

    // --- The logbook ---
    // The mission last written by "Make *.msn mission" or opened in this run,
    // as the logbook names it; none before the first.
    const std::optional<gamedata::LoggedMission>& lastMission() const { return lastMission_; }
    // results.txt logged as a flight of the mission last written or opened
    // (before any, the mission file of Savedata written last before the
    // report). Changed after resultsChanged() saw news; NewerThanLastFlight
    // once at start-up, for a flight made while Sortie was closed.
    Result<gamedata::LogOutcome> logFlight(gamedata::LogWhen when) const;

private:
    explicit Session(const gamedata::GameFolders& folders)
        : folders_(folders), pictureChooser_(folders.dataDir) {}

    // Which box was typed in last, so that typing in the other one starts a
    // step of its own.
    enum class Typed { None, Title, FileName };

    EditState editState() const;
    void record(StepKind kind);
    // A page event's changes: one that rebuilt the mission or changed the
    // nation is a step of the history.
    PageChanges recordPage(const PageChanges& changes);
    // The mission as it is now is the one on disk.
    void keepMission();
    void typed(Typed box);
    // The selections replaced whole (the flight being chosen stays): a file
    // opened, a step undone or redone.
    PageChanges replaceSelections(mission::MissionSelections selections);
    PageChanges apply(const EditState& state);
    std::optional<gamedata::ResultsReport> readResults() const;

    gamedata::GameFolders folders_;
    gamedata::GameData data_;
    MissionState mission_;
    gamedata::PictureList pictureList_;
    // Choices kept between moves; a cache, so a const look may fill it.
    mutable gamedata::PictureChooser pictureChooser_;
    AircraftPage aircraftPage_{mission_};
    TargetMapPage mapPage_;
    std::filesystem::path terrainMapPath_;
    std::optional<map::Picture> builtTerrain_;
    Phrase terrainRebuiltBecause_;
    Phrase terrainNotSaved_;
    std::vector<Phrase> terrainNotes_;
    History history_{EditState{}};
    Typed lastTyped_ = Typed::None;
    // The mission as last written or opened; only bytes 5 on count, since
    // the CRC is made on writing.
    mission::MissionImage kept_;
    // The files this run has written.
    std::vector<std::filesystem::path> written_;
    // The report of results.txt as last read, none when there was none.
    std::optional<std::string> resultsSeen_;
    std::vector<gamedata::ReportSentence> reportShown_;
    std::optional<gamedata::LoggedMission> lastMission_;
};

}  // namespace sortie::app
