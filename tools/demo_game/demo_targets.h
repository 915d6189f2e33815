#pragma once

#include <vector>

#include "tools/demo_game/demo_game.h"
#include "tools/demo_game/demo_terrain.h"

namespace sortie::tools {

// The targets of DemoTargets, placed on the given terrain.
std::vector<DemoTarget> PlaceDemoTargets(const DemoTerrain& terrain);

}  // namespace sortie::tools
