/*
 * Makes the demo game folder: terrain, targets and name tables are built in memory, then written
 * file by file. One terrain gives both map files and the ground the targets stand on, so maps and
 * records agree. The name table is sorted apart from the records, which point into it by index,
 * while the airfield list points at record numbers. The old maps must be compared before the new
 * ones are saved, as that decides whether the drawn picture goes. A step that fails ends the run
 * with its error.
 */
#include "tools/demo_game/demo_game.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "gamedata/byte_reader.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/save_file.h"
#include "tools/demo_game/demo_targets.h"
#include "tools/demo_game/demo_terrain.h"
#include "tools/game_file_builders.h"

namespace sortie::tools {

namespace fs = std::filesystem;

namespace {

// Low byte first whatever the machine's own byte order: a height of 0x0102 becomes 02 01. Two
// bytes a tile make the 409600 bytes of 204800 tiles.
std::vector<std::uint8_t> HeightBytes(const DemoTerrain& terrain) {
    std::vector<std::uint8_t> out;
    out.reserve(2 * terrain.heights.size());
    for (std::uint16_t h : terrain.heights) {
        out.push_back(static_cast<std::uint8_t>(h & 0xFF));
        out.push_back(static_cast<std::uint8_t>(h >> 8));
    }
    return out;
}

std::vector<std::uint8_t> AsBytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The target names in byte order, so that a record's name index is not its
// record number: a reader that mixes the two shows the wrong names.
std::vector<std::string> SortedNames(const std::vector<DemoTarget>& targets) {
    std::vector<std::string> names;
    names.reserve(targets.size());
    for (const DemoTarget& t : targets) {
        names.push_back(t.name);
    }
    // std::string compares its characters as unsigned bytes, so accented Windows-1252 letters come
    // after all ASCII ones. NameIndex searches by this same order, and unique below drops only
    // neighbours, so both need the sort.
    std::sort(names.begin(), names.end());
    // A name that many records share is written once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Binary search, so sorted must come from SortedNames and hold the name: in {"A", "C"}, "C" gives
// 1, but a missing "B" would give 1 as well. The cast loses nothing, since at most 65535 targets
// give at most 65535 names and a last index of 65534.
std::uint16_t NameIndex(const std::vector<std::string>& sorted, const std::string& name) {
    return static_cast<std::uint16_t>(std::lower_bound(sorted.begin(), sorted.end(), name) -
                                      sorted.begin());
}

Error FileError(const fs::path& path, const std::string& message) {
    return Error{gamedata::PathToUtf8(path), std::nullopt, message};
}

// A file that is missing or cannot be read counts as different, so in doubt MakeDemoGame takes the
// maps as changed and drops the picture.
bool HoldsBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    if (!gamedata::FileExists(path)) {
        return false;
    }
    Result<std::vector<std::uint8_t>> old = gamedata::ReadWholeFile(path);
    return old.ok() && *old == bytes;
}

// A folder that already stands is a success and keeps its contents, so a second run over the same
// folder works. Missing parents are made too.
Status MakeFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        return FileError(path, "cannot be made: " + ec.message());
    }
    if (!fs::is_directory(path, ec)) {
        return FileError(path, "is not a folder");
    }
    return success();
}

// The program's data folder becomes ZOT/; the files already there are
// replaced, others kept. File by file, each saved whole: copying onto a file
// that exists fails under wine.
Status CopyDataFolder(const fs::path& dataFolder, const fs::path& zot) {
    std::error_code ec;
    // exists is asked first because equivalent reports an error for a path that is not there. It
    // compares the folders themselves rather than their spelling, so another path to the same ZOT/
    // is also recognised.
    if (fs::exists(zot, ec) && fs::equivalent(dataFolder, zot, ec)) {
        return success();  // asked to copy ZOT/ onto itself
    }
    if (Status made = MakeFolder(zot); !made) {
        return made;
    }
    // On an error both the constructor and increment leave the iterator at its end and set ec. The
    // loop then stops as if finished, and only the check of ec after it tells a broken listing
    // from a complete one.
    fs::recursive_directory_iterator entry(dataFolder, ec);
    for (; !ec && entry != fs::recursive_directory_iterator(); entry.increment(ec)) {
        // The path below dataFolder is kept: dataFolder/a/b.bmp goes to ZOT/a/b.bmp. A folder is
        // visited before what it holds, so ZOT/a is already made when b.bmp is saved.
        const fs::path copy = zot / entry->path().lexically_relative(dataFolder);
        // A separate error code, because ec steers the loop: an entry whose type cannot be read is
        // passed over instead of ending the copy. So is anything that is neither a folder nor a
        // regular file, such as a pipe, which a read could wait on for ever.
        std::error_code typeEc;
        const fs::file_status status = entry->status(typeEc);
        if (fs::is_directory(status)) {
            if (Status made = MakeFolder(copy); !made) {
                return made;
            }
        } else if (fs::is_regular_file(status)) {
            Result<std::vector<std::uint8_t>> bytes = gamedata::ReadWholeFile(entry->path());
            if (!bytes) {
                return bytes.error();
            }
            if (Status saved = gamedata::SaveFile(copy, *bytes); !saved) {
                return saved;
            }
        }
    }
    if (ec) {
        return FileError(
            zot, "cannot be filled from " + gamedata::PathToUtf8(dataFolder) + ": " + ec.message());
    }
    return success();
}

}  // namespace

// The position in this list is the entry number in pnames.str, and DemoAircraftRoles runs beside
// it entry by entry: a name added, removed or moved here needs the same change there.
std::vector<std::string> DemoAircraftNames() {
    return {// 0-8: US
            "P-38J Lightning", "P-47D Thunderbolt", "P-51B Mustang", "P-51D Mustang", "A-20G Havoc",
            "B-25J Mitchell", "B-26B Marauder", "B-17G Flying Fortress", "B-24J Liberator",
            // 9-15: British
            "Spitfire Mk I", "Hurricane Mk I", "Spitfire Mk IX", "Typhoon Mk IB", "Tempest Mk V",
            "Mosquito FB Mk VI", "Lancaster B Mk I",
            // 16-29: German
            "Bf 109E", "Bf 109G", "Bf 109K", "Bf 110C", "Fw 190A", "Fw 190D", "Me 262A Schwalbe",
            "Me 163B Komet", "Me 410A Hornisse", "Ju 87B Stuka", "Ju 88A", "He 111H", "Do 17Z",
            "Ar 234B Blitz"};
}

std::vector<DemoAircraftRole> DemoAircraftRoles() {
    constexpr auto F = DemoAircraftRole::Fighter;
    constexpr auto H = DemoAircraftRole::HeavyFighter;
    constexpr auto B = DemoAircraftRole::Bomber;
    return {// P-38J, P-47D, P-51B, P-51D, A-20G, B-25J, B-26B, B-17G, B-24J
            H, F, F, F, B, B, B, B, B,
            // Spitfire I, Hurricane I, Spitfire IX, Typhoon, Tempest, Mosquito, Lancaster
            F, F, F, F, F, H, B,
            // Bf 109E, G, K, Bf 110C, Fw 190A, D, Me 262A, Me 163B, Me 410A, Ju 87B, Ju 88A,
            // He 111H, Do 17Z, Ar 234B
            F, F, F, H, F, F, F, F, H, B, B, B, B, B};
}

// Builds the terrain anew on each call; the fixed seeds make it equal to the eaw16.hm that
// MakeDemoGame writes.
std::vector<std::uint8_t> DemoHeightMap() {
    return HeightBytes(BuildDemoTerrain());
}

std::vector<std::uint8_t> DemoTileMap() {
    return BuildDemoTerrain().tiles;
}

std::string DemoResults() {
    // Score 1250, 3 destroyed, landed, rated good, accomplished, (unused),
    // 12 squadron kills, 2 losses, 4 ground targets, no promotion, a medal.
    return "1250\r\n3\r\n1\r\n3\r\n1\r\n0\r\n12\r\n2\r\n4\r\n-1\r\n0\r\n";
}

Result<DemoGameReport> MakeDemoGame(const fs::path& dir, const fs::path& dataFolder) {
    return MakeDemoGame(dir, dataFolder, kDemoTargetCount);
}

Result<DemoGameReport> MakeDemoGame(const fs::path& dir, const fs::path& dataFolder,
                                    int targetCount) {
    // Refused before any folder is made. Record numbers and name indexes are both cast to 16 bits
    // further down, and this limit keeps them in range.
    if (targetCount > kMostDemoTargets) {
        return Error{gamedata::PathToUtf8(dir / "targets.dat"), std::nullopt,
                     "cannot hold " + std::to_string(targetCount) + " targets (at most " +
                         std::to_string(kMostDemoTargets) + ")"};
    }
    std::error_code ec;
    // A data folder that is missing is no error, it only means no ZOT/; a plain file in its place
    // is refused before dir is touched.
    const bool haveData = fs::exists(dataFolder, ec);
    if (haveData && !fs::is_directory(dataFolder, ec)) {
        return FileError(dataFolder, "is not a folder");
    }
    if (Status made = MakeFolder(dir); !made) {
        return made.error();
    }

    const DemoTerrain terrain = BuildDemoTerrain();
    const std::vector<std::uint8_t> heights = HeightBytes(terrain);
    const std::vector<DemoTarget> targets = targetCount > kDemoTargetCount
                                                ? PlaceCrowdedDemoTargets(terrain, targetCount)
                                                : PlaceDemoTargets(terrain);
    const std::vector<std::string> aircraft = DemoAircraftNames();

    StringTableBuilder pnames;
    for (const std::string& name : aircraft) {
        pnames.add(name);
    }
    const std::vector<std::string> names = SortedNames(targets);
    StringTableBuilder tarnames;
    for (const std::string& name : names) {
        tarnames.add(name);
    }
    TargetsBuilder records;
    AirfieldsBuilder airfields;
    int airfieldCount = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Records keep the order of targets, so i is the record number that Airfield.dat stores.
        // Record 95 is an airfield, for example: 95 goes into that list, while its name index
        // depends only on where its name sorts.
        records.add(targets[i].X, targets[i].Z, NameIndex(names, targets[i].name));
        if (targets[i].kind == DemoTargetKind::Airfield) {
            airfields.add(static_cast<std::uint16_t>(i));
            ++airfieldCount;
        }
    }

    DemoGameReport report;
    report.aircraft = static_cast<int>(aircraft.size());
    report.targets = static_cast<int>(targets.size());
    report.airfields = airfieldCount;

    // MyWorld.bmp is drawn from the maps: it goes when they change, before
    // they are written, so that a stale picture never outlives new maps.
    const fs::path picture = dir / "MyWorld.bmp";
    // Compares with the maps still on disk, so it must stay ahead of the loop that saves the new
    // ones: after it they would match every time and a stale picture would stay.
    if (gamedata::FileExists(picture) &&
        (!HoldsBytes(dir / "eaw16.hm", heights) || !HoldsBytes(dir / "eaw.tm", terrain.tiles))) {
        fs::remove(picture, ec);
        if (ec) {
            return FileError(picture, "cannot be removed: " + ec.message());
        }
        report.staleMapRemoved = true;
    }

    const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
        {"pnames.str", pnames.bytes()},
        {"tarnames.str", tarnames.bytes()},
        {"targets.dat", records.bytes()},
        {"Airfield.dat", airfields.bytes()},
        {"eaw16.hm", heights},
        {"eaw.tm", terrain.tiles},
        {"results.txt", AsBytes(DemoResults())},
    };
    for (const auto& [name, bytes] : files) {
        if (Status written = gamedata::SaveFile(dir / name, bytes); !written) {
            return written.error();
        }
    }
    if (Status made = MakeFolder(dir / "Savedata"); !made) {
        return made.error();
    }
    // Comes last, so a copy that fails leaves all the generated files already in place.
    if (haveData) {
        if (Status copied = CopyDataFolder(dataFolder, dir / "ZOT"); !copied) {
            return copied.error();
        }
        report.zotCopied = true;
    }
    return report;
}

}  // namespace sortie::tools
