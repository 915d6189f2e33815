#pragma once

#include <cstdint>
#include <optional>

namespace sortie::map {

// The bearing from one world point to another in whole degrees: 0 towards the
// top of the map, growing clockwise (90 to the right), 0 to 359. Nothing for
// one point to itself. World units are the same length on both axes, so this
// is also the bearing on the map picture.
std::optional<int> BearingDegrees(std::int64_t fromX, std::int64_t fromZ, std::int64_t toX,
                                  std::int64_t toZ);

}  // namespace sortie::map
