// The terrain picture's header check over outside bytes: the input is both
// the file's first bytes and, through its first eight, the size the file
// claims to have. What it accepts must describe a whole 960 x 480 picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "map/bitmap_header.h"

using namespace sortie::map;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t fileSize = size;
    std::span<const std::uint8_t> head(data, size);
    if (size >= 8 + kBitmapHeaderBytes) {
        fileSize = 0;
        for (int k = 0; k < 8; ++k) {
            fileSize |= std::uint64_t{data[k]} << (8 * k);
        }
        head = head.subspan(8);
    }
    const auto checked = CheckTerrainBitmapHeader(
        head.first(std::min(head.size(), kBitmapHeaderBytes)), fileSize, "MyWorld.bmp");
    if (checked) {
        const auto& h = *checked;
        const std::uint64_t rows = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
        const std::uint64_t rowBytes = (960ull * h.bitsPerPixel + 31) / 32 * 4;
        if (h.width != 960 || rows != 480 || h.fileSize != fileSize ||
            h.pixelOffset + rowBytes * rows != fileSize || h.pixelOffset < kBitmapHeaderBytes) {
            std::abort();
        }
    }
    return 0;
}
