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
    if (airfields.targetRecords.size() != records ||
        airfields.rows() != static_cast<int>(records) + 1 || airfields.columns() != 45) {
        __builtin_trap();
    }
    // Column 0 names the airfield's target when it exists, else its number;
    // the other columns are its bytes.
    for (int r = 1; r < airfields.rows(); ++r) {
        const int t = airfields.targetRecords[r - 1];
        const std::string name = t < static_cast<int>(targets.targets.size())
                                     ? std::string(targets.targets[t].name)
                                     : std::to_string(r - 1);
        if (airfields.cellText(r, 0) != name) {
            __builtin_trap();
        }
        for (int c = 1; c < airfields.columns(); ++c) {
            if (airfields.cellText(r, c) != std::to_string(airfields.records[r - 1][c - 1])) {
                __builtin_trap();
            }
        }
    }
    for (const auto& target : targets.targets) {
        if (target.airfield != sortie::gamedata::NamesAnAirfield(airfields, target.name)) {
            __builtin_trap();
        }
    }
    return 0;
}
