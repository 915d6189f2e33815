// The terrain map reader and drawing over outside bytes: the input is offered
// as a height map and as a tile map (any size but the right one must be an
// error). An input that starts with 'D' then chooses a stretch of tiles and
// what they hold; the stretch alone is land in otherwise all-sea maps and is
// drawn by the drawing DrawTerrain uses, so that each input costs only its
// own tiles and the picture's edges are reached as often as its middle.
//
// A drawing input: 'D', 3 bytes of the first tile (big-endian, mod 204800),
// 2 bytes of the number of tiles n (big-endian, mod 2048, plus 1, cut at the
// map's end), then the stretch as the map files hold it: n tile bytes and n
// heights (2 bytes each, low byte first). Shorter inputs repeat what they
// have, so that a seed is a piece of eaw.tm followed by the same piece of
// eaw16.hm.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "map/terrain_map.h"

using namespace sortie::map;

namespace {

constexpr int kW = world::kPictureWidth;
constexpr int kH = world::kPictureHeight;
constexpr std::size_t kRowBytes = static_cast<std::size_t>(kW) * 3;

int centreRow(int k) {
    return static_cast<int>(world::PixelY(static_cast<double>(world::TileCentreZ(k)), kH));
}

int centreColumn(int k) {
    return static_cast<int>(world::PixelX(static_cast<double>(world::TileCentreX(k)), kW));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const auto heights = HeightMap::Parse(input, "eaw16.hm");
    const auto tiles = TileMap::Parse(input, "eaw.tm");
    if (heights.ok() != (size == kHeightMapBytes) || tiles.ok() != (size == kTileMapBytes)) {
        std::abort();
    }
    constexpr std::size_t kHeader = 6;
    if (size <= kHeader || data[0] != 'D') {
        return 0;
    }
    const int first =
        static_cast<int>(((data[1] << 16) | (data[2] << 8) | data[3]) % world::kTiles);
    const int end = std::min(first + 1 + ((data[4] << 8) | data[5]) % 2048, world::kTiles);
    const std::span<const std::uint8_t> stretch = input.subspan(kHeader);
    const auto byteAt = [&stretch](std::size_t i) { return stretch[i % stretch.size()]; };
    const std::size_t count = static_cast<std::size_t>(end - first);

    // All sea at height 0 but the stretch; put back after each input.
    static std::vector<std::uint8_t> hm(kHeightMapBytes, 0);
    static std::vector<std::uint8_t> tm(kTileMapBytes, kSeaType);
    std::uint16_t hmax = 0;
    int lastLand = -1;
    for (int k = first; k < end; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - first);
        tm[k] = byteAt(i);
        hm[2 * k] = byteAt(count + 2 * i);
        hm[2 * k + 1] = byteAt(count + 2 * i + 1);
        hmax = std::max<std::uint16_t>(
            hmax, static_cast<std::uint16_t>(hm[2 * k] | (hm[2 * k + 1] << 8)));
        if (tm[k] % 64 != kSeaType) {
            lastLand = k;
        }
    }
    const auto stretchHeights = HeightMap::Parse(hm, "eaw16.hm");
    const auto stretchTiles = TileMap::Parse(tm, "eaw.tm");
    if (!stretchHeights || !stretchTiles || stretchHeights->hmax() != hmax) {
        std::abort();
    }

    static const Picture background(kW, kH, kBackground);
    static Picture picture;
    picture = background;
    int reports = 0;
    int reported = 0;
    auto told = [&](int n) {
        ++reports;
        reported = n;
    };
    DrawTerrainTiles(picture, *stretchHeights, *stretchTiles, first, end,
                     ProgressCallback::Of(told));
    if (picture.rgb.size() != background.rgb.size() || reports != end - first || reported != end) {
        std::abort();
    }
    // The last land tile is drawn over whatever came before it at its centre.
    if (lastLand >= 0) {
        const Rgb colour = HeightColour(stretchHeights->height(lastLand), hmax);
        if (picture.at(centreColumn(lastLand), centreRow(lastLand)) != colour) {
            std::abort();
        }
    }
    // A stamp reaches a pixel or so around its centre: rows well above the
    // first tile's and below the last tile's are the background still.
    const int top = centreRow(first) - 2;
    const int bottom = centreRow(end - 1) + 2;
    for (int y = 0; y < kH; ++y) {
        if ((y < top || y > bottom) &&
            std::memcmp(picture.pixel(0, y), background.pixel(0, y), kRowBytes) != 0) {
            std::abort();
        }
    }

    for (int k = first; k < end; ++k) {
        tm[k] = kSeaType;
        hm[2 * k] = 0;
        hm[2 * k + 1] = 0;
    }
    return 0;
}
