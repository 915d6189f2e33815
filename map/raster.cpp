/*
 * Fills pictures with one colour or with transparency and stamps circle outlines into them; the
 * channels count of each picture sets the pixel stride and whether an alpha byte is written.
 */
#include "map/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sortie::map {

Picture::Picture(int w, int h, Rgb fill) : width(w), height(h) {
    // A negative side counts as 0, which leaves the buffer empty and ends the constructor before
    // rgb[0] is touched.
    rgb.resize(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0) * 3);
    if (rgb.empty()) {
        return;
    }
    rgb[0] = fill.red;
    rgb[1] = fill.green;
    rgb[2] = fill.blue;
    // Doubling copies: a large picture is filled at memory speed.
    for (std::size_t done = 3; done < rgb.size(); done *= 2) {
        // Copying at most done bytes keeps source and destination apart; 15 bytes take copies of
        // 3, 6 and 3.
        std::memcpy(rgb.data() + done, rgb.data(), std::min(done, rgb.size() - done));
    }
}

Picture Picture::Transparent(int w, int h) {
    Picture overlay;
    overlay.width = std::max(w, 0);
    overlay.height = std::max(h, 0);
    overlay.channels = 4;
    overlay.rgb.assign(static_cast<std::size_t>(overlay.width) * overlay.height * 4, 0);
    return overlay;
}

void DrawCircle(Picture& picture, const PixelCircle& circle, Rgb colour) {
    const std::optional<PixelCentre> centre = CentrePixel(circle.x, circle.y);
    if (!centre) {
        return;
    }
    const int cx = centre->x;
    const int cy = centre->y;
    for (const PixelOffset& o : CircleOutline(circle.radius)) {
        const int x = cx + o.dx;
        const int y = cy + o.dy;
        if (picture.contains(x, y)) {
            std::uint8_t* p = picture.rgb.data() +
                              (static_cast<std::size_t>(y) * picture.width + x) * picture.channels;
            p[0] = colour.red;
            p[1] = colour.green;
            p[2] = colour.blue;
            // A transparent overlay starts with alpha 0, so colour alone would stay invisible.
            if (picture.channels == 4) {
                p[3] = 255;
            }
        }
    }
}

}  // namespace sortie::map
