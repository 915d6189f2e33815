#include "map/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sortie::map {

Picture::Picture(int w, int h, Rgb fill) : width(w), height(h) {
    rgb.resize(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0) * 3);
    if (rgb.empty()) {
        return;
    }
    rgb[0] = fill.red;
    rgb[1] = fill.green;
    rgb[2] = fill.blue;
    // Doubling copies: a large picture is filled at memory speed.
    for (std::size_t done = 3; done < rgb.size(); done *= 2) {
        std::memcpy(rgb.data() + done, rgb.data(), std::min(done, rgb.size() - done));
    }
}

void DrawCircle(Picture& picture, const PixelCircle& circle, Rgb colour) {
    if (!std::isfinite(circle.x) || !std::isfinite(circle.y)) {
        return;
    }
    const double fx = std::floor(circle.x);
    const double fy = std::floor(circle.y);
    // A centre far outside the picture cannot reach it with any radius we draw.
    if (std::abs(fx) > 1e7 || std::abs(fy) > 1e7) {
        return;
    }
    const int cx = static_cast<int>(fx);
    const int cy = static_cast<int>(fy);
    for (const PixelOffset& o : CircleOutline(circle.radius)) {
        const int x = cx + o.dx;
        const int y = cy + o.dy;
        if (picture.contains(x, y)) {
            std::uint8_t* p =
                picture.rgb.data() + (static_cast<std::size_t>(y) * picture.width + x) * 3;
            p[0] = colour.red;
            p[1] = colour.green;
            p[2] = colour.blue;
        }
    }
}

}  // namespace sortie::map
