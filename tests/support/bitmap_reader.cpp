/*
 * Decodes BMP files into RGB bytes through a private copy of stb_image, either in the decoder's
 * own buffer or copied into a vector.
 */
#include "tests/support/bitmap_reader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
// On Windows the name is taken as UTF-8 and opened in its wide form.
#define STBI_WINDOWS_UTF8
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "gamedata/path_text.h"

namespace sortie::fixture {

BitmapPixels LoadBitmapPixels(const std::filesystem::path& path) {
    BitmapPixels p;
    const std::string name = gamedata::PathToUtf8(path);
    // The 3 asks for RGB whatever the file holds, while channels receives the stored count. Sizes
    // must therefore use 3. A failed load gives null, for which the deleter is not run.
    stbi_uc* pixels = stbi_load(name.c_str(), &p.width, &p.height, &p.channels, 3);
    p.rgb = {pixels, [](void* data) { stbi_image_free(data); }};
    return p;
}

DecodedBitmap DecodeBitmap(const std::filesystem::path& path) {
    BitmapPixels p = LoadBitmapPixels(path);
    DecodedBitmap d{p.width, p.height, p.channels, {}};
    if (p.rgb) {
        // The cast comes first so that the product is not computed in int.
        d.rgb.assign(p.rgb.get(), p.rgb.get() + static_cast<std::size_t>(p.width) * p.height * 3);
    }
    return d;
}

}  // namespace sortie::fixture
