#pragma once

#include <cstdint>

// WorldRect: the game world's ground plane in world units, the tile grid on
// it, and the mapping between world units and the pixels of a W x H picture.
//
// X grows to the right from the left edge; Z grows downwards from the top
// edge, so tile row 0 is the top row of the picture. A world point (X, Z)
// lies at pixel x = (X + 41943040) * W / 167772160,
// y = (Z + 461373440) * H / 83886080 (continuous coordinates: pixel i covers
// [i, i + 1)). A radius scales by the horizontal factor W / 167772160 alone;
// for the 960 x 480 picture both factors are 960 / 167772160 anyway.
namespace sortie::map::world {

inline constexpr std::int64_t kLeft = -41943040;   // &hFD800000
inline constexpr std::int64_t kWidth = 167772160;  // to 125829120, &h07800000
inline constexpr std::int64_t kRight = kLeft + kWidth;
inline constexpr std::int64_t kTop = -461373440;   // &hE4800000
inline constexpr std::int64_t kHeight = 83886080;  // to -377487360, &hE9800000
inline constexpr std::int64_t kBottom = kTop + kHeight;

inline constexpr std::int64_t kTileSize = 262144;  // &H40000 units a side
inline constexpr int kColumns = 640;
inline constexpr int kRows = 320;
inline constexpr int kTiles = kColumns * kRows;  // 204800

// The terrain picture: 1.5 pixels a tile, the world's 2:1.
inline constexpr int kPictureWidth = 960;
inline constexpr int kPictureHeight = 480;

// Tile k (0 to 204799) lies in column k mod 640 and row k div 640.
constexpr int TileColumn(int k) {
    return k % kColumns;
}
constexpr int TileRow(int k) {
    return k / kColumns;
}

// The centre of tile k: left + (c + 1/2) T, top + (r + 1/2) T; whole numbers.
constexpr std::int64_t TileCentreX(int k) {
    return kLeft + TileColumn(k) * kTileSize + kTileSize / 2;
}
constexpr std::int64_t TileCentreZ(int k) {
    return kTop + TileRow(k) * kTileSize + kTileSize / 2;
}

// True when (X, Z) lies strictly inside the world rectangle on both axes.
constexpr bool StrictlyInside(std::int64_t X, std::int64_t Z) {
    return kLeft < X && X < kRight && kTop < Z && Z < kBottom;
}

// World to continuous pixel coordinates of a W x H picture.
constexpr double PixelX(double X, int W) {
    return (X - kLeft) * W / kWidth;
}
constexpr double PixelY(double Z, int H) {
    return (Z - kTop) * H / kHeight;
}
// A world length (a radius) in pixels: the horizontal factor.
constexpr double PixelLength(double length, int W) {
    return length * W / kWidth;
}

// The inverse, for pointer positions: continuous pixel coordinates of a
// W x H picture to world units.
constexpr double WorldX(double x, int W) {
    return kLeft + x * kWidth / W;
}
constexpr double WorldZ(double y, int H) {
    return kTop + y * kHeight / H;
}

}  // namespace sortie::map::world
