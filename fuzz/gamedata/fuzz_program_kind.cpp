#include <cstddef>
#include <cstdint>
#include <span>

#include "gamedata/program_header.h"

// "FLY!" reads the header of whatever file GameDir calls eaw.exe.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sortie::gamedata::ProgramKind;
    const ProgramKind kind = sortie::gamedata::ReadProgramKind(std::span(data, size));
    if (kind == ProgramKind::NotWindows) {
        return 0;
    }
    // A PE header was found: "MZ", and "PE\0\0" with the machine inside the bytes
    // where the offset at 0x3C points.
    if (size < 0x40 || data[0] != 'M' || data[1] != 'Z') {
        __builtin_trap();
    }
    const std::size_t header = static_cast<std::size_t>(data[0x3C]) | (data[0x3D] << 8) |
                               (data[0x3E] << 16) | (static_cast<std::size_t>(data[0x3F]) << 24);
    if (header > size || size - header < 6 || data[header] != 'P' || data[header + 1] != 'E' ||
        data[header + 2] != 0 || data[header + 3] != 0) {
        __builtin_trap();
    }
    const unsigned machine = data[header + 4] | (data[header + 5] << 8);
    if ((kind == ProgramKind::Windows32) != (machine == 0x014c) ||
        (kind == ProgramKind::Windows64) != (machine == 0x8664)) {
        __builtin_trap();
    }
    return 0;
}
