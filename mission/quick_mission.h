#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "gamedata/game_data.h"
#include "gamedata/phrase.h"
#include "mission/mission_selections.h"

// "Quick mission": every choice a mission needs, made at random from a seed,
// so that the same seed and the same game files give the same mission on
// every system.
namespace sortie::mission {

// Whole numbers drawn from a seed. The engine is std::mt19937, whose
// sequence the C++ standard fixes; the standard's distributions are not
// fixed (each library draws in its own way), so the numbers are made from
// the engine's words here.
class SeededDraw {
public:
    explicit SeededDraw(std::uint32_t seed) : engine_(seed) {}
    // A number from 0 to count - 1, each as likely (words that would favour
    // the low numbers are drawn again); count is at least 1.
    std::uint32_t below(std::uint32_t count);
    // One of the values, each as likely; values is not empty.
    int oneOf(const std::vector<int>& values) {
        return values[below(static_cast<std::uint32_t>(values.size()))];
    }

private:
    std::mt19937 engine_;
};

// The selections with the choices of a quick mission made from seed, in this
// order: my aircraft (any aircraft of the game, never "None" or "Random"),
// which sets the nation; my support aircraft, of my aircraft's nation; the
// enemy primary and secondary aircraft, of the other side (German for a US or
// British own flight, US or British for a German one); the number of
// aircraft, 1 to 12; each of the ten option groups, any of its options; a home
// base, a target that an airfield names; a target, any named target but the
// home base. A choice the game files leave no candidate for (no airfield at
// all) keeps what base holds; everything that is no choice of a quick mission
// (title, file name, ground start, the flight being chosen) is base's.
MissionSelections QuickMission(const MissionSelections& base, std::uint32_t seed,
                               const gamedata::GameData& game);

// A seed for a quick mission whose seed no one gave.
std::uint32_t FreshSeed();

// "Quick mission, seed <seed>": what the status line says of one.
Phrase QuickMissionSaid(std::uint32_t seed);

}  // namespace sortie::mission
