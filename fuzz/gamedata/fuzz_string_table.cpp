#include <cstddef>
#include <cstdint>
#include <span>

#include "gamedata/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto strings = sortie::gamedata::ParseStringTable(std::span(data, size), "fuzz.str");
    if (strings.ok()) {
        // Every string comes from the file's own bytes, each at most three
        // UTF-8 bytes a character.
        std::size_t total = 0;
        for (const auto& s : *strings) {
            total += s.size();
        }
        if (strings->size() > size || total > 3 * size * strings->size()) {
            __builtin_trap();
        }
    } else if (!strings.error().offset || *strings.error().offset > size) {
        __builtin_trap();
    }
    return 0;
}
