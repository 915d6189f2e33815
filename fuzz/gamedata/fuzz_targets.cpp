#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamedata/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> targetList = {"Manston", "", "Dover"};
    auto table = sortie::gamedata::ParseTargets(std::span(data, size), targetList);
    const std::size_t records = size > 4 ? (size - 4 + 31) / 32 : 0;
    if (table.targets.size() != records || table.grid.cells.size() != records + 1) {
        __builtin_trap();
    }
    for (const auto& row : table.grid.cells) {
        if (row.size() != 34) {
            __builtin_trap();
        }
    }
    return 0;
}
