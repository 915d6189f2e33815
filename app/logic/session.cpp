#include "app/logic/session.h"

#include "gamedata/windows1252.h"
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
    s->mission_.PList = s->data_.lists.PList;
    s->mission_.SetDefaultPicks();
    auto& selections = s->mission_.selections;
    for (int k = 0; k < 2; ++k) {
        selections.Label2[k] = mission::EntryOrEmpty(s->data_.lists.TList, selections.Text6[k]);
    }

    // TargDisplay: MyWorld.bmp is built only when GameDir lacks it.
    if (map::TerrainMapNeeded(folders)) {
        auto built = map::BuildTerrainMap(folders, hooks.terrainProgress);
        if (!built) {
            return built.error();
        }
        s->terrainMapPath_ = built->path;
        s->builtTerrain_ = std::move(built->picture);
    } else {
        s->terrainMapPath_ = map::TerrainMapPath(folders);
    }
    s->mapPage_.TargShow(s->data_.targets);
    if (hooks.terrainShown) {
        hooks.terrainShown();
    }

    auto pictures = LoadPictureList(folders.DataDir);
    if (!pictures) {
        return pictures.error();
    }
    s->PicFiles_ = std::move(pictures).value();

    mission::InitMissionImage(s->mission_.image);
    s->mission_.ShowChoice();
    return s;
}

std::filesystem::path Session::picturePath(int entry) const {
    return PicShow(folders_.DataDir, entry >= 0 && entry < static_cast<int>(kPictureCount)
                                         ? std::string_view(PicFiles_[entry])
                                         : std::string_view());
}

void Session::setGroundStart(bool ticked) {
    mission_.selections.Check1 = ticked;
    mission_.ShowChoice();
}

void Session::setTitle(const std::string& utf8) {
    mission_.selections.Text2 = gamedata::Utf8Prefix(utf8, mission::kTitleBytes);
    mission_.ShowChoice();
}

void Session::setFileName(const std::string& utf8) {
    mission_.selections.Text3 = utf8;
}

MissionWrite Session::MakeMission() {
    auto written =
        mission::WriteMissionFile(mission_.image, crc_, folders_, mission_.selections.Text3);
    if (!written) {
        const Error& e = written.error();
        // A refused name says only what to type; other failures name the path.
        bool refused = e.message == mission::kFileNameRefusal;
        return {false, refused ? e.message : "Nothing written: " + e.describe()};
    }
    return {true, "Written " + written->path.string()};
}

bool Session::mapClicked() {
    if (!mapPage_.click(mission_.selections)) {
        return false;
    }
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
    mapPage_.TargShow(data_.targets);
    return built;
}

Result<PageChanges> Session::showLastMission() {
    auto report = LoadResultsReport(folders_.GameDir);
    if (!report) {
        return report.error();
    }
    if (!report->has_value()) {
        return PageChanges{};
    }
    return aircraftPage_.showLastMission((*report)->caption);
}

}  // namespace sortie::app
