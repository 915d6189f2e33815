#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "map/raster.h"

namespace sortie::map {

// The line from the home base to the target over the map picture.
inline constexpr Rgb kRouteColour{255, 255, 255};
inline constexpr int kRouteWidth = 2;  // pixels

// The bearing from one world point to another in whole degrees: 0 towards the
// top of the map, growing clockwise (90 to the right), 0 to 359. Nothing for
// one point to itself. World units are the same length on both axes, so this
// is also the bearing on the map picture.
std::optional<int> BearingDegrees(std::int64_t fromX, std::int64_t fromZ, std::int64_t toX,
                                  std::int64_t toZ);

// A bearing as the map shows it, three digits: "047".
std::string BearingDigits(int degrees);

// "Bearing 047°"; empty for no bearing.
std::string BearingText(std::optional<int> degrees);

struct PixelPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The top-left corner of a w x h name at the end of a route line in a W x H
// picture: beyond the end, away from the other end on each axis and clear of
// the marker there by gap, so that it covers neither the line nor the
// marker; then moved back inside the picture where it would pass an edge. A
// name wider (or taller) than the picture starts at its left (top) edge.
PixelPoint RouteLabelPlace(PixelPoint end, PixelPoint other, double w, double h, int W, int H,
                           double gap);

}  // namespace sortie::map
