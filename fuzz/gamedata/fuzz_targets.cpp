/*
 * Feeds arbitrary bytes to ParseTargets and traps when the table's shape or cell texts disagree
 * with its parsed records.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamedata/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> targetList = {"Manston", "", "Dover"};
    auto table = sortie::gamedata::ParseTargets(std::span(data, size), targetList);
    // The first 4 bytes are not records, and a partial last record counts: 37 bytes give (33 + 31)
    // / 32 = 2.
    const std::size_t records = size > 4 ? (size - 4 + 31) / 32 : 0;
    if (table.targets.size() != records || table.rows() != static_cast<int>(records) + 1 ||
        table.columns() != 34) {
        __builtin_trap();
    }
    // Every cell has a text; a byte's is its value and the last column the name.
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            // Row 0 has no target behind it, so row r shows target r - 1; its cells are still
            // read.
            const std::string text = table.cellText(r, c);
            if (r > 0 && c >= 1 && c <= 32 &&
                text != std::to_string(table.targets[r - 1].bytes[c - 1])) {
                __builtin_trap();
            }
            if (r > 0 && c == 33 && text != table.targets[r - 1].name) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
