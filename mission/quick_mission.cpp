/*
 * Builds a random mission from a seed by drawing one choice after another from a single
 * SeededDraw. QuickMission starts from a copy of base and stores its picks through PickAircraft
 * and PickPlace, so that names follow the numbers. The draws share one engine, so their order and
 * number are part of the result: adding, moving or dropping one changes what the same seed gives
 * from there on.
 */
#include "mission/quick_mission.h"

#include <chrono>
#include <string>

namespace sortie::mission {

namespace {

constexpr int kGerman = 0;

}  // namespace

std::uint32_t SeededDraw::below(std::uint32_t count) {
    // 2^32 mod count: the words under it would make the low numbers one
    // more likely than the rest.
    const std::uint32_t unfair = static_cast<std::uint32_t>(-count) % count;
    // For a count of 12, 2^32 mod 12 is 4: words 0 to 3 are drawn again, and the number of words
    // left is a multiple of 12.
    for (;;) {
        const auto word = static_cast<std::uint32_t>(engine_());
        if (word >= unfair) {
            return word % count;
        }
    }
}

MissionSelections QuickMission(const MissionSelections& base, std::uint32_t seed,
                               const gamedata::GameData& game) {
    const std::vector<std::string>& aircraftList = game.lists.aircraftList;
    const std::vector<std::string>& targetList = game.lists.targetList;
    MissionSelections s = base;
    SeededDraw draw(seed);

    // The game's aircraft: the list before its "None" and "Random".
    const int aircraftCount =
        std::min(kNoneEntry, std::max(0, static_cast<int>(aircraftList.size()) - 2));
    // A list of 32 entries gives 30 aircraft, 0 to 29. The cap at kNoneEntry keeps out entries
    // that PickAircraft refuses for the own flight.
    if (aircraftCount > 0) {
        std::vector<int> all;
        for (int i = 0; i < aircraftCount; ++i) {
            all.push_back(i);
        }
        const int own = draw.oneOf(all);
        PickAircraft(s, 0, own, aircraftList);
        // PickAircraft leaves the nation alone when own is the aircraft base already had, and base
        // may hold a different nation, so it is set here in any case.
        s.nation = NationFor(own);
        std::vector<int> friends;
        std::vector<int> enemies;
        for (int i : all) {
            if (NationFor(i) == s.nation) {
                friends.push_back(i);
            }
            // British and US count as one side: the test is German against not German.
            if ((NationFor(i) == kGerman) != (s.nation == kGerman)) {
                enemies.push_back(i);
            }
        }
        if (enemies.empty()) {
            enemies = all;  // a game whose aircraft are all of one side
        }
        // friends holds at least own itself, so it is not empty.
        PickAircraft(s, 1, draw.oneOf(friends), aircraftList);
        PickAircraft(s, 2, draw.oneOf(enemies), aircraftList);
        PickAircraft(s, 3, draw.oneOf(enemies), aircraftList);
    }

    s.planes = 1 + static_cast<int>(draw.below(kMaxPlanes));
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        s.options[g] =
            static_cast<int>(draw.below(static_cast<std::uint32_t>(kOptionGroups[g].count)));
    }

    std::vector<int> airfields;
    for (const gamedata::Target& t : game.targets.targets) {
        if (t.airfield && !t.name.empty()) {
            airfields.push_back(t.record);
        }
    }
    if (!airfields.empty()) {
        const int home = draw.oneOf(airfields);
        PickPlace(s, kHomeBasePlace, home, EntryOrEmpty(targetList, home));
    }
    // Gathered once the home base is settled, whether drawn or kept from base, so that it can be
    // left out.
    std::vector<int> targets;
    for (const gamedata::Target& t : game.targets.targets) {
        if (!t.name.empty() && t.record != s.places[kHomeBasePlace]) {
            targets.push_back(t.record);
        }
    }
    if (!targets.empty()) {
        const int target = draw.oneOf(targets);
        PickPlace(s, kTargetPlace, target, EntryOrEmpty(targetList, target));
    }
    return s;
}

std::uint32_t FreshSeed() {
    std::random_device device;
    // The clock as well, for a library whose device is no random source.
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(device()) ^ static_cast<std::uint32_t>(now) ^
           static_cast<std::uint32_t>(now >> 32);
}

Phrase QuickMissionSaid(std::uint32_t seed) {
    return Say("Quick mission, seed %1", std::to_string(seed));
}

}  // namespace sortie::mission
