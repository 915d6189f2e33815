#include "map/terrain_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "gamedata/data_file.h"
#include "gamedata/path_text.h"
#include "gamedata/save_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace sortie::map {

namespace fs = std::filesystem;

std::string ProgressText(int n) {
    return "Reading the tilemap: " + std::to_string(n) + " out of " +
           std::to_string(world::kTiles) + " tiles!";
}

namespace {

Error wrongSize(std::string fileName, std::size_t size, std::size_t expected) {
    // The offset is where the file stops being what it should be.
    return MakeError(std::move(fileName), std::min(size, expected), ErrorKind::Damaged,
                     Say("is %1 bytes long; it must be %2 bytes", std::to_string(size),
                         std::to_string(expected)));
}

}  // namespace

HeightMap::HeightMap(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    for (int k = 0; k < world::kTiles; ++k) {
        hmax_ = std::max(hmax_, height(k));
    }
}

Result<HeightMap> HeightMap::Parse(std::span<const std::uint8_t> bytes, std::string fileName) {
    if (bytes.size() != kHeightMapBytes) {
        return wrongSize(std::move(fileName), bytes.size(), kHeightMapBytes);
    }
    return HeightMap(bytes);
}

Result<TileMap> TileMap::Parse(std::span<const std::uint8_t> bytes, std::string fileName) {
    if (bytes.size() != kTileMapBytes) {
        return wrongSize(std::move(fileName), bytes.size(), kTileMapBytes);
    }
    return TileMap(bytes);
}

namespace {

// The colour number q of a tile of height h; red is its low byte, green the
// next (q <= 65280, so blue is 0).
inline int ColourNumber(std::uint16_t h, std::uint16_t hmax) {
    if (hmax == 0) {
        return 65280;  // the colour of height 0
    }
    h = std::min(h, hmax);
    // In double, as the rule reads; then to the nearest integer, a half to
    // even: what std::nearbyint gives in the default rounding mode, without
    // its library call.
    const double exact = 65280.0 * (1.0 - static_cast<double>(h) / hmax);  // 0 to 65280
    const int whole = static_cast<int>(exact);                             // floor, for exact >= 0
    const double fraction = exact - whole;                                 // exact in double
    return whole + static_cast<int>(fraction > 0.5) +
           static_cast<int>(fraction == 0.5 && (whole & 1) != 0);
}

}  // namespace

Rgb HeightColour(std::uint16_t h, std::uint16_t hmax) {
    const int q = ColourNumber(h, hmax);
    return {static_cast<std::uint8_t>(q % 256), static_cast<std::uint8_t>(q / 256 % 256), 0};
}

namespace {

constexpr int kW = world::kPictureWidth;
constexpr int kH = world::kPictureHeight;

// All tiles share the four radii, and one tile's circles share its colour, so
// the union of the four outlines (each pixel once) paints exactly what the
// four circles paint one after the other. Tile order is kept, so a later
// tile still draws over an earlier one.
//
// The drawing is bound by its stores. A tile away from the edges is painted
// by 8-byte stores of its colour repeated (a run of 3 or more pixels takes
// whole words, its last word overlapping the one before with the same
// bytes); pixels of shorter runs, and tiles at the edges, byte by byte.
// Painting every tile pixel by pixel makes three times the stores: 2 to 3 ms
// more a build, which with MyWorld.bmp flushed to disk takes the build past
// twice the time to load the picture (bench/map).
struct Run {
    int dy = 0;
    int dx = 0;  // first pixel
    int length = 0;
};

struct WordStore {
    std::ptrdiff_t offset = 0;  // from the centre pixel's first byte
    int phase = 0;              // offset mod 3 within the run: which byte comes first
};

// Worked out at compile time, so that the drawing loop runs on constants.
struct TileStamp {
    std::array<Run, 16> runs{};
    int runCount = 0;
    std::array<WordStore, 32> words{};
    int wordCount = 0;
    std::array<std::ptrdiff_t, 32> pixels{};  // of runs shorter than 3 pixels
    int pixelCount = 0;
    int reach = 0;  // largest |dx| or |dy|
};

constexpr TileStamp MakeTileStamp() {
    TileStamp s;
    std::vector<PixelOffset> pixels;
    for (std::int64_t radius : kTileCircleRadii) {
        const std::vector<PixelOffset> ring =
            CircleOutline(world::PixelLength(static_cast<double>(radius), kW));
        pixels.insert(pixels.end(), ring.begin(), ring.end());
    }
    // Sorted by row, then column: a run's pixels are neighbours.
    std::sort(pixels.begin(), pixels.end(), [](const PixelOffset& a, const PixelOffset& b) {
        return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx;
    });
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    for (const PixelOffset& o : pixels) {
        s.reach = std::max({s.reach, o.dx < 0 ? -o.dx : o.dx, o.dy < 0 ? -o.dy : o.dy});
        Run* last = s.runCount == 0 ? nullptr : &s.runs[s.runCount - 1];
        if (last && last->dy == o.dy && last->dx + last->length == o.dx) {
            ++last->length;
        } else {
            s.runs.at(s.runCount++) = {o.dy, o.dx, 1};
        }
    }
    for (int r = 0; r < s.runCount; ++r) {
        const Run& run = s.runs[r];
        const std::ptrdiff_t first = (static_cast<std::ptrdiff_t>(run.dy) * kW + run.dx) * 3;
        const int n = run.length * 3;
        if (n < 8) {
            for (int i = 0; i < run.length; ++i) {
                s.pixels.at(s.pixelCount++) = first + 3 * i;
            }
            continue;
        }
        for (int j = 0; j + 8 < n; j += 8) {
            s.words.at(s.wordCount++) = {first + j, j % 3};
        }
        s.words.at(s.wordCount++) = {first + n - 8, (n - 8) % 3};
    }
    return s;
}

constexpr TileStamp kStamp = MakeTileStamp();

// On the 960-pixel picture the four tile circles make a 3 x 3 block around
// the centre pixel: three runs of three pixels, two word stores each.

// The pixel that holds each tile column's and row's centre (coordinates > 0,
// so the cast is the floor).
struct TileCentres {
    std::array<int, world::kColumns> x{};
    std::array<int, world::kRows> y{};
};

constexpr TileCentres MakeTileCentres() {
    TileCentres centres;
    for (int c = 0; c < world::kColumns; ++c) {
        centres.x[c] =
            static_cast<int>(world::PixelX(static_cast<double>(world::TileCentreX(c)), kW));
    }
    for (int r = 0; r < world::kRows; ++r) {
        centres.y[r] = static_cast<int>(
            world::PixelY(static_cast<double>(world::TileCentreZ(r * world::kColumns)), kH));
    }
    return centres;
}

constexpr TileCentres kCentres = MakeTileCentres();

void paintPixel(std::uint8_t* p, std::uint32_t packed) {
    p[0] = static_cast<std::uint8_t>(packed);
    p[1] = static_cast<std::uint8_t>(packed >> 8);
    p[2] = static_cast<std::uint8_t>(packed >> 16);
}

// Paints the stamp of every tile from first to end - 1 not of type 2, in
// tile order.
void drawTiles(Picture& picture, const std::uint32_t* colourOf, const std::uint8_t* tileBytes,
               const std::uint8_t* heightBytes, int first, int end, ProgressCallback progress) {
    std::uint8_t* const pixels = picture.rgb.data();
    constexpr int reach = kStamp.reach;
    constexpr bool kWideStores = std::endian::native == std::endian::little;
    for (int k = first; k < end; ++k) {
        if (tileBytes[k] % 64 != kSeaType) {
            // red | green << 8 | blue << 16 is the colour number itself.
            const std::uint32_t packed =
                colourOf[heightBytes[2 * k] | (heightBytes[2 * k + 1] << 8)];
            const int cx = kCentres.x[world::TileColumn(k)];
            const int cy = kCentres.y[world::TileRow(k)];
            if (kWideStores && cx >= reach && cy >= reach && cx + reach < kW && cy + reach < kH) {
                // The colour repeated, in the byte order of a little-endian
                // word, starting at each of its three bytes.
                const std::uint64_t rgb = packed;
                std::uint64_t word[3];
                word[0] = rgb | (rgb << 24) | (rgb << 48);
                word[1] = (word[0] >> 8) | ((rgb >> 16) << 56);
                word[2] = (word[1] >> 8) | ((rgb & 0xFF) << 56);
                std::uint8_t* const centre =
                    pixels + (static_cast<std::ptrdiff_t>(cy) * kW + cx) * 3;
                // Unrolled: the offsets and phases become constants.
#pragma GCC unroll 32
                for (int i = 0; i < kStamp.wordCount; ++i) {
                    std::memcpy(centre + kStamp.words[i].offset, &word[kStamp.words[i].phase], 8);
                }
#pragma GCC unroll 32
                for (int i = 0; i < kStamp.pixelCount; ++i) {
                    paintPixel(centre + kStamp.pixels[i], packed);
                }
            } else {
                // Near an edge: each run clipped to the picture.
                for (int r = 0; r < kStamp.runCount; ++r) {
                    const Run& run = kStamp.runs[r];
                    const int y = cy + run.dy;
                    if (y < 0 || y >= kH) {
                        continue;
                    }
                    const int x0 = std::max(cx + run.dx, 0);
                    const int x1 = std::min(cx + run.dx + run.length, kW);
                    for (int x = x0; x < x1; ++x) {
                        paintPixel(pixels + (static_cast<std::ptrdiff_t>(y) * kW + x) * 3, packed);
                    }
                }
            }
        }
        progress(k + 1);
    }
}

}  // namespace

void DrawTerrainTiles(Picture& picture, const HeightMap& heights, const TileMap& tiles, int first,
                      int end, ProgressCallback progress) {
    if (picture.width != kW || picture.height != kH || picture.channels != 3 ||
        picture.rgb.size() != static_cast<std::size_t>(kW) * kH * 3) {
        return;
    }
    first = std::clamp(first, 0, world::kTiles);
    end = std::clamp(end, first, world::kTiles);
    // The colour number of every height up to hmax, once: a table look-up
    // costs a tile far less than the division it replaces.
    const std::uint16_t hmax = heights.hmax();
    std::vector<std::uint32_t> colourNumbers(static_cast<std::size_t>(hmax) + 1);
    for (std::size_t h = 0; h < colourNumbers.size(); ++h) {
        colourNumbers[h] =
            static_cast<std::uint32_t>(ColourNumber(static_cast<std::uint16_t>(h), hmax));
    }
    drawTiles(picture, colourNumbers.data(), tiles.bytes().data(), heights.bytes().data(), first,
              end, progress);
}

Picture DrawTerrain(const HeightMap& heights, const TileMap& tiles, ProgressCallback progress) {
    Picture picture(kW, kH, kBackground);
    DrawTerrainTiles(picture, heights, tiles, 0, world::kTiles, progress);
    return picture;
}

fs::path TerrainMapPath(const gamedata::GameFolders& folders) {
    return gamedata::LocateFile(folders.gameDir, kTerrainMapName);
}

bool TerrainMapNeeded(const gamedata::GameFolders& folders) {
    return !gamedata::FileExists(TerrainMapPath(folders));
}

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

Error writeError(const fs::path& path, Phrase reason) {
    return MakeError(gamedata::PathToUtf8(path), std::nullopt, ErrorKind::Io,
                     Say("cannot be written: %1", std::move(reason)));
}

}  // namespace

Status WriteTerrainBitmap(const Picture& picture, const fs::path& path) {
    // Encoded in memory first: stb hands over a few bytes at a time.
    std::vector<std::uint8_t> encoded;
    encoded.reserve(54 + picture.rgb.size() + 4 * static_cast<std::size_t>(picture.height));
    if (!stbi_write_bmp_to_func(&appendBytes, &encoded, picture.width, picture.height, 3,
                                picture.rgb.data())) {
        return writeError(path, Say("the picture cannot be encoded"));
    }
    // Replaced whole or not at all: a reader never loads half a picture.
    if (Status saved = gamedata::SaveFile(path, encoded); !saved) {
        // A refusal that names the path itself (a read-only picture) is said as it is.
        const Error& e = saved.error();
        return e.file.empty() ? e : writeError(path, e.what());
    }
    return success();
}

namespace {

// Reads the map file called name, from wherever DataFilePath finds it now,
// into file, and checks it; the map it gives points into file's bytes.
// Only the first size bytes are read: a longer file is taken as its start
// and a note in notes says so; a shorter one is refused by Parse.
template <class Map>
Result<Map> readMapFile(const gamedata::GameFolders& folders, std::string_view name,
                        std::size_t size, gamedata::DataFile& file, std::vector<Phrase>& notes) {
    Result<gamedata::DataFile> read = gamedata::ReadDataFileStart(folders, name, size);
    if (!read) {
        return read.error();
    }
    file = std::move(read).value();
    if (file.size > size && file.bytes.size() == size) {
        notes.push_back(Say("%1 is %2 bytes long; only its first %3 are read",
                            gamedata::PathToUtf8(file.path), std::to_string(file.size),
                            std::to_string(size)));
    }
    return Map::Parse(file.bytes, gamedata::PathToUtf8(file.path));
}

}  // namespace

Result<BuiltTerrainMap> DrawTerrainMap(const gamedata::GameFolders& folders,
                                       ProgressCallback progress) {
    std::vector<Phrase> notes;
    gamedata::DataFile heightFile;
    Result<HeightMap> heights =
        readMapFile<HeightMap>(folders, kHeightMapName, kHeightMapBytes, heightFile, notes);
    if (!heights) {
        return heights.error();
    }
    gamedata::DataFile tileFile;
    Result<TileMap> tiles =
        readMapFile<TileMap>(folders, kTileMapName, kTileMapBytes, tileFile, notes);
    if (!tiles) {
        return tiles.error();
    }
    return BuiltTerrainMap{TerrainMapPath(folders), DrawTerrain(*heights, *tiles, progress),
                           std::move(notes)};
}

Result<BuiltTerrainMap> BuildTerrainMap(const gamedata::GameFolders& folders,
                                        ProgressCallback progress) {
    Result<BuiltTerrainMap> built = DrawTerrainMap(folders, progress);
    if (!built) {
        return built;
    }
    if (Status written = WriteTerrainBitmap(built->picture, built->path); !written) {
        return written.error();
    }
    return built;
}

}  // namespace sortie::map
