#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/logic/aircraft_page.h"
#include "app/logic/map_page.h"
#include "app/logic/mission_state.h"
#include "gamedata/folders.h"
#include "gamedata/game_data.h"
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
    std::function<void(const std::string& why)> terrainDamaged;
    // The terrain picture is ready and the markers are placed: the splash
    // window goes.
    std::function<void()> terrainShown;
};

// The outcome of "Make *.msn mission", as the page's status line shows it.
struct MissionWrite {
    bool written = false;
    std::string status;  // the path written, or why nothing was written
    std::string path;    // the file the status names, if any, as written in it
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
    const std::string& terrainRebuiltBecause() const { return terrainRebuiltBecause_; }
    // What the last terrain build noted without failing (a map file longer
    // than the world, read only up to its size).
    const std::vector<std::string>& terrainNotes() const { return terrainNotes_; }

    // The path of a PicFiles entry for PicShow (the default picture when the
    // file is missing).
    std::filesystem::path picturePath(int entry) const;

    // --- The controls that reach the mission ---
    // Check1: rebuilds.
    void setGroundStart(bool ticked);
    // Text2, keystroke by keystroke: at most 260 characters are kept; rebuilds.
    void setTitle(const std::string& utf8);
    // Text3: the file name only, no rebuild.
    void setFileName(const std::string& utf8);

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

private:
    explicit Session(const gamedata::GameFolders& folders) : folders_(folders) {}

    gamedata::GameFolders folders_;
    gamedata::GameData data_;
    MissionState mission_;
    gamedata::PictureList pictureList_;
    AircraftPage aircraftPage_{mission_};
    TargetMapPage mapPage_;
    std::filesystem::path terrainMapPath_;
    std::optional<map::Picture> builtTerrain_;
    std::string terrainRebuiltBecause_;
    std::vector<std::string> terrainNotes_;
};

}  // namespace sortie::app
