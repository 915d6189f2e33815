#include <cstddef>
#include <cstdint>
#include <span>

#include "gamedata/picture_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto list = sortie::gamedata::ParsePictureList(std::span(data, size), "ZotPic.txt");
    if (list.ok()) {
        // Every entry is part of one line of the file, decoded at most three
        // UTF-8 bytes a character.
        for (const auto& entry : *list) {
            if (entry.size() > 3 * size)
                __builtin_trap();
        }
    }
    return 0;
}
