/*
 * Runs the state of one program session: start-up fills it, edits change the mission's selections,
 * and the file and report methods write, open and log what they describe. An edit usually changes
 * the selections, rebuilds the mission image through ShowChoice and then records an EditState, so
 * undo and redo can put a whole state back through apply and replaceSelections. Writing or opening
 * a mission also copies the image into kept_, against which unwritten changes are measured, and
 * sets lastMission_, which the logbook uses. StartUp has to finish first, since the other methods
 * rely on the tables, picture list and first image it loads.
 */
#include "app/logic/session.h"

#include <algorithm>
#include <system_error>

#include "cli/mission_command_line.h"
#include "gamedata/path_text.h"
#include "gamedata/save_file.h"
#include "gamedata/windows1252.h"
#include "map/bitmap_header.h"
#include "mission/mission_decode.h"
#include "mission/mission_file.h"
#include "mission/mission_layout.h"
#include "mission/mission_library.h"
#include "mission/quick_mission.h"

namespace sortie::app {

Result<std::unique_ptr<Session>> Session::StartUp(const gamedata::GameFolders& folders,
                                                  const StartUpHooks& hooks) {
    // Plain new because the constructor is private, which std::make_unique could not call. An
    // early return below destroys the half-filled session, so the caller gets either a complete
    // one or an error.
    std::unique_ptr<Session> s(new Session(folders));
    // What writers killed in an earlier run left where this one writes.
    gamedata::SweepLeftovers(folders.gameDir);
    gamedata::SweepLeftovers(gamedata::LocateFolder(folders.gameDir, mission::kSaveFolder));

    auto data = hooks.gameData ? hooks.gameData() : gamedata::LoadGameData(folders);
    if (!data) {
        return data.error();
    }
    s->data_ = std::move(data).value();
    // Refers into s->data_, so it is taken only after the move above has put the tables in their
    // final place.
    const gamedata::NameLists& lists = s->data_.lists;
    s->mission_.aircraftList = lists.aircraftList;
    s->mission_.selections = mission::StartUpSelections(lists.aircraftList, lists.targetList);

    // TargDisplay: MyWorld.bmp is built only when GameDir lacks it, or holds
    // one that cannot be the whole picture: it is a cache of the maps, and a
    // half-written or foreign one would show as a half-black map.
    bool needed = map::TerrainMapNeeded(folders);
    // A bitmap is checked only when one is there to check. Both ways of needing a new one meet in
    // the flag, but only a bitmap that failed its check leaves a reason and calls terrainDamaged.
    if (!needed) {
        auto kept = map::CheckTerrainBitmap(map::TerrainMapPath(folders));
        if (!kept) {
            needed = true;
            s->terrainRebuiltBecause_ = Say("%1; drawn anew from the maps", kept.error().said());
            if (hooks.terrainDamaged) {
                hooks.terrainDamaged(s->terrainRebuiltBecause_);
            }
        }
    }
    if (needed) {
        auto built = map::DrawTerrainMap(folders, hooks.terrainProgress);
        if (!built) {
            return built.error();
        }
        // MyWorld.bmp is only a cache of the maps: a game folder that takes
        // no file (a read-only mount) still shows the map drawn in memory,
        // and missions are written into Savedata as ever.
        if (Status written = map::WriteTerrainBitmap(built->picture, built->path); !written) {
            // Kept as a note instead of returned: failing to draw the terrain ends start-up,
            // failing to save it does not.
            s->terrainNotSaved_ =
                Say("%1; the map is shown from memory and drawn anew at the next start",
                    written.error().said());
        }
        s->terrainMapPath_ = built->path;
        // Moved out only now, because the write above still had to read the picture.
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
    // The order matters from here: the image must have been rebuilt before it is kept, or a
    // session nobody has touched would count as having unwritten changes. The history then takes
    // this same state as its starting point, so undo cannot go back past it.
    s->keepMission();
    s->history_ = History(s->editState());
    // A report already there at start-up counts as seen, so resultsChanged stays quiet until the
    // caption differs. An unreadable or missing report does not stop start-up.
    if (auto results = s->readResults())
        s->resultsSeen_ = std::move(results->caption);
    return s;
}

std::filesystem::path Session::picturePath(int entry) const {
    return pictureChoice(entry).path;
}

namespace {

// An entry's name in PicFiles; none (the default picture) past its ends.
std::string_view PictureName(const gamedata::PictureList& list, int entry) {
    // The sign is tested before the cast, since a negative entry cast to size_t would become a
    // huge index.
    return entry >= 0 && entry < static_cast<int>(gamedata::kPictureCount)
               ? std::string_view(list[static_cast<std::size_t>(entry)])
               : std::string_view();
}

}  // namespace

const gamedata::PictureChoice& Session::pictureChoice(int entry) const {
    return pictureChooser_.choose(PictureName(pictureList_, entry));
}

const gamedata::PictureChoice& Session::pictureChoiceAgain(int entry) const {
    return pictureChooser_.chooseAgain(PictureName(pictureList_, entry));
}

const std::filesystem::path& Session::lastPicturePath(int entry) const {
    return pictureChooser_.lastChoice(PictureName(pictureList_, entry)).path;
}

// The snapshot that history steps are made of: the selections and the map's pick mode. Moving only
// the flight selector gives an equal snapshot.
EditState Session::editState() const {
    EditState state{mission_.selections, mapPage_.pickMode()};
    // The selector says where the next pick goes; it is not undone with one.
    state.selections.flight = 0;
    return state;
}

// Call this after the edit has been applied, since it takes the state as it is now. A Change also
// forgets the box last typed in, so the next keystroke in either box makes typed() pause the
// history and starts a new step.
void Session::record(StepKind kind) {
    if (kind == StepKind::Change) {
        lastTyped_ = Typed::None;
    }
    history_.record(editState(), kind);
}

// Must run before record(StepKind::Typing). Typing two letters in the title and then one in the
// file name pauses at the first letter and at the third, so the title's letters can join while the
// file name gets a step of its own.
void Session::typed(Typed box) {
    if (lastTyped_ != box) {
        history_.pause();
        lastTyped_ = box;
    }
}

// The page has already changed the mission when this runs; its flags tell whether that was an
// edit. Changes that only redraw cells pass through unrecorded, so hovering or hiding cells does
// not fill the history.
PageChanges Session::recordPage(const PageChanges& changes) {
    if (changes.summary || changes.nation) {
        record(StepKind::Change);
    }
    return changes;
}

PageChanges Session::releaseAircraftCell(int cell, Button button) {
    return recordPage(aircraftPage_.aircraftCellReleased(cell, button));
}

PageChanges Session::releaseOptionCell(Button button) {
    return recordPage(aircraftPage_.optionCellReleased(button));
}

PageChanges Session::releasePicture(Button button) {
    return recordPage(aircraftPage_.pictureReleased(button));
}

PageChanges Session::clickAtCursor(Button button) {
    return recordPage(aircraftPage_.cursorClicked(button));
}

PageChanges Session::chooseNation(int member) {
    return recordPage(aircraftPage_.nationClicked(member));
}

// Goes round recordPage on purpose: a press only alters what is shown.
PageChanges Session::pressAircraftCell(int cell, Button button) {
    return aircraftPage_.aircraftCellPressed(cell, button);
}

PageChanges Session::setGroundStart(bool ticked) {
    mission_.selections.groundStart = ticked;
    mission_.ShowChoice();
    record(StepKind::Change);
    return {.aircraftCells = kAllAircraftCells, .summary = true};
}

PageChanges Session::setTitle(const std::string& utf8) {
    typed(Typed::Title);
    // The limit counts bytes of UTF-8, so a title with accented letters reaches it with fewer
    // characters.
    mission_.selections.title = gamedata::Utf8Prefix(utf8, mission::kTitleBytes);
    mission_.ShowChoice();
    record(StepKind::Typing);
    return {.aircraftCells = kAllAircraftCells, .summary = true};
}

void Session::setFileName(const std::string& utf8) {
    typed(Typed::FileName);
    mission_.selections.fileName = utf8;
    record(StepKind::Typing);
}

// The pick mode is part of EditState, so choosing it is a step although the mission image is not
// rebuilt.
MapPageChanges Session::selectPickMode(int mode) {
    MapPageChanges changes = mapPage_.selectPickMode(mode);
    record(StepKind::Change);
    return changes;
}

Result<MissionOpened> Session::openMission(const std::filesystem::path& file) {
    const std::string label = gamedata::PathToUtf8(file);
    Result<mission::OpenedMission> opened =
        mission::OpenMissionFile(file, data_.lists.aircraftList, data_.lists.targetList);
    // Nothing in the session has been touched yet, so a refused file leaves mission, history and
    // kept_ as they were.
    if (!opened) {
        return opened.error();
    }
    // Set before the selections are swapped in, so the recorded step holds the new file name and
    // one undo brings back the old name together with the old picks.
    opened->selections.fileName = gamedata::PathToUtf8(file.filename());
    MissionOpened result;
    result.changes = replaceSelections(std::move(opened->selections));
    record(StepKind::Change);
    // Comes after replaceSelections, which rebuilt the image from the opened file. Undoing the
    // opening does not touch kept_, so the earlier mission then compares as different from the
    // opened one.
    keepMission();
    result.notKept = std::move(opened->notKept);
    if (result.notKept.empty()) {
        result.said = Say("Opened %1", label);
    } else {
        // Joins the reasons with semicolons: three of them, a, b and c, become "a; b" and then "a;
        // b; c". front() is valid because the empty list was handled above.
        Phrase lines = result.notKept.front();
        for (std::size_t k = 1; k < result.notKept.size(); ++k) {
            lines = Say("%1; %2", std::move(lines), result.notKept[k]);
        }
        result.said = Say("Opened %1; not kept: %2", label, std::move(lines));
    }
    result.path = label;
    lastMission_ = mission::DescribeMission(mission_.selections, data_.lists.targetList,
                                            mission::MissionFileField(folders_, file));
    return result;
}

QuickMissionMade Session::quickMission(std::optional<std::uint32_t> seed) {
    QuickMissionMade made;
    made.seed = seed ? *seed : mission::FreshSeed();
    // The new selections are made from the present ones before those are replaced. keepMission is
    // not called, so the result counts as unwritten wherever its image differs from the kept one.
    made.changes = replaceSelections(mission::QuickMission(mission_.selections, made.seed, data_));
    record(StepKind::Change);
    made.said = mission::QuickMissionSaid(made.seed);
    return made;
}

// The parameter is a copy of its own, so it can be moved in while the caller's state stays whole.
// The flight is saved first because the assignment overwrites it, and a recorded state carries 0
// there.
PageChanges Session::replaceSelections(mission::MissionSelections selections) {
    const int flight = mission_.selections.flight;
    mission_.selections = std::move(selections);
    mission_.selections.flight = flight;
    mission_.ShowChoice();
    // A cell on show would keep the caption of the selections left behind.
    PageChanges changes = aircraftPage_.hideAllCells();
    // Added to what hiding the cells reported, so neither set of redraws is lost.
    changes |= {.aircraftCells = kAllAircraftCells, .summary = true, .nation = true};
    return changes;
}

// Sets the pick mode on the page model directly: the Session method of the same name would record
// a new step in the middle of an undo. Clearing lastTyped_ keeps the next keystroke from joining
// typing done before the undo.
PageChanges Session::apply(const EditState& state) {
    mapPage_.selectPickMode(state.pickMode);
    lastTyped_ = Typed::None;
    return replaceSelections(state.selections);
}

std::optional<PageChanges> Session::undo() {
    std::optional<EditState> state = history_.undo();
    if (!state) {
        return std::nullopt;
    }
    return apply(*state);
}

std::optional<PageChanges> Session::redo() {
    std::optional<EditState> state = history_.redo();
    if (!state) {
        return std::nullopt;
    }
    return apply(*state);
}

std::string Session::missionCommandLine() const {
    return cli::ShellCommandLine(
        cli::MissionCommandWords(mission_.selections, data_.lists.aircraftList,
                                 data_.lists.targetList, data_.targets.targets, folders_.gameDir));
}

// The list must hold at least its two closing entries, since size() is unsigned and the
// subtraction would wrap round.
std::optional<mission::MissingPick> Session::missingPick() const {
    // The aircraft list ends in None and Random, which pnames.str does not hold.
    return mission::FindMissingPick(mission_.selections, data_.lists.aircraftList.size() - 2,
                                    data_.targets.targets.size());
}

// The picks are checked before anything touches the disk. Only a successful write goes on to
// update kept_, written_ and lastMission_, so after a failure the mission still counts as
// unwritten.
MissionWrite Session::makeMission() {
    if (std::optional<mission::MissingPick> missing = missingPick()) {
        return {false, Say("Nothing written: %1", std::move(missing->reason)), std::string()};
    }
    auto written =
        mission::WriteMissionFile(mission_.image, folders_, mission_.selections.fileName);
    if (!written) {
        const Error& e = written.error();
        // A refused name says only what to type; other failures name the path.
        bool refused = e.kind == ErrorKind::Refused;
        return {false, refused ? e.what() : Say("Nothing written: %1", e.said()),
                refused ? std::string() : e.file};
    }
    keepMission();
    // Remembered so that missionToReplace does not ask about a file this run made. Writing the
    // same name twice adds it twice.
    written_.push_back(written->path);
    std::string path = gamedata::PathToUtf8(written->path);
    lastMission_ = mission::DescribeMission(mission_.selections, data_.lists.targetList,
                                            mission::MissionFileField(folders_, written->path));
    return {true, Say("Written %1", path), path};
}

void Session::keepMission() {
    kept_ = mission_.image;
}

bool Session::hasUnwrittenChanges() const {
    // Layout positions count from 1 and span indexes from 0, hence the minus one: byte 5, the
    // first after the CRC, is index 4. Including the CRC would make a freshly written mission look
    // changed.
    const auto now = mission_.image.bytes().subspan(mission::layout::kCrcFrom - 1);
    const auto kept = kept_.bytes().subspan(mission::layout::kCrcFrom - 1);
    return !std::equal(now.begin(), now.end(), kept.begin());
}

// Call this once the rename has been made; it only updates what the session remembers.
bool Session::missionRenamed(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (std::filesystem::path& mine : written_) {
        std::error_code ec;
        // The second test catches the same file under another spelling of its folder. A folder
        // that cannot be looked up gives false through ec instead of throwing. The loop runs on
        // after a match because written_ can hold a path more than once.
        if (mine == from || (mine.filename() == from.filename() &&
                             std::filesystem::equivalent(mine.parent_path(), to.parent_path(), ec)))
            mine = to;
    }
    if (lastMission_ && lastMission_->file == mission::MissionFileField(folders_, from))
        lastMission_->file = mission::MissionFileField(folders_, to);
    // Text3 names a file of Savedata, with or without its extension.
    const std::string fromName = gamedata::PathToUtf8(from.filename());
    // The first test drops files outside Savedata, the second a Text3 that names some other file.
    // With alpha.msn renamed, Text3 follows whether it reads "alpha" or "alpha.msn".
    if (mission::MissionFileField(folders_, from) != fromName ||
        mission::WithMissionExtension(mission_.selections.fileName) != fromName)
        return false;
    mission_.selections.fileName = gamedata::PathToUtf8(to.filename());
    return true;
}

std::optional<MissionToReplace> Session::missionToReplace() const {
    const std::string& name = mission_.selections.fileName;
    // A name that makeMission would refuse can replace nothing, so there is nothing to ask.
    if (mission::RefuseMissionFileName(name))
        return std::nullopt;
    // Where the write goes: Savedata and the file found as the game folder
    // spells them, letter case aside.
    const std::filesystem::path file =
        gamedata::LocateFile(gamedata::LocateFolder(folders_.gameDir, mission::kSaveFolder), name);
    if (!gamedata::FileExists(file))
        return std::nullopt;
    for (const std::filesystem::path& mine : written_) {
        std::error_code ec;
        // Plain equality comes first and needs no disk; equivalent() then recognises one file
        // reached by two spellings.
        if (mine == file || std::filesystem::equivalent(mine, file, ec))
            return std::nullopt;
    }
    MissionToReplace replaced{file, {}};
    // Opened only to show its title. A file that does not open as a mission is still reported,
    // with an empty title, because it would be replaced all the same.
    if (auto opened =
            mission::OpenMissionFile(file, data_.lists.aircraftList, data_.lists.targetList))
        replaced.title = opened->selections.title;
    return replaced;
}

bool Session::pickOnMap() {
    std::optional<TargetPick> pick = mapPage_.click();
    if (!pick) {
        return false;
    }
    // pick->record indexes the map page's target list, and the name is passed along with it. The
    // pick changes only the selections; the rebuild after it brings the image into line.
    mission::PickPlace(mission_.selections, pick->place, pick->record,
                       mapPage_.targets()[pick->record].name);
    mission_.ShowChoice();
    record(StepKind::Change);
    return true;
}

Result<map::BuiltTerrainMap> Session::makeNewMap(map::ProgressCallback progress) {
    auto built = map::BuildTerrainMap(folders_, progress);
    if (!built) {
        return built.error();
    }
    // Reached only after a successful build, so a failure leaves the old map in place. The picture
    // and notes are copied, not moved, because the caller gets the whole result too.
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
    // Two layers: the outer result fails when the report cannot be read, the inner optional is
    // empty when there is none. The second case returns empty changes, so the page stays as it is.
    if (!report->has_value()) {
        return PageChanges{};
    }
    // Marks the report as seen, so a later resultsChanged does not announce what the user has just
    // opened.
    resultsSeen_ = (*report)->caption;
    reportShown_ = (*report)->parts;
    return aircraftPage_.showLastMission((*report)->caption);
}

// Folds an unreadable report and a missing one into nothing, for callers to whom neither is news.
// showLastMission loads the report itself because it has to pass the error on.
std::optional<gamedata::ResultsReport> Session::readResults() const {
    auto report = gamedata::LoadResultsReport(folders_.gameDir);
    if (!report || !report->has_value()) {
        return std::nullopt;
    }
    return std::move(**report);
}

ResultsNews Session::resultsChanged() {
    std::optional<gamedata::ResultsReport> now = readResults();
    // With no report seen before, resultsSeen_ is empty and equals no caption, so the first report
    // is news. A file that vanishes leaves resultsSeen_ alone, so the same caption coming back is
    // not.
    if (!now || now->caption == resultsSeen_) {
        return {};
    }
    // Updated before the branch, so a report is announced once even if the user never opens it.
    resultsSeen_ = now->caption;
    if (aircraftPage_.reportOnShow()) {
        reportShown_ = std::move(now->parts);
        return {aircraftPage_.showLastMission(now->caption), false};
    }
    return {std::nullopt, true};
}

// The mission of this run comes first. Failing that, the time results.txt was written picks the
// last mission file before it; with neither, the default LoggedMission is passed on.
Result<gamedata::LogOutcome> Session::logFlight(gamedata::LogWhen when) const {
    gamedata::LoggedMission mission;
    if (lastMission_) {
        mission = *lastMission_;
    } else if (auto written = gamedata::ResultsWritten(folders_.gameDir)) {
        mission = mission::LastMissionBefore(folders_, data_.lists.aircraftList,
                                             data_.lists.targetList, *written);
    }
    return gamedata::LogResults(folders_.gameDir, mission, when);
}

}  // namespace sortie::app
