#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/result.h"
#include "map/raster.h"
#include "map/world.h"

namespace sortie::map {

inline constexpr std::string_view kHeightMapName = "eaw16.hm";
inline constexpr std::string_view kTileMapName = "eaw.tm";
inline constexpr std::string_view kTerrainMapName = "MyWorld.bmp";

// eaw16.hm: no header; tile k's height is the unsigned 16-bit little-endian
// number at offset 2k. eaw.tm: no header; tile k's byte at offset k, its type
// the byte mod 64.
inline constexpr std::size_t kHeightMapBytes = 2 * world::kTiles;  // 409600
inline constexpr std::size_t kTileMapBytes = world::kTiles;        // 204800
inline constexpr int kSeaType = 2;                                 // never drawn

// The background of the map picture, where no tile is drawn.
inline constexpr Rgb kBackground{0, 128, 128};

// The four circles of a drawn tile, smallest first: 1 + i T / 4.
inline constexpr std::int64_t kTileCircleRadii[4] = {1, 65537, 131073, 196609};

// Told n = k + 1 after tile k, for every tile, drawn or not. A plain function
// and a context pointer, so that a report costs one indirect call; an empty
// callback costs a test.
struct ProgressCallback {
    void (*report)(void* context, int n) = nullptr;
    void* context = nullptr;

    void operator()(int n) const {
        if (report) {
            report(context, n);
        }
    }

    // A callback that calls f(n); f must outlive the build.
    template <class F>
    static ProgressCallback Of(F& f) {
        return {[](void* c, int n) { (*static_cast<F*>(c))(n); }, &f};
    }
};

// "Reading the tilemap: <n> out of 204800 tiles!"
std::string ProgressText(int n);

// The height map's bytes, checked for size, and hmax over all its tiles.
class HeightMap {
public:
    // An Error naming fileName, the size found and the 409600 expected when
    // the bytes are not exactly one height map. The bytes must outlive the map.
    static Result<HeightMap> Parse(std::span<const std::uint8_t> bytes, std::string fileName);

    std::uint16_t height(int k) const {
        return static_cast<std::uint16_t>(bytes_[2 * k] | (bytes_[2 * k + 1] << 8));
    }
    // The largest height of all tiles, of whatever type; 0 for an all-zero map.
    std::uint16_t hmax() const { return hmax_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    explicit HeightMap(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> bytes_;
    std::uint16_t hmax_ = 0;
};

// The tile map's bytes, checked for size.
class TileMap {
public:
    // An Error naming fileName, the size found and the 204800 expected when
    // the bytes are not exactly one tile map. The bytes must outlive the map.
    static Result<TileMap> Parse(std::span<const std::uint8_t> bytes, std::string fileName);

    int type(int k) const { return bytes_[k] % 64; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    explicit TileMap(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::span<const std::uint8_t> bytes_;
};

// The colour of a drawn tile of height h: q = 65280 (1 - h / hmax) rounded to
// the nearest integer, a half to even; red = q mod 256, green = q div 256 mod
// 256, blue 0. hmax = 0 gives the colour of height 0, pure green; a height
// above hmax counts as hmax.
Rgb HeightColour(std::uint16_t h, std::uint16_t hmax);

// The terrain in a 960 x 480 picture: background, then every tile not of
// type 2, in tile order, as its four circle outlines in its height colour.
Picture DrawTerrain(const HeightMap& heights, const TileMap& tiles, ProgressCallback progress = {});

// Tiles first to end - 1, in tile order, drawn over picture as DrawTerrain
// draws them, in the colours of the whole map's hmax; progress is told
// n = k + 1 after each tile k of them. The range is cut to the map's tiles;
// a picture that is not 960 x 480 with 3 bytes a pixel is left as it is.
// DrawTerrain is this over the background for all tiles.
void DrawTerrainTiles(Picture& picture, const HeightMap& heights, const TileMap& tiles, int first,
                      int end, ProgressCallback progress = {});

// Where MyWorld.bmp is in GameDir (never DataDir): the file of that name,
// in another letter case when only such a one exists, else GameDir/MyWorld.bmp.
std::filesystem::path TerrainMapPath(const gamedata::GameFolders& folders);

// True when there is no MyWorld.bmp file in GameDir: the picture must be built
// before it can be shown.
bool TerrainMapNeeded(const gamedata::GameFolders& folders);

// Writes the picture as a 24-bit Windows bitmap: into a temporary file beside
// path, renamed over path once complete. An Error naming path when the file
// cannot be written; path is then as it was.
Status WriteTerrainBitmap(const Picture& picture, const std::filesystem::path& path);

struct BuiltTerrainMap {
    std::filesystem::path path;  // the MyWorld.bmp written
    Picture picture;             // what it holds
    // One line for each map file longer than its size, of which only the
    // start was read: "<path> is N bytes long; only its first M are read".
    std::vector<Phrase> notes;
};

// BuildTerrainMap's reading and drawing without the write: path is where
// the picture belongs (TerrainMapPath), and nothing is written there. Its
// errors are BuildTerrainMap's but the write's.
Result<BuiltTerrainMap> DrawTerrainMap(const gamedata::GameFolders& folders,
                                       ProgressCallback progress = {});

// BuildTerrainMap: reads eaw16.hm and eaw.tm (each found by DataFilePath when
// it is opened), draws the terrain and writes it to TerrainMapPath. Errors: a
// map file in neither folder (naming the file and both folders), unreadable,
// or shorter than its size (naming the file, its size and the size expected); a
// MyWorld.bmp that cannot be written. On any error MyWorld.bmp is unchanged.
Result<BuiltTerrainMap> BuildTerrainMap(const gamedata::GameFolders& folders,
                                        ProgressCallback progress = {});

}  // namespace sortie::map
