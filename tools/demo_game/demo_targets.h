#pragma once

#include <vector>

#include "tools/demo_game/demo_game.h"
#include "tools/demo_game/demo_terrain.h"

namespace sortie::tools {

// The targets of DemoTargets, placed on the given terrain.
std::vector<DemoTarget> PlaceDemoTargets(const DemoTerrain& terrain);

// The targets of DemoTargets followed by plain sites, one to a land tile
// (several once every land tile has one), until there are count in all.
// The sea stays clear of them. Sites share their names, a few thousand of
// them in all.
std::vector<DemoTarget> PlaceCrowdedDemoTargets(const DemoTerrain& terrain, int count);

}  // namespace sortie::tools
