/*
 * Checks the drawing of the terrain picture from a height map and a tile map, and the building of
 * MyWorld.bmp from files. Maps holds both maps as bytes in memory; draw parses them and returns
 * the picture, which the drawing tests compare with single pixels, with a slow drawing made circle
 * by circle, or with recorded hashes. Later tests write such bytes into a temporary game folder,
 * run BuildTerrainMap on it and look at the returned picture, the file on disk and the error
 * texts. Tile order matters throughout, because later tiles paint over earlier ones.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "map/terrain_map.h"
#include "tests/support/bitmap_reader.h"
#include "tests/support/temp_dir.h"

namespace sortie::map {

// How a failing check shows a colour.
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

namespace {

namespace fs = std::filesystem;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WriteFile;

// The colours of height 0 and of the greatest height: the colour number runs from 65280, which is
// 255 * 256 and so pure green, down to 0.
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlack{0, 0, 0};
// Row 160 and column 320, both counted from 0, on a grid of 640 columns: tile 102720.
constexpr int kMiddle = 160 * 640 + 320;  // a tile far from the picture's edges

// Height and tile maps in memory: all sea at height 0 unless set.
struct Maps {
    // Two bytes a tile here, one a tile below. Both vectors must keep these sizes, since draw
    // dereferences the parse results without looking for an error.
    std::vector<std::uint8_t> hm = std::vector<std::uint8_t>(kHeightMapBytes, 0);
    std::vector<std::uint8_t> tm = std::vector<std::uint8_t>(kTileMapBytes, kSeaType);

    // Stores the height low byte first: 1000 is 0x03E8, so 0xE8 goes to 2 * k and 0x03 after it.
    // Returning the object lets calls be chained, also on a temporary Maps().
    Maps& tile(int k, std::uint8_t byte, std::uint16_t height) {
        tm[k] = byte;
        hm[2 * k] = static_cast<std::uint8_t>(height & 0xFF);
        hm[2 * k + 1] = static_cast<std::uint8_t>(height >> 8);
        return *this;
    }
    Picture draw(ProgressCallback progress = {}) const {
        return DrawTerrain(*HeightMap::Parse(hm, "eaw16.hm"), *TileMap::Parse(tm, "eaw.tm"),
                           progress);
    }
};

// Gives the pixel that contains the tile's centre, since the casts drop the fraction. A neighbour
// drawn later can cover that pixel: at 1.5 pixels a tile, centres lie one or two pixels apart, and
// a block reaches one pixel out from its centre.
Rgb centrePixel(const Picture& picture, int k) {
    return picture.at(static_cast<int>(world::PixelX(world::TileCentreX(k), picture.width)),
                      static_cast<int>(world::PixelY(world::TileCentreZ(k), picture.height)));
}

struct ColourCase {
    std::uint16_t h, hmax;
    Rgb colour;
};
// gtest prints a parameter with this operator in its messages; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const ColourCase& c) {
    return os << "h " << c.h << " of " << c.hmax;
}

class HeightColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HeightColourTest, followsTheColourNumber) {
    EXPECT_EQ(HeightColour(GetParam().h, GetParam().hmax), GetParam().colour);
}

// The colour number is q = 65280 * (1 - h / hmax), with q % 256 as red and q / 256 as green.
// Height 1 of 4 gives 48960 = 191 * 256 + 64, hence {64, 191, 0}.
INSTANTIATE_TEST_SUITE_P(
    Table, HeightColourTest,
    ::testing::Values(ColourCase{0, 4, {0, 255, 0}}, ColourCase{1, 4, {64, 191, 0}},
                      ColourCase{2, 4, {128, 127, 0}}, ColourCase{3, 4, {192, 63, 0}},
                      ColourCase{4, 4, {0, 0, 0}}, ColourCase{500, 1000, {128, 127, 0}},
                      ColourCase{1000, 1000, {0, 0, 0}}, ColourCase{65535, 65535, {0, 0, 0}},
                      // q = 127.5 and 382.5: a half goes to the even neighbour.
                      ColourCase{1022, 1024, {128, 0, 0}}, ColourCase{1018, 1024, {126, 1, 0}},
                      // hmax 0: every drawn tile has the colour of height 0.
                      ColourCase{0, 0, {0, 255, 0}}));

TEST(HeightColourTest, roundsExactlyAsNearbyintDoes) {
    for (int hmax : {1, 3, 7, 1000, 1024, 4617, 65279, 65280, 65534, 65535}) {
        for (int h = 0; h <= hmax; ++h) {
            // In the default rounding mode nearbyint takes a half to the even neighbour, so 127.5
            // becomes 128 and 382.5 becomes 382.
            const auto q = static_cast<long>(std::nearbyint(65280.0 * (1.0 - double(h) / hmax)));
            const Rgb want{static_cast<std::uint8_t>(q % 256),
                           static_cast<std::uint8_t>(q / 256 % 256), 0};
            ASSERT_EQ(HeightColour(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(hmax)),
                      want)
                << h << " of " << hmax;
        }
    }
}

struct TileByteCase {
    std::uint8_t byte;
    bool drawn;
};
std::ostream& operator<<(std::ostream& os, const TileByteCase& c) {
    return os << "tile byte " << int(c.byte);
}

class TileTypeTest : public ::testing::TestWithParam<TileByteCase> {};

// The byte modulo 64 is the type, so 2, 66, 130 and 194 all mean the same. With height and hmax
// both 0 a drawn tile is green, which sets it apart from the background.
TEST_P(TileTypeTest, onlyTypeTwoIsLeftOut) {
    Picture picture = Maps().tile(kMiddle, GetParam().byte, 0).draw();
    EXPECT_EQ(centrePixel(picture, kMiddle), GetParam().drawn ? kGreen : kBackground);
}

INSTANTIATE_TEST_SUITE_P(Bytes, TileTypeTest,
                         ::testing::Values(TileByteCase{2, false}, TileByteCase{66, false},
                                           TileByteCase{130, false}, TileByteCase{194, false},
                                           TileByteCase{0, true}, TileByteCase{1, true},
                                           TileByteCase{3, true}, TileByteCase{64, true}));

TEST(DrawTerrainTest, aLoneTileIsAThreeByThreeBlockOnTheBackground) {
    Picture picture = Maps().tile(kMiddle, 0, 0).draw();
    ASSERT_EQ(picture.width, 960);
    ASSERT_EQ(picture.height, 480);
    const int cx = static_cast<int>(world::PixelX(world::TileCentreX(kMiddle), 960));
    const int cy = static_cast<int>(world::PixelY(world::TileCentreZ(kMiddle), 480));
    // Looks at the whole picture, so a stray pixel outside the block fails the test as much as a
    // hole inside it.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 960; ++x) {
            const bool inBlock = std::abs(x - cx) <= 1 && std::abs(y - cy) <= 1;
            ASSERT_EQ(picture.at(x, y), inBlock ? kGreen : kBackground) << x << ", " << y;
        }
    }
}

TEST(DrawTerrainTest, hmaxCountsSeaTilesAndLaterTilesDrawOverEarlierOnes) {
    Maps maps;
    // hmax is 2000 here: height 1000 gives q = 32640 = 127 * 256 + 128, so {128, 127, 0}, and
    // height 2000 gives q = 0, black.
    maps.tile(0, kSeaType, 2000).tile(kMiddle, 1, 1000).tile(kMiddle + 1, 3, 2000);
    maps.tile(kMiddle + 640, 0, 0);
    Picture picture = maps.draw();
    EXPECT_EQ(centrePixel(picture, kMiddle), (Rgb{128, 127, 0}));
    EXPECT_EQ(centrePixel(picture, kMiddle + 1), kBlack);
    EXPECT_EQ(centrePixel(picture, kMiddle + 640), kGreen);
    EXPECT_EQ(centrePixel(picture, 0), kBackground);
    // Tile kMiddle + 1's ring covers the right column of kMiddle's block, and
    // the row below's ring covers kMiddle's bottom row.
    const int cx = static_cast<int>(world::PixelX(world::TileCentreX(kMiddle), 960));
    const int cy = static_cast<int>(world::PixelY(world::TileCentreZ(kMiddle), 480));
    // 640 columns on 960 pixels put 1.5 pixels between centres, so blocks three pixels wide must
    // overlap, and the tile drawn last owns the shared pixels.
    EXPECT_EQ(picture.at(cx + 1, cy - 1), kBlack);
    EXPECT_EQ(picture.at(cx - 1, cy + 1), kGreen);
}

TEST(DrawTerrainTest, cornerTilesAreClippedAndKeepTheirCentres) {
    Maps maps;
    for (int k : {0, 639, 640, 204799})
        maps.tile(k, 0, 0);
    Picture picture = maps.draw();
    for (int k : {0, 639, 640, 204799})
        EXPECT_EQ(centrePixel(picture, k), kGreen) << k;
    EXPECT_EQ(picture.at(959, 479), kGreen);
    // The last tile's centre is the corner pixel, so its clipped block covers columns 958 and 959
    // and does not reach 957.
    EXPECT_EQ(picture.at(957, 477), kBackground);
}

// Holds the fast drawing to its definition: the circles of kTileCircleRadii around each tile that
// is not sea, painted in tile order.
TEST(DrawTerrainTest, equalsTheFourCirclesOfEveryTileDrawnOneByOne) {
    Maps maps;
    std::mt19937 random(20240);
    for (int k = 0; k < world::kTiles; ++k) {
        // The two random() calls may run in either order. That does not matter here, where both
        // drawings share the maps, but a map with a recorded hash has to avoid it, as denseMap
        // does with one call a tile.
        maps.tile(k, static_cast<std::uint8_t>(random() % 5), static_cast<std::uint16_t>(random()));
    }
    const Picture fast = maps.draw();

    Picture slow(960, 480, kBackground);
    const HeightMap heights = *HeightMap::Parse(maps.hm, "eaw16.hm");
    for (int k = 0; k < world::kTiles; ++k) {
        if (maps.tm[k] % 64 == kSeaType)
            continue;
        const Rgb colour = HeightColour(heights.height(k), heights.hmax());
        for (std::int64_t radius : kTileCircleRadii) {
            DrawCircle(slow,
                       {world::PixelX(world::TileCentreX(k), 960),
                        world::PixelY(world::TileCentreZ(k), 480),
                        world::PixelLength(static_cast<double>(radius), 960)},
                       colour);
        }
    }
    ASSERT_EQ(fast.rgb.size(), slow.rgb.size());
    for (std::size_t i = 0; i < fast.rgb.size(); i += 3) {
        // Compares the three bytes of one pixel; i / 3 is the pixel's index, counted row by row,
        // from which the message works out its place.
        ASSERT_TRUE(std::equal(&fast.rgb[i], &fast.rgb[i] + 3, &slow.rgb[i]))
            << "pixel " << (i / 3) % 960 << ", " << (i / 3) / 960;
    }
}

// 64-bit FNV-1a over every byte of the picture.
std::uint64_t fingerprint(const Picture& picture) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : picture.rgb) {
        // The XOR comes before the multiplication, and the product wraps modulo 2^64, which
        // unsigned arithmetic guarantees.
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// A pixel checked by itself, since a wrong hash says that something differs but not where.
struct ExactPixel {
    int x, y;
    Rgb colour;
};

struct FingerprintCase {
    const char* name;
    // A function and not the maps themselves: a Maps holds 614400 bytes, which would be copied
    // along with the parameter.
    Maps (*make)();
    std::uint64_t hash;
    std::vector<ExactPixel> pixels;
};
std::ostream& operator<<(std::ostream& os, const FingerprintCase& c) {
    return os << c.name;
}

// About a third sea (all four sea bytes), other types from the whole byte
// range, heights below 1024; hmax 1024 comes from a sea tile alone, so no
// drawn tile is black and halves round to even (1022 and 1018 of 1024).
Maps denseMap() {
    Maps maps;
    std::mt19937 random(4617);
    for (int k = 0; k < world::kTiles; ++k) {
        // One number supplies both the byte and the height. mt19937 yields the same sequence for a
        // seed on every platform, so the recorded hash holds as long as the calls and their order
        // stay.
        const std::uint32_t r = random();
        // When r is divisible by 3, r / 3 % 4 adds 0, 64, 128 or 192 to the sea type, which leaves
        // the type itself unchanged.
        const auto byte =
            static_cast<std::uint8_t>(r % 3 == 0 ? kSeaType + 64 * (r / 3 % 4) : (r >> 8) % 256);
        maps.tile(k, byte, static_cast<std::uint16_t>((r >> 16) % 1024));
    }
    // These tiles are set after the loop, which would overwrite them. 130 is 2 * 64 + 2, a sea
    // byte, and the loop's own heights end at 1023.
    maps.tile(12345, 130, 1024);
    maps.tile(kMiddle, 1, 1022).tile(kMiddle + 2, 65, 1018);
    return maps;
}

// Only the tiles of the four edges, so every stamp is clipped or touches the
// background; the corners overlap their neighbours.
Maps edgeMap() {
    Maps maps;
    std::mt19937 random(960);
    for (int k = 0; k < world::kTiles; ++k) {
        const int c = world::TileColumn(k);
        const int r = world::TileRow(k);
        if (c == 0 || r == 0 || c == world::kColumns - 1 || r == world::kRows - 1) {
            // Called for edge tiles alone, so a change of the condition shifts the numbers of
            // later tiles and with them the recorded hash.
            const std::uint32_t n = random();
            maps.tile(k, static_cast<std::uint8_t>(n % 7), static_cast<std::uint16_t>(n >> 16));
        }
    }
    return maps;
}

// Every third tile of every other row: lone stamps on the background.
Maps sparseMap() {
    Maps maps;
    for (int k = 0; k < world::kTiles; k += 3) {
        if (world::TileRow(k) % 2 == 0) {
            // Tiles with k % 5 == 2 stay sea. kMiddle gets height 102720 % 4618 = 1124, and of
            // hmax 4617 that is q = 49388 = 192 * 256 + 236, the {236, 192, 0} expected at 480,
            // 240.
            maps.tile(k, static_cast<std::uint8_t>(k % 5), static_cast<std::uint16_t>(k % 4618));
        }
    }
    return maps;
}

class TerrainFingerprintTest : public ::testing::TestWithParam<FingerprintCase> {};

// Recorded from the drawing as it stands: any other way of drawing must give
// these pictures byte for byte.
TEST_P(TerrainFingerprintTest, drawsTheRecordedPicture) {
    const Picture picture = GetParam().make().draw();
    ASSERT_EQ(picture.rgb.size(), 960u * 480 * 3);
    for (const ExactPixel& p : GetParam().pixels) {
        EXPECT_EQ(picture.at(p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
    EXPECT_EQ(fingerprint(picture), GetParam().hash);
}

// The exact pixels: the two halves of the dense map, corners, the edge
// stamps' clipped borders and the background between lone stamps.
INSTANTIATE_TEST_SUITE_P(Maps, TerrainFingerprintTest,
                         ::testing::Values(FingerprintCase{"dense",
                                                           &denseMap,
                                                           15428214576190105967ull,
                                                           {{480, 240, {128, 0, 0}},
                                                            {483, 240, {126, 1, 0}},
                                                            {0, 0, {181, 10, 0}},
                                                            {959, 0, kBackground},
                                                            {957, 477, {137, 118, 0}}}},
                                           FingerprintCase{"edges",
                                                           &edgeMap,
                                                           2812423402945485897ull,
                                                           {{0, 0, {99, 43, 0}},
                                                            {959, 479, {122, 152, 0}},
                                                            {1, 240, {152, 214, 0}},
                                                            {2, 240, kBackground},
                                                            {480, 2, kBackground},
                                                            {480, 240, kBackground}}},
                                           FingerprintCase{"sparse",
                                                           &sparseMap,
                                                           9723612163322663677ull,
                                                           {{0, 0, kGreen},
                                                            {2, 0, kBackground},
                                                            {480, 240, {236, 192, 0}},
                                                            {958, 478, {152, 201, 0}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawTerrainTest, progressCountsEveryTileInOrder) {
    struct Count {
        int calls = 0;
        bool inOrder = true;
        void operator()(int n) {
            inOrder = inOrder && n == calls + 1;
            ++calls;
        }
    } count;
    // Sea tiles are reported as well: one tile is land here, and the count is still 204800. The
    // callback has to refer to count and not to a copy, since its fields are read after the
    // drawing.
    Maps().tile(kMiddle, 0, 7).draw(ProgressCallback::Of(count));
    EXPECT_EQ(count.calls, 204800);
    EXPECT_TRUE(count.inOrder);
    EXPECT_EQ(ProgressText(count.calls), "Reading the tilemap: 204800 out of 204800 tiles!");
    EXPECT_EQ(ProgressText(1), "Reading the tilemap: 1 out of 204800 tiles!");
}

// A stretch of tiles drawn over the background is what the whole drawing
// gives when every other tile is sea (heights kept, so hmax is the same).
struct TileRangeCase {
    const char* name;
    // end is exclusive, and either bound may lie outside the map; DrawTerrainTiles gets them
    // unclamped.
    int first, end;
};
std::ostream& operator<<(std::ostream& os, const TileRangeCase& c) {
    return os << c.name;
}

class DrawTerrainTilesTest : public ::testing::TestWithParam<TileRangeCase> {};

TEST_P(DrawTerrainTilesTest, drawsOnlyItsTilesAsTheWholeDrawingDoes) {
    // Static, so the map is built once and shared by the range cases; the test changes a copy of
    // it.
    static const Maps dense = denseMap();
    const auto heights = HeightMap::Parse(dense.hm, "eaw16.hm");
    const auto tiles = TileMap::Parse(dense.tm, "eaw.tm");
    const int first = std::clamp(GetParam().first, 0, world::kTiles);
    // Using first as the lower limit makes a backwards range empty: 10 to 5 becomes 10 to 10,
    // while -10 to 3 becomes 0 to 3.
    const int end = std::clamp(GetParam().end, first, world::kTiles);
    Maps only = dense;
    for (int k = 0; k < world::kTiles; ++k) {
        if (k < first || k >= end) {
            only.tm[k] = kSeaType;
        }
    }
    std::vector<int> reported;
    auto count = [&reported](int n) { reported.push_back(n); };
    Picture picture(world::kPictureWidth, world::kPictureHeight, kBackground);
    DrawTerrainTiles(picture, *heights, *tiles, GetParam().first, GetParam().end,
                     ProgressCallback::Of(count));
    EXPECT_EQ(fingerprint(picture), fingerprint(only.draw()));
    // n = k + 1 for each tile k of the stretch, in order.
    ASSERT_EQ(reported.size(), static_cast<std::size_t>(end - first));
    for (std::size_t i = 0; i < reported.size(); ++i) {
        // Numbers count from the start of the map and not of the stretch: the case that begins at
        // kMiddle - 700 reports 102021 first.
        EXPECT_EQ(reported[i], first + 1 + static_cast<int>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DrawTerrainTilesTest,
    ::testing::Values(TileRangeCase{"firstTile", 0, 1}, TileRangeCase{"topRow", 0, 640},
                      TileRangeCase{"rightEdgeIntoNextRow", 639, 641},
                      TileRangeCase{"bottomRow", world::kTiles - 640, world::kTiles},
                      TileRangeCase{"middle", kMiddle - 700, kMiddle + 3},
                      TileRangeCase{"all", 0, world::kTiles}, TileRangeCase{"empty", 5, 5},
                      TileRangeCase{"backwards", 10, 5},
                      TileRangeCase{"startsBeforeTheMap", -10, 3},
                      TileRangeCase{"endsPastTheMap", world::kTiles - 3, 300000}),
    [](const auto& info) { return std::string(info.param.name); });

// Stretches drawn one after another, in tile order, make the whole drawing.
TEST(DrawTerrainTilesTest, stretchesInTileOrderMakeTheWholeDrawing) {
    const Maps dense = denseMap();
    const auto heights = HeightMap::Parse(dense.hm, "eaw16.hm");
    const auto tiles = TileMap::Parse(dense.tm, "eaw.tm");
    Picture picture(world::kPictureWidth, world::kPictureHeight, kBackground);
    const int cuts[] = {0, 1, 639, 641, kMiddle, kMiddle + 1, world::kTiles - 1, world::kTiles};
    // Each pair of neighbouring cuts is one stretch, seven in all. Their order counts, because
    // tiles on both sides of a cut can overlap.
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i) {
        DrawTerrainTiles(picture, *heights, *tiles, cuts[i], cuts[i + 1]);
    }
    // The hash of the dense case above: if that one is recorded anew, this one has to follow.
    EXPECT_EQ(fingerprint(picture), 15428214576190105967ull);
}

// Any other picture is not a terrain picture: nothing is drawn into it.
TEST(DrawTerrainTilesTest, aPictureOfAnotherSizeIsLeftAsItIs) {
    const Maps land = Maps().tile(0, 0, 9).tile(kMiddle, 1, 3);
    const auto heights = HeightMap::Parse(land.hm, "eaw16.hm");
    const auto tiles = TileMap::Parse(land.tm, "eaw.tm");
    // 480 by 960 has the right number of pixels in the wrong shape, and the transparent picture
    // has the right shape but an alpha channel, so neither the pixel count nor width and height
    // alone decide.
    for (Picture picture : {Picture(8, 8, kBackground), Picture(480, 960, kBackground),
                            Picture::Transparent(960, 480), Picture()}) {
        const std::vector<std::uint8_t> before = picture.rgb;
        DrawTerrainTiles(picture, *heights, *tiles, 0, world::kTiles);
        EXPECT_EQ(picture.rgb, before) << picture.width << " x " << picture.height;
    }
}

// A game folder in a temporary directory.
class BuildTerrainMapTest : public ::testing::Test {
protected:
    // Declared first because folders and bmp are initialised from it, in the order of declaration.
    TempDir dir;
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
    fs::path bmp = dir / "MyWorld.bmp";

    void writeMaps(const Maps& maps, const fs::path& folder) {
        WriteFile(folder / "eaw16.hm", maps.hm);
        WriteFile(folder / "eaw.tm", maps.tm);
    }
};

// Read back with stb_image, a decoder independent of the writer.
fixture::DecodedBitmap decode(const fs::path& path) {
    return fixture::DecodeBitmap(path);
}

TEST_F(BuildTerrainMapTest, writesTheDrawingAsA24BitBitmapInGameDir) {
    Maps maps;
    maps.tile(0, 0, 0).tile(kMiddle, 1, 500).tile(204799, 64, 1000);
    // The maps lie in DataDir while the picture is expected in GameDir, which the last check of
    // this test confirms.
    writeMaps(maps, folders.dataDir);

    Result<BuiltTerrainMap> built = BuildTerrainMap(folders);
    ASSERT_TRUE(built) << built.error().describe();
    EXPECT_EQ(built->path, bmp);
    EXPECT_EQ(centrePixel(built->picture, kMiddle), (Rgb{128, 127, 0}));

    fixture::DecodedBitmap file = decode(bmp);
    EXPECT_EQ(file.width, 960);
    EXPECT_EQ(file.height, 480);
    EXPECT_EQ(file.channels, 3);
    EXPECT_TRUE(file.rgb == built->picture.rgb) << "the file holds the drawing, pixel for pixel";
    const std::vector<std::uint8_t> raw = ReadFile(bmp);
    // Guards the reads below; the bits a pixel are a 16-bit field at offset 28 of a bitmap file,
    // low byte first.
    ASSERT_GE(raw.size(), 30u);
    EXPECT_EQ(raw[0], 'B');
    EXPECT_EQ(raw[28], 24) << "bits a pixel";
    EXPECT_FALSE(fs::exists(dir / "MyWorld.bmp.tmp"));
    EXPECT_FALSE(fs::exists(folders.dataDir / "MyWorld.bmp"));
}

TEST_F(BuildTerrainMapTest, allSeaGivesOneColourAndReplacesTheOldPicture) {
    writeMaps(Maps(), dir.path());
    WriteFile(bmp, std::string("an old picture"));
    ASSERT_TRUE(BuildTerrainMap(folders));
    fixture::DecodedBitmap file = decode(bmp);
    ASSERT_EQ(file.rgb.size(), 960u * 480 * 3);
    for (std::size_t i = 0; i < file.rgb.size(); i += 3) {
        ASSERT_EQ((Rgb{file.rgb[i], file.rgb[i + 1], file.rgb[i + 2]}), kBackground) << i / 3;
    }
}

TEST_F(BuildTerrainMapTest, eachMapIsTakenAfreshFromWhereItIsFoundNow) {
    Maps data;
    data.tile(kMiddle, 0, 0);
    writeMaps(data, folders.dataDir);
    Result<BuiltTerrainMap> first = BuildTerrainMap(folders);
    ASSERT_TRUE(first) << first.error().describe();
    EXPECT_EQ(centrePixel(first->picture, kMiddle), kGreen);

    // A tile map copied into GameDir later wins; the height map still comes
    // from DataDir.
    Maps sea;
    // This map is all sea, so the land tile of DataDir's map disappears from the picture, which
    // shows that no tile map is kept from the first build.
    WriteFile(dir / "eaw.tm", sea.tm);
    Result<BuiltTerrainMap> second = BuildTerrainMap(folders);
    ASSERT_TRUE(second) << second.error().describe();
    EXPECT_EQ(centrePixel(second->picture, kMiddle), kBackground);
    EXPECT_TRUE(decode(bmp).rgb == second->picture.rgb);
}

struct BadMapCase {
    const char* file;
    std::size_t size;
    const char* expected;
};
std::ostream& operator<<(std::ostream& os, const BadMapCase& c) {
    return os << c.file << " of " << c.size << " bytes";
}

// Takes the temporary game folder from the base fixture and adds the parameter through
// WithParamInterface, because the base already derives from Test.
class WrongSizeTest : public BuildTerrainMapTest,
                      public ::testing::WithParamInterface<BadMapCase> {};

TEST_P(WrongSizeTest, isAnErrorNamingFileAndSizesAndKeepsTheOldPicture) {
    const BadMapCase& c = GetParam();
    writeMaps(Maps(), dir.path());
    // Replaces one of two good maps, so the error can come from this file alone.
    WriteFile(dir / c.file, std::vector<std::uint8_t>(c.size, 1));
    WriteFile(bmp, std::string("old"));

    Result<BuiltTerrainMap> built = BuildTerrainMap(folders);
    ASSERT_FALSE(built);
    const std::string text = built.error().describe();
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    // The leading space matters: without it, "0 bytes" would also be found inside "409600 bytes".
    EXPECT_NE(text.find(" " + std::to_string(c.size) + " bytes"), std::string::npos) << text;
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    EXPECT_EQ(ReadFile(bmp), std::vector<std::uint8_t>({'o', 'l', 'd'}));
}

// 409599 and 204799 are one byte short; 204800 would be one byte a tile where the height map needs
// two.
INSTANTIATE_TEST_SUITE_P(Sizes, WrongSizeTest,
                         ::testing::Values(BadMapCase{"eaw16.hm", 0, "409600"},
                                           BadMapCase{"eaw16.hm", 409599, "409600"},
                                           BadMapCase{"eaw16.hm", 204800, "409600"},
                                           BadMapCase{"eaw.tm", 204799, "204800"}));

// A longer map file is read up to its size, the rest left unread, and a note
// says so; a 1 GB one costs no more than the map itself.
TEST_F(BuildTerrainMapTest, aLongerMapIsReadUpToItsSizeWithANote) {
    Maps maps;
    maps.tile(kMiddle, 1, 500);
    writeMaps(maps, dir.path());
    Result<BuiltTerrainMap> exact = BuildTerrainMap(folders);
    ASSERT_TRUE(exact) << exact.error().describe();
    EXPECT_TRUE(exact->notes.empty());
    for (const char* file : {"eaw16.hm", "eaw.tm"}) {
        SCOPED_TRACE(file);
        // Restores both files, so the one enlarged in the pass before is back at its size and
        // exactly one note is expected.
        writeMaps(maps, dir.path());
        // Grows the file to 2^30 = 1073741824 bytes; the added bytes read as zeros, and the map's
        // own bytes stay in front.
        fs::resize_file(dir / file, std::uintmax_t{1} << 30);
        const auto start = std::chrono::steady_clock::now();
        Result<BuiltTerrainMap> built = BuildTerrainMap(folders);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(built) << built.error().describe();
        EXPECT_LT(took.count(), 5.0) << "reading stops at the map's size";
        EXPECT_TRUE(built->picture.rgb == exact->picture.rgb);
        ASSERT_EQ(built->notes.size(), 1u);
        const std::string note = built->notes[0].english();
        EXPECT_NE(note.find(file), std::string::npos) << note;
        EXPECT_NE(note.find("1073741824 bytes"), std::string::npos) << note;
    }
}

TEST_F(BuildTerrainMapTest, aMissingMapIsAnErrorNamingItAndBothFolders) {
    for (const char* missing : {"eaw16.hm", "eaw.tm"}) {
        SCOPED_TRACE(missing);
        // Both maps are written again because the pass before ends with one of them gone.
        writeMaps(Maps(), dir.path());
        fs::remove(dir / missing);
        Result<BuiltTerrainMap> built = BuildTerrainMap(folders);
        ASSERT_FALSE(built);
        const std::string text = built.error().describe();
        EXPECT_NE(text.find(missing), std::string::npos) << text;
        EXPECT_NE(text.find(folders.gameDir.string()), std::string::npos) << text;
        EXPECT_NE(text.find(folders.dataDir.string()), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(bmp));

        // A folder of that name is no file either, and is said as what it is.
        fs::create_directories(dir / missing);
        built = BuildTerrainMap(folders);
        ASSERT_FALSE(built);
        EXPECT_EQ(built.error().describe(), (dir / missing).string() + " is a folder");
        EXPECT_FALSE(fs::exists(bmp));
        // The empty folder has to go, or the next pass could not write the map under that name.
        fs::remove(dir / missing);
    }
}

TEST_F(BuildTerrainMapTest, aBitmapThatCannotBeWrittenIsAnError) {
    writeMaps(Maps(), dir.path());
    // A folder that holds a file cannot be replaced by the picture.
    WriteFile(bmp / "keep", std::string("x"));
    Result<BuiltTerrainMap> built = BuildTerrainMap(folders);
    ASSERT_FALSE(built);
    EXPECT_NE(built.error().describe().find("MyWorld.bmp"), std::string::npos);
    EXPECT_TRUE(fs::exists(bmp / "keep"));
    EXPECT_FALSE(fs::exists(dir / "MyWorld.bmp.tmp"));

    // Calls the writer directly: a missing parent folder has to come back as an error that names
    // it.
    Status written =
        WriteTerrainBitmap(Picture(960, 480, kBackground), dir / "no such folder" / "MyWorld.bmp");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().describe().find("no such folder"), std::string::npos);
}

TEST_F(BuildTerrainMapTest, aPresentPictureInAnyLetterCaseIsNotNeededAndLeftAsItIs) {
    // A game folder copied from Windows may hold the picture as MYWORLD.BMP.
    for (const char* name : {"MyWorld.bmp", "MYWORLD.BMP", "myworld.bmp"}) {
        SCOPED_TRACE(name);
        WriteFile(dir / name, std::string("kept as it is"));
        EXPECT_FALSE(TerrainMapNeeded(folders));
        // The path keeps the spelling found on disk and falls back to MyWorld.bmp when there is no
        // picture, as the checks after the loop show.
        EXPECT_EQ(TerrainMapPath(folders), dir / name);
        EXPECT_EQ(ReadFile(dir / name).size(), std::string("kept as it is").size());
        fs::remove(dir / name);
    }
    EXPECT_TRUE(TerrainMapNeeded(folders));
    EXPECT_EQ(TerrainMapPath(folders), bmp);
}

TEST_F(BuildTerrainMapTest, aPictureOnlyInDataDirDoesNotCountAndIsBuiltInGameDir) {
    WriteFile(folders.dataDir / "MyWorld.bmp", std::string("not looked for here"));
    fs::create_directories(bmp);  // nor is a folder of that name
    EXPECT_TRUE(TerrainMapNeeded(folders));
    fs::remove(bmp);
    writeMaps(Maps().tile(kMiddle, 0, 0), folders.dataDir);
    Result<BuiltTerrainMap> built = BuildTerrainMap(folders);
    ASSERT_TRUE(built) << built.error().describe();
    EXPECT_EQ(built->path, bmp);
    EXPECT_EQ(decode(bmp).width, 960);
    EXPECT_FALSE(TerrainMapNeeded(folders));
    // The unchanged length shows that the build left the picture in DataDir alone.
    EXPECT_EQ(ReadFile(folders.dataDir / "MyWorld.bmp").size(),
              std::string("not looked for here").size());
}

// With both maps missing the height map has to be named, so its absence is reported ahead of the
// tile map's.
TEST_F(BuildTerrainMapTest, withNoMapsAtAllTheHeightMapIsTheError) {
    Result<BuiltTerrainMap> built = BuildTerrainMap(folders);
    ASSERT_FALSE(built);
    EXPECT_NE(built.error().describe().find("eaw16.hm"), std::string::npos);
    EXPECT_FALSE(fs::exists(bmp));
}

}  // namespace
}  // namespace sortie::map
