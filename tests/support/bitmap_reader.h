#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace sortie::fixture {

// Pictures read back with stb_image, a decoder independent of the program's
// writer: RGB, 3 bytes a pixel, rows top first.
struct BitmapPixels {
    int width = 0;
    int height = 0;
    int channels = 0;  // as stored in the file
    std::unique_ptr<std::uint8_t, void (*)(void*)> rgb{nullptr, nullptr};
};
BitmapPixels LoadBitmapPixels(const std::filesystem::path& path);

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> rgb;  // empty when the file is no picture
};
DecodedBitmap DecodeBitmap(const std::filesystem::path& path);

}  // namespace sortie::fixture
