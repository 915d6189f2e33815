#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "gamedata/result.h"

namespace sortie::map {

// A Windows bitmap starts with a 14-byte file header and a 40-byte (or
// longer) info header: these bytes alone say how long the whole file must be.
inline constexpr std::size_t kBitmapHeaderBytes = 54;

// What the headers of a bitmap say.
struct BitmapHeader {
    std::uint64_t fileSize = 0;     // the file header's size of the file
    std::uint64_t pixelOffset = 0;  // where the pixel rows start
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for rows stored top row first
    int bitsPerPixel = 0;
};

// Checks the first bytes of a terrain picture (up to kBitmapHeaderBytes of
// them; fewer only when the file is that short) against the file's size in
// bytes: "BM", a file size that matches, one plane, an uncompressed picture
// of the world's 960 x 480 pixels at 1, 4, 8, 16, 24 or 32 bits a pixel, a
// colour table that fits before the pixel rows, and rows (each padded to 4
// bytes) that end exactly where the file ends. An Error of kind Damaged
// naming fileName says what disagrees.
Result<BitmapHeader> CheckTerrainBitmapHeader(std::span<const std::uint8_t> head,
                                              std::uint64_t fileSize, const std::string& fileName);

// The same for the file at path, of which only the headers and the size are
// read. A file that cannot be read at all is an Error of kind Io.
Result<BitmapHeader> CheckTerrainBitmap(const std::filesystem::path& path);

}  // namespace sortie::map
