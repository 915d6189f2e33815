#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamedata/airfields.h"

// The first byte tells how many of the following bytes are targets.dat (in
// records of 32, so that tables of up to 255 targets occur); the rest is
// Airfield.dat.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::span<const std::uint8_t> input(data + 1, size - 1);
    std::size_t targetBytes = std::min<std::size_t>(4 + 32 * std::size_t{data[0]}, input.size());
    static const std::vector<std::string> targetList = {"Manston", "", "1", "Dover", "0"};
    auto targets = sortie::gamedata::ParseTargets(input.first(targetBytes), targetList);
    auto airfields = sortie::gamedata::ParseAirfields(input.subspan(targetBytes), targets);

    const std::size_t rest = input.size() - targetBytes;
    const std::size_t records = rest > 4 ? (rest - 4 + 43) / 44 : 0;
    if (airfields.targetRecords.size() != records || airfields.grid.cells.size() != records + 1) {
        __builtin_trap();
    }
    for (const auto& target : targets.targets) {
        if (target.airfield != sortie::gamedata::NamesAnAirfield(airfields, target.name)) {
            __builtin_trap();
        }
    }
    return 0;
}
