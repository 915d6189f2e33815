#include "map/markers.h"

#include <algorithm>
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
        const std::optional<PixelCentre> centre = CentrePixel(x, y);
        if (!centre) {
            return;
        }
        const int cx = centre->x;
        const int cy = centre->y;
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

Picture DrawMarkers(const std::vector<PixelCircle>& circles, int W, int H,
                    std::span<const MarkerStyle> styles) {
    Picture overlay = Picture::Transparent(W, H);
    // Every marker of a page has the same radius: one stamp serves them all.
    // Another radius gets a stamp of its own, kept for the markers after it.
    std::vector<CircleStamp> stamps;
    std::size_t current = 0;
    auto stamp = [&](double radius, double x, double y, const std::uint8_t(&rgba)[4]) {
        // An unusable radius has no pixels (and a NaN would match no stamp).
        if (!(radius >= 0) || radius > 1e6) {
            return;
        }
        if (current == stamps.size() || stamps[current].radius() != radius) {
            current = 0;
            while (current < stamps.size() && stamps[current].radius() != radius) {
                ++current;
            }
            if (current == stamps.size()) {
                stamps.emplace_back(radius, overlay.width);
            }
        }
        stamps[current].Draw(overlay, x, y, rgba);
    };

    const std::uint8_t normal[4] = {kMarkerColour.red, kMarkerColour.green, kMarkerColour.blue,
                                    255};
    // Without a style for each marker, every one is drawn as it normally is:
    // one pass.
    const bool styled = styles.size() == circles.size();
    const MarkerStyle allPasses[] = {MarkerStyle::Dimmed, MarkerStyle::Normal,
                                     MarkerStyle::Highlighted};
    const std::span<const MarkerStyle> passes =
        styled ? std::span<const MarkerStyle>(allPasses) : std::span(allPasses).subspan(1, 1);
    const std::uint8_t dimmed[4] = {kMarkerColour.red, kMarkerColour.green, kMarkerColour.blue,
                                    kDimmedAlpha};
    const std::uint8_t highlighted[4] = {kHighlightColour.red, kHighlightColour.green,
                                         kHighlightColour.blue, 255};
    for (MarkerStyle pass : passes) {
        for (std::size_t k = 0; k < circles.size(); ++k) {
            if ((styled ? styles[k] : MarkerStyle::Normal) != pass) {
                continue;
            }
            const PixelCircle& c = circles[k];
            switch (pass) {
                case MarkerStyle::Dimmed:
                    stamp(c.radius, c.x, c.y, dimmed);
                    break;
                case MarkerStyle::Normal:
                    stamp(c.radius, c.x, c.y, normal);
                    break;
                case MarkerStyle::Highlighted:
                    if (c.radius >= 1) {
                        stamp(c.radius - 1, c.x, c.y, highlighted);
                    }
                    stamp(c.radius, c.x, c.y, highlighted);
                    stamp(c.radius + 1, c.x, c.y, highlighted);
                    break;
            }
        }
    }
    return overlay;
}

}  // namespace sortie::map
