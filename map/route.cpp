/*
 * Turns two world points into a compass bearing and its text, and separately finds where a name
 * fits beside a route's end, working out each axis by itself.
 */
#include "map/route.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace sortie::map {

std::optional<int> BearingDegrees(std::int64_t fromX, std::int64_t fromZ, std::int64_t toX,
                                  std::int64_t toZ) {
    const double east = static_cast<double>(toX - fromX);
    const double north = static_cast<double>(fromZ - toZ);  // Z grows downwards
    if (east == 0 && north == 0) {
        return std::nullopt;
    }
    // East comes first, so the angle runs clockwise from the top: east 1, north 0 gives 90.
    const double degrees = std::atan2(east, north) * 180.0 / std::numbers::pi;
    const int whole = static_cast<int>(std::lround(degrees));
    // The rounded angle lies in -180 to 180: -90 becomes 270, while -0.4 has already rounded to 0
    // and stays 0, not 360.
    return ((whole % 360) + 360) % 360;
}

std::string BearingDigits(int degrees) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", degrees);
    return text;
}

std::string BearingText(std::optional<int> degrees) {
    if (!degrees) {
        return {};
    }
    return "Bearing " + BearingDigits(*degrees) + "\u00B0";
}

PixelPoint RouteLabelPlace(PixelPoint end, PixelPoint other, double w, double h, int W, int H,
                           double gap) {
    // On an axis where the ends are level the name is centred on the end.
    auto away = [gap](double at, double from, double size) {
        if (at > from) {
            return at + gap;
        }
        if (at < from) {
            return at - gap - size;
        }
        return at - size / 2;
    };
    auto inside = [](double at, double size, int room) {
        // The outer max wins when the name exceeds the room: size 120 in room 100 gives a limit of
        // -20, raised to 0.
        return std::max(0.0, std::min(at, room - size));
    };
    return {inside(away(end.x, other.x, w), w, W), inside(away(end.y, other.y, h), h, H)};
}

}  // namespace sortie::map
