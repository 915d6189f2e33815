#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "map/raster.h"
#include "map/world.h"

namespace sortie::map {

// The marker radius r, for drawing and for the hover test: the picture's
// height in world units / 80 + 1, in single precision (1048577).
inline constexpr float kMarkerRadius = static_cast<float>(world::kHeight) / 80.0f + 1.0f;
inline constexpr Rgb kMarkerColour{255, 0, 0};

// How a marker is drawn while the target search picks some out: a found
// target's marker in the highlight colour and three pixels thick (the
// outlines one pixel inside and outside its own), the others in the marker
// colour but faint, on the same pixels as a normal marker.
enum class MarkerStyle : std::uint8_t { Normal, Highlighted, Dimmed };
inline constexpr Rgb kHighlightColour{255, 230, 0};
inline constexpr std::uint8_t kDimmedAlpha = 80;

// The one drawing of the target markers: a transparent W x H picture with
// each circle's outline in the marker colour, fully opaque. The map page lays
// it over the terrain picture unchanged. The pixels are DrawCircle's; the
// outline is worked out once per radius, not once per marker.
// styles holds one style per circle, or nothing for all Normal. Dimmed
// markers are drawn first and highlighted ones last, so that no faint
// neighbour covers a found target's outline.
Picture DrawMarkers(const std::vector<PixelCircle>& circles, int W, int H,
                    std::span<const MarkerStyle> styles = {});

}  // namespace sortie::map
