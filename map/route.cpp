#include "map/route.h"

#include <cmath>
#include <numbers>

namespace sortie::map {

std::optional<int> BearingDegrees(std::int64_t fromX, std::int64_t fromZ, std::int64_t toX,
                                  std::int64_t toZ) {
    const double east = static_cast<double>(toX - fromX);
    const double north = static_cast<double>(fromZ - toZ);  // Z grows downwards
    if (east == 0 && north == 0) {
        return std::nullopt;
    }
    const double degrees = std::atan2(east, north) * 180.0 / std::numbers::pi;
    const int whole = static_cast<int>(std::lround(degrees));
    return ((whole % 360) + 360) % 360;
}

}  // namespace sortie::map
