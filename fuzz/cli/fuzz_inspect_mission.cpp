/*
 * Checks that InspectMission accepts exactly 400 bytes as the right size and describes every
 * input, even an empty one, without game data.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "cli/mission_report.h"

// sortie-cli inspect reads any file it is given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sortie::cli::MissionReport report = sortie::cli::InspectMission(std::span(data, size), nullptr);
    if (report.sizeOk != (size == 400))
        __builtin_trap();
    if (report.lines.empty())
        __builtin_trap();
    return 0;
}
