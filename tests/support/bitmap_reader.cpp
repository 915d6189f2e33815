#include "tests/support/bitmap_reader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace sortie::fixture {

BitmapPixels LoadBitmapPixels(const std::filesystem::path& path) {
    BitmapPixels p;
    stbi_uc* pixels = stbi_load(path.c_str(), &p.width, &p.height, &p.channels, 3);
    p.rgb = {pixels, [](void* data) { stbi_image_free(data); }};
    return p;
}

DecodedBitmap DecodeBitmap(const std::filesystem::path& path) {
    BitmapPixels p = LoadBitmapPixels(path);
    DecodedBitmap d{p.width, p.height, p.channels, {}};
    if (p.rgb) {
        d.rgb.assign(p.rgb.get(), p.rgb.get() + static_cast<std::size_t>(p.width) * p.height * 3);
    }
    return d;
}

}  // namespace sortie::fixture
