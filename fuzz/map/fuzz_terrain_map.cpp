// The terrain map reader and drawing over outside bytes: the input is offered
// as a height map and as a tile map (any size but the right one must be an
// error). An input that starts with 'D' is then spread over full-size maps
// and drawn; a drawing is slow, so the other inputs stop after the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "map/terrain_map.h"

using namespace sortie::map;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const auto heights = HeightMap::Parse(input, "eaw16.hm");
    const auto tiles = TileMap::Parse(input, "eaw.tm");
    if (heights.ok() != (size == kHeightMapBytes) || tiles.ok() != (size == kTileMapBytes)) {
        std::abort();
    }
    if (size < 2 || data[0] != 'D') {
        return 0;
    }
    ++data;
    --size;
    // Full-size maps that carry the input: heights from its bytes in order,
    // tile bytes from it in another order, so that sea and land mix.
    static std::vector<std::uint8_t> hm(kHeightMapBytes);
    static std::vector<std::uint8_t> tm(kTileMapBytes);
    for (std::size_t i = 0; i < hm.size(); ++i) {
        hm[i] = data[i % size];
    }
    for (std::size_t k = 0; k < tm.size(); ++k) {
        tm[k] = data[(k * 7 + size / 2) % size];
    }
    const auto fullHeights = HeightMap::Parse(hm, "eaw16.hm");
    const auto fullTiles = TileMap::Parse(tm, "eaw.tm");
    if (!fullHeights || !fullTiles) {
        std::abort();
    }
    int reported = 0;
    auto count = [&reported](int n) { reported = n; };
    const Picture picture = DrawTerrain(*fullHeights, *fullTiles, ProgressCallback::Of(count));
    if (picture.rgb.size() != 960u * 480 * 3 || reported != 204800) {
        std::abort();
    }
    return 0;
}
