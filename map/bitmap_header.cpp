#include "map/bitmap_header.h"

#include <cstdlib>
#include <string>

#include "gamedata/path_text.h"
#include "gamedata/platform.h"
#include "map/world.h"

namespace sortie::map {

namespace {

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

Result<BitmapHeader> CheckTerrainBitmapHeader(std::span<const std::uint8_t> head,
                                              std::uint64_t fileSize, const std::string& fileName) {
    auto damaged = [&](const std::string& why) -> Result<BitmapHeader> {
        return Error{fileName, std::nullopt, why, ErrorKind::Damaged};
    };
    const std::string sizeText = std::to_string(fileSize) + " bytes";
    if (fileSize < kBitmapHeaderBytes || head.size() < kBitmapHeaderBytes) {
        return damaged("the picture is " + sizeText + ", shorter than a bitmap's headers (" +
                       std::to_string(kBitmapHeaderBytes) + " bytes)");
    }
    if (head[0] != 'B' || head[1] != 'M') {
        return damaged("the picture is not a bitmap (it does not start with \"BM\")");
    }
    BitmapHeader h;
    h.fileSize = u32(head, 2);
    h.pixelOffset = u32(head, 10);
    const std::uint32_t infoSize = u32(head, 14);
    h.width = static_cast<std::int32_t>(u32(head, 18));
    h.height = static_cast<std::int32_t>(u32(head, 22));
    const std::uint16_t planes = u16(head, 26);
    h.bitsPerPixel = u16(head, 28);
    const std::uint32_t compression = u32(head, 30);
    const std::uint32_t coloursUsed = u32(head, 46);

    if (h.fileSize != fileSize) {
        return damaged("the bitmap's header gives its size as " + std::to_string(h.fileSize) +
                       " bytes, but the file is " + sizeText);
    }
    // The info header's known lengths: the plain one and its later, longer
    // forms; the short OS/2 one lacks the fields checked here.
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) {
        return damaged("the bitmap's info header has an unknown length of " +
                       std::to_string(infoSize) + " bytes");
    }
    // Only the world's own size lines up with the map's markers and clicks.
    // (INT32_MIN has no magnitude, and is no picture height either.)
    const std::int64_t rows = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
    if (h.width != world::kPictureWidth || rows != world::kPictureHeight) {
        return damaged("the picture is " + std::to_string(h.width) + " x " +
                       std::to_string(h.height) + " pixels, not the map's " +
                       std::to_string(world::kPictureWidth) + " x " +
                       std::to_string(world::kPictureHeight));
    }
    if (planes != 1) {
        return damaged("the bitmap has " + std::to_string(planes) + " planes, not 1");
    }
    const int bits = h.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return damaged("the bitmap has " + std::to_string(bits) +
                       " bits a pixel, which no bitmap has");
    }
    if (compression != 0) {
        return damaged("the bitmap is compressed (method " + std::to_string(compression) +
                       "); the map is kept uncompressed");
    }
    // A picture of up to 8 bits a pixel holds its colour table (4 bytes a
    // colour, all 2^bits of them when the header gives no count) before the
    // pixel rows.
    const std::uint64_t tableColours = bits > 8           ? 0
                                       : coloursUsed == 0 ? (std::uint64_t{1} << bits)
                                                          : coloursUsed;
    if (bits <= 8 && tableColours > (std::uint64_t{1} << bits)) {
        return damaged("the bitmap claims " + std::to_string(coloursUsed) + " colours at " +
                       std::to_string(bits) + " bits a pixel");
    }
    const std::uint64_t headersEnd = 14 + std::uint64_t{infoSize} + 4 * tableColours;
    if (h.pixelOffset < headersEnd || h.pixelOffset > fileSize) {
        return damaged("the bitmap's pixel rows start at byte " + std::to_string(h.pixelOffset) +
                       ", outside " + std::to_string(headersEnd) + " to " +
                       std::to_string(fileSize));
    }
    const std::uint64_t rowBytes = (std::uint64_t{world::kPictureWidth} * bits + 31) / 32 * 4;
    const std::uint64_t pixelBytes = rowBytes * static_cast<std::uint64_t>(rows);
    const std::uint64_t held = fileSize - h.pixelOffset;
    if (held != pixelBytes) {
        return damaged("the bitmap holds " + std::to_string(held) + " bytes of pixels, but " +
                       std::to_string(h.width) + " x " + std::to_string(h.height) + " at " +
                       std::to_string(bits) + " bits a pixel take " + std::to_string(pixelBytes));
    }
    return h;
}

Result<BitmapHeader> CheckTerrainBitmap(const std::filesystem::path& path) {
    const std::string name = gamedata::PathToUtf8(path);
    const std::optional<std::uint64_t> size = gamedata::platform::FileSize(path);
    if (!size) {
        return Error{name, std::nullopt,
                     "cannot be read: " + gamedata::platform::LastFailureText()};
    }
    const auto head = gamedata::platform::ReadFileBytes(path, kBitmapHeaderBytes);
    if (!head) {
        return Error{name, std::nullopt,
                     "cannot be read: " + gamedata::platform::LastFailureText()};
    }
    return CheckTerrainBitmapHeader(*head, *size, name);
}

}  // namespace sortie::map
