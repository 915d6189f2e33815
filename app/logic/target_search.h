#pragma once

#include "gamedata/name_folding.h"

namespace sortie::app {

// The target search compares names as the game data's folding does, the one
// rule that sortie-cli's completion follows too.
using gamedata::FoldForSearch;
using gamedata::NameMatches;

}  // namespace sortie::app
