#pragma once

#include <vector>

#include "map/raster.h"
#include "map/world.h"

namespace sortie::map {

// The marker radius r, for drawing and for the hover test: the picture's
// height in world units / 80 + 1, in single precision (1048577).
inline constexpr float kMarkerRadius = static_cast<float>(world::kHeight) / 80.0f + 1.0f;
inline constexpr Rgb kMarkerColour{255, 0, 0};

// The one drawing of the target markers: a transparent W x H picture with
// each circle's outline in the marker colour, fully opaque. The map page lays
// it over the terrain picture unchanged. The pixels are DrawCircle's; the
// outline is worked out once per radius, not once per marker.
Picture DrawMarkers(const std::vector<PixelCircle>& circles, int W, int H);

}  // namespace sortie::map
