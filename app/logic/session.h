#pragma once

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
    // missing or short ZotPic.txt) is returned; nothing is shown then.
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
    // What the last terrain build noted without failing (a map file longer
    // than the world, read only up to its size).
    const std::vector<Phrase>& terrainNotes() const { return terrainNotes_; }

    // The path of a PicFiles entry for PicShow (the default picture when the
    // file is missing).
    std::filesystem::path picturePath(int entry) const;

    // --- The controls that reach the mission ---
    // Each of them is a step of the undo history.
    // Check1: rebuilds.
    void setGroundStart(bool ticked);
    // Text2, keystroke by keystroke: at most 260 characters are kept; rebuilds.
    // Keystrokes join one typing step until a pause or a word's end.
    void setTitle(const std::string& utf8);
    // Text3: the file name only, no rebuild; typed as the title is.
    void setFileName(const std::string& utf8);
    // The changes of an aircraft page event: one that rebuilt the mission or
    // changed the nation is a step of the history.
    PageChanges recordPage(const PageChanges& changes);
    // Targo chosen on the map page: the pick mode is a step too.
    void recordPickMode();

    // A mission file taken back: its selections replace the mission's (the
    // flight being chosen stays), Text3 takes its file name, and the whole
    // is one step. A file that is not 400 bytes long is refused before it is
    // read; a refused file changes nothing, and the Error says why.
    Result<MissionOpened> openMission(const std::filesystem::path& file);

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
    MissionWrite MakeMission();

    // A click on the map: the current target becomes the target or the home
    // base, then the mission is rebuilt. False when nothing was picked.
    bool mapClicked();

    // "Make a new map": the terrain drawn afresh from the map files found now,
    // written to MyWorld.bmp, the markers placed again. On failure everything
    // stays as it was and the Error says why.
    Result<map::BuiltTerrainMap> MakeNewMap(map::ProgressCallback progress = {});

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
    explicit Session(const gamedata::GameFolders& folders) : folders_(folders) {}

    // Which box was typed in last, so that typing in the other one starts a
    // step of its own.
    enum class Typed { None, Title, FileName };

    EditState editState() const;
    void record(StepKind kind);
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
    AircraftPage aircraftPage_{mission_};
    TargetMapPage mapPage_;
    std::filesystem::path terrainMapPath_;
    std::optional<map::Picture> builtTerrain_;
    Phrase terrainRebuiltBecause_;
    std::vector<Phrase> terrainNotes_;
    History history_{EditState{}};
    Typed lastTyped_ = Typed::None;
    // The report of results.txt as last read, none when there was none.
    std::optional<std::string> resultsSeen_;
    std::vector<gamedata::ReportSentence> reportShown_;
    std::optional<gamedata::LoggedMission> lastMission_;
};

}  // namespace sortie::app
