#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sortie::map {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture, rows top first without padding: 3 bytes a pixel (red, green,
// blue), or 4 with an alpha byte for an overlay.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> rgb;

    Picture() = default;
    // An opaque picture of one colour.
    Picture(int w, int h, Rgb fill);
    // A fully transparent overlay, 4 bytes a pixel, all 0.
    static Picture Transparent(int w, int h);

    Rgb at(int x, int y) const {
        const std::uint8_t* p = pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // 255 for every pixel of an opaque picture.
    std::uint8_t alpha(int x, int y) const { return channels == 4 ? pixel(x, y)[3] : 255; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A circle in the continuous pixel coordinates of a picture (pixel i covers
// [i, i + 1)); the radius in pixels.
struct PixelCircle {
    double x = 0;
    double y = 0;
    double radius = 0;
};

struct PixelOffset {
    int dx = 0;
    int dy = 0;
    friend auto operator<=>(const PixelOffset&, const PixelOffset&) = default;
};

// The pixels of a one-pixel-wide circle outline of the given radius, as
// offsets from the pixel that holds the centre, each pixel once, sorted.
// Midpoint circle algorithm on the exact radius: the outline starts at
// x = the radius rounded half up, and at every step down the octant the
// midpoint between the two candidate pixels decides against the real radius.
// A radius below one half is the centre pixel alone, so even the smallest
// circle leaves its mark. A negative, huge or non-finite radius gives no
// pixels. Usable at compile time.
constexpr std::vector<PixelOffset> CircleOutline(double radius) {
    std::vector<PixelOffset> offsets;
    // Radii beyond any picture are refused rather than looped over.
    if (!(radius >= 0) || radius > 1e6) {
        return offsets;
    }
    const double limit = radius * radius;
    int x = static_cast<int>(radius + 0.5);
    if (x == 0) {
        offsets.push_back({0, 0});
        return offsets;
    }
    for (int y = 0; x >= y; ++y) {
        for (auto [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
            offsets.push_back({a, b});
            offsets.push_back({-a, b});
            offsets.push_back({a, -b});
            offsets.push_back({-a, -b});
        }
        // The midpoint between (x, y + 1) and (x - 1, y + 1): outside the
        // circle means the outline steps in.
        const double mx = x - 0.5;
        const double my = y + 1.0;
        if (mx * mx + my * my > limit) {
            --x;
        }
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    return offsets;
}

// The pixel that holds the point (x, y): (floor(x), floor(y)); none for a
// point that is not a number or so far outside any picture that no circle we
// draw around it could reach one.
struct PixelCentre {
    int x = 0;
    int y = 0;
};
inline std::optional<PixelCentre> CentrePixel(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    if (std::abs(fx) > 1e7 || std::abs(fy) > 1e7) {
        return std::nullopt;
    }
    return PixelCentre{static_cast<int>(fx), static_cast<int>(fy)};
}

// Draws a circle outline into the picture, clipped at its edges; into an
// overlay fully opaque. The centre pixel is the one that holds the centre
// point: (floor(x), floor(y)).
void DrawCircle(Picture& picture, const PixelCircle& circle, Rgb colour);

}  // namespace sortie::map
