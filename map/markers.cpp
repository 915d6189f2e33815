#include "map/markers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace sortie::map {

namespace {

// One circle outline worked out once for an overlay's width: the pixels as
// offsets from the centre pixel and as byte steps from it, so that a marker
// well inside the picture is a run of plain stores without a bounds test.
class CircleStamp {
public:
    CircleStamp(double radius, int width) : radius_(radius), offsets_(CircleOutline(radius)) {
        steps_.reserve(offsets_.size());
        for (const PixelOffset& o : offsets_) {
            reach_ = std::max({reach_, std::abs(o.dx), std::abs(o.dy)});
            steps_.push_back((static_cast<std::ptrdiff_t>(o.dy) * width + o.dx) * 4);
        }
    }

    double radius() const { return radius_; }

    // The same pixels as DrawCircle, into a 4-byte overlay of the width the
    // stamp was made for.
    void Draw(Picture& overlay, double x, double y, const std::uint8_t (&rgba)[4]) const {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return;
        }
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        if (std::abs(fx) > 1e7 || std::abs(fy) > 1e7) {
            return;
        }
        const int cx = static_cast<int>(fx);
        const int cy = static_cast<int>(fy);
        if (cx - reach_ >= 0 && cy - reach_ >= 0 && cx + reach_ < overlay.width &&
            cy + reach_ < overlay.height) {
            std::uint8_t* centre =
                overlay.rgb.data() + (static_cast<std::size_t>(cy) * overlay.width + cx) * 4;
            for (std::ptrdiff_t step : steps_) {
                std::memcpy(centre + step, rgba, 4);
            }
            return;
        }
        // Near an edge: clipped pixel by pixel.
        for (const PixelOffset& o : offsets_) {
            const int px = cx + o.dx;
            const int py = cy + o.dy;
            if (overlay.contains(px, py)) {
                std::memcpy(
                    overlay.rgb.data() + (static_cast<std::size_t>(py) * overlay.width + px) * 4,
                    rgba, 4);
            }
        }
    }

private:
    double radius_;
    std::vector<PixelOffset> offsets_;
    std::vector<std::ptrdiff_t> steps_;
    int reach_ = 0;
};

}  // namespace

Picture DrawMarkers(const std::vector<PixelCircle>& circles, int W, int H) {
    Picture overlay = Picture::Transparent(W, H);
    const std::uint8_t rgba[4] = {kMarkerColour.red, kMarkerColour.green, kMarkerColour.blue, 255};
    // Every marker of a page has the same radius: one stamp serves them all.
    // Another radius gets a stamp of its own, kept for the markers after it.
    std::vector<CircleStamp> stamps;
    std::size_t current = 0;
    for (const PixelCircle& circle : circles) {
        // An unusable radius has no pixels (and a NaN would match no stamp).
        if (!(circle.radius >= 0) || circle.radius > 1e6) {
            continue;
        }
        if (current == stamps.size() || stamps[current].radius() != circle.radius) {
            current = 0;
            while (current < stamps.size() && stamps[current].radius() != circle.radius) {
                ++current;
            }
            if (current == stamps.size()) {
                stamps.emplace_back(circle.radius, overlay.width);
            }
        }
        stamps[current].Draw(overlay, circle.x, circle.y, rgba);
    }
    return overlay;
}

}  // namespace sortie::map
