#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "gamedata/result.h"

namespace sortie::gamedata {

// Replaces target with bytes, whole or not at all. The bytes go to a new file
// under a name of its own, made in target's folder where nothing stood (never
// through a link, never under a fixed name); it is flushed to disk and
// renamed over target. On any failure that file is removed, target is as it
// was, and the Error (kind Io) names target and gives the system's reason for
// the first step that failed.
Status SaveFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace sortie::gamedata
