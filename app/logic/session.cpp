#include "app/logic/session.h"

#include "gamedata/path_text.h"
#include "gamedata/windows1252.h"
#include "map/bitmap_header.h"
#include "mission/mission_file.h"

namespace sortie::app {

Result<std::unique_ptr<Session>> Session::StartUp(const gamedata::GameFolders& folders,
                                                  const StartUpHooks& hooks) {
    std::unique_ptr<Session> s(new Session(folders));

    auto data = gamedata::LoadGameData(folders);
    if (!data) {
        return data.error();
    }
    s->data_ = std::move(data).value();
    const gamedata::NameLists& lists = s->data_.lists;
    s->mission_.aircraftList = lists.aircraftList;
    s->mission_.selections = mission::StartUpSelections(lists.aircraftList, lists.targetList);

    // TargDisplay: MyWorld.bmp is built only when GameDir lacks it, or holds
    // one that cannot be the whole picture: it is a cache of the maps, and a
    // half-written or foreign one would show as a half-black map.
    bool needed = map::TerrainMapNeeded(folders);
    if (!needed) {
        auto kept = map::CheckTerrainBitmap(map::TerrainMapPath(folders));
        if (!kept) {
            needed = true;
            s->terrainRebuiltBecause_ = kept.error().describe() + "; drawn anew from the maps";
            if (hooks.terrainDamaged) {
                hooks.terrainDamaged(s->terrainRebuiltBecause_);
            }
        }
    }
    if (needed) {
        auto built = map::BuildTerrainMap(folders, hooks.terrainProgress);
        if (!built) {
            return built.error();
        }
        s->terrainMapPath_ = built->path;
        s->builtTerrain_ = std::move(built->picture);
        s->terrainNotes_ = std::move(built->notes);
    } else {
        s->terrainMapPath_ = map::TerrainMapPath(folders);
    }
    s->mapPage_.TargShow(s->data_.targets);
    if (hooks.terrainShown) {
        hooks.terrainShown();
    }

    auto pictures = gamedata::LoadPictureList(folders.dataDir);
    if (!pictures) {
        return pictures.error();
    }
    s->pictureList_ = std::move(pictures).value();

    mission::InitMissionImage(s->mission_.image);
    s->mission_.ShowChoice();
    return s;
}

std::filesystem::path Session::picturePath(int entry) const {
    return gamedata::FindPicture(folders_.dataDir,
                                 entry >= 0 && entry < static_cast<int>(gamedata::kPictureCount)
                                     ? std::string_view(pictureList_[entry])
                                     : std::string_view());
}

void Session::setGroundStart(bool ticked) {
    mission_.selections.groundStart = ticked;
    mission_.ShowChoice();
}

void Session::setTitle(const std::string& utf8) {
    mission_.selections.title = gamedata::Utf8Prefix(utf8, mission::kTitleBytes);
    mission_.ShowChoice();
}

void Session::setFileName(const std::string& utf8) {
    mission_.selections.fileName = utf8;
}

MissionWrite Session::MakeMission() {
    auto written =
        mission::WriteMissionFile(mission_.image, folders_, mission_.selections.fileName);
    if (!written) {
        const Error& e = written.error();
        // A refused name says only what to type; other failures name the path.
        bool refused = e.kind == ErrorKind::Refused;
        if (refused) {
            return {false, e.message, {}};
        }
        return {false, "Nothing written: " + e.describe(), e.file};
    }
    std::string path = gamedata::PathToUtf8(written->path);
    return {true, "Written " + path, path};
}

bool Session::mapClicked() {
    std::optional<TargetPick> pick = mapPage_.click();
    if (!pick) {
        return false;
    }
    mission::PickPlace(mission_.selections, pick->place, pick->record,
                       mapPage_.targets()[pick->record].name);
    mission_.ShowChoice();
    return true;
}

Result<map::BuiltTerrainMap> Session::MakeNewMap(map::ProgressCallback progress) {
    auto built = map::BuildTerrainMap(folders_, progress);
    if (!built) {
        return built.error();
    }
    terrainMapPath_ = built->path;
    builtTerrain_ = built->picture;
    terrainNotes_ = built->notes;
    mapPage_.TargShow(data_.targets);
    return built;
}

Result<PageChanges> Session::showLastMission() {
    auto report = gamedata::LoadResultsReport(folders_.gameDir);
    if (!report) {
        return report.error();
    }
    if (!report->has_value()) {
        return PageChanges{};
    }
    return aircraftPage_.showLastMission((*report)->caption);
}

}  // namespace sortie::app
