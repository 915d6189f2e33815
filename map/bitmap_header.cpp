/*
 * Decides whether a bitmap can serve as the map's terrain picture from its leading header bytes
 * and its file size alone, without looking at a pixel. CheckTerrainBitmap asks the platform layer
 * for the size and those bytes, then hands both to CheckTerrainBitmapHeader, which does all the
 * judging. The checks run in a fixed order and stop at the first that fails, because later
 * arithmetic relies on values that earlier checks have bounded. A failed platform call gives an Io
 * error, a header that disagrees gives a Damaged one.
 */
#include "map/bitmap_header.h"

#include <cstdlib>
#include <string>

#include "gamedata/byte_reader.h"
#include "gamedata/path_text.h"
#include "gamedata/platform.h"
#include "map/world.h"

namespace sortie::map {

Result<BitmapHeader> CheckTerrainBitmapHeader(std::span<const std::uint8_t> head,
                                              std::uint64_t fileSize, const std::string& fileName) {
    auto damaged = [&](Phrase why) -> Result<BitmapHeader> {
        return MakeError(fileName, std::nullopt, ErrorKind::Damaged, std::move(why));
    };
    const std::string sizeText = std::to_string(fileSize);
    // The second test guards the raw reads below, the furthest of which ends at byte 50; head may
    // be short even when fileSize is not.
    if (fileSize < kBitmapHeaderBytes || head.size() < kBitmapHeaderBytes) {
        return damaged(Say("the picture is %1 bytes, shorter than a bitmap's headers (%2 bytes)",
                           sizeText, std::to_string(kBitmapHeaderBytes)));
    }
    if (head[0] != 'B' || head[1] != 'M') {
        return damaged(Say("the picture is not a bitmap (it does not start with \"BM\")"));
    }
    // Fields from byte 18 on have these meanings only in the 40-byte layout and its extensions, so
    // they are read here but not used until infoSize has been checked.
    BitmapHeader h;
    h.fileSize = gamedata::LittleU32(head.data() + 2);
    h.pixelOffset = gamedata::LittleU32(head.data() + 10);
    const std::uint32_t infoSize = gamedata::LittleU32(head.data() + 14);
    h.width = gamedata::LittleI32(head.data() + 18);
    h.height = gamedata::LittleI32(head.data() + 22);
    const std::uint16_t planes = gamedata::LittleU16(head.data() + 26);
    h.bitsPerPixel = gamedata::LittleU16(head.data() + 28);
    const std::uint32_t compression = gamedata::LittleU32(head.data() + 30);
    const std::uint32_t coloursUsed = gamedata::LittleU32(head.data() + 46);

    if (h.fileSize != fileSize) {
        return damaged(
            Say("the bitmap's header gives its size as %1 bytes, but the file is %2 bytes",
                std::to_string(h.fileSize), sizeText));
    }
    // The info header's known lengths: the plain one and its later, longer
    // forms; the short OS/2 one lacks the fields checked here.
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) {
        return damaged(Say("the bitmap's info header has an unknown length of %1 bytes",
                           std::to_string(infoSize)));
    }
    // Only the world's own size lines up with the map's markers and clicks.
    // (INT32_MIN has no magnitude, and is no picture height either.)
    const std::int64_t rows = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
    // A height of -480 passes as well as 480, and h.height keeps its sign so that the caller can
    // tell the row order. A negative width fails.
    if (h.width != world::kPictureWidth || rows != world::kPictureHeight) {
        return damaged(Say("the picture is %1 x %2 pixels, not the map's %3 x %4",
                           std::to_string(h.width), std::to_string(h.height),
                           std::to_string(world::kPictureWidth),
                           std::to_string(world::kPictureHeight)));
    }
    if (planes != 1) {
        return damaged(Say("the bitmap has %1 planes, not 1", std::to_string(planes)));
    }
    const int bits = h.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return damaged(
            Say("the bitmap has %1 bits a pixel, which no bitmap has", std::to_string(bits)));
    }
    // Method 3 (colour masks) is refused too, so no mask bytes after a 40-byte info header need
    // counting in headersEnd.
    if (compression != 0) {
        return damaged(Say("the bitmap is compressed (method %1); the map is kept uncompressed",
                           std::to_string(compression)));
    }
    // A picture of up to 8 bits a pixel holds its colour table (4 bytes a
    // colour, all 2^bits of them when the header gives no count) before the
    // pixel rows.
    const std::uint64_t tableColours = bits > 8           ? 0
                                       : coloursUsed == 0 ? (std::uint64_t{1} << bits)
                                                          : coloursUsed;
    // The count comes from the file and may be any 32-bit number; above 8 bits it is ignored.
    if (bits <= 8 && tableColours > (std::uint64_t{1} << bits)) {
        return damaged(Say("the bitmap claims %1 colours at %2 bits a pixel",
                           std::to_string(coloursUsed), std::to_string(bits)));
    }
    // For 8 bits, a 40-byte info header and no count: 14 + 40 + 4 * 256 = 1078. A gap between this
    // end and the pixel rows is allowed.
    const std::uint64_t headersEnd = 14 + std::uint64_t{infoSize} + 4 * tableColours;
    // The upper bound also keeps fileSize - h.pixelOffset below from wrapping round.
    if (h.pixelOffset < headersEnd || h.pixelOffset > fileSize) {
        return damaged(Say("the bitmap's pixel rows start at byte %1, outside %2 to %3",
                           std::to_string(h.pixelOffset), std::to_string(headersEnd),
                           std::to_string(fileSize)));
    }
    // Rounds the row's bits up to whole 32-bit units: 960 pixels at 24 bits are 23040 bits, 720
    // units, 2880 bytes; 480 such rows take 1382400.
    const std::uint64_t rowBytes = (std::uint64_t{world::kPictureWidth} * bits + 31) / 32 * 4;
    const std::uint64_t pixelBytes = rowBytes * static_cast<std::uint64_t>(rows);
    const std::uint64_t held = fileSize - h.pixelOffset;
    // Must match exactly: spare bytes after the last row are refused just like missing ones.
    if (held != pixelBytes) {
        return damaged(
            Say("the bitmap holds %1 bytes of pixels, but %2 x %3 at %4 bits a pixel take %5",
                std::to_string(held), std::to_string(h.width), std::to_string(h.height),
                std::to_string(bits), std::to_string(pixelBytes)));
    }
    return h;
}

namespace {

// Takes the reason from the latest platform failure, so call it straight after the call that
// failed.
Error cannotBeRead(const std::string& name) {
    return MakeError(name, std::nullopt, ErrorKind::Io,
                     Say("cannot be read: %1", gamedata::platform::LastFailureText()));
}

}  // namespace

Result<BitmapHeader> CheckTerrainBitmap(const std::filesystem::path& path) {
    // Converted before the platform calls so that nothing comes between a failure and the fetching
    // of its text.
    const std::string name = gamedata::PathToUtf8(path);
    const std::optional<std::uint64_t> size = gamedata::platform::FileSize(path);
    if (!size) {
        return cannotBeRead(name);
    }
    const auto head = gamedata::platform::ReadFileBytes(path, kBitmapHeaderBytes);
    if (!head) {
        return cannotBeRead(name);
    }
    return CheckTerrainBitmapHeader(*head, *size, name);
}

}  // namespace sortie::map
