/*
 * Classifies a program by its leading bytes: the offset stored in the DOS header leads to the PE
 * signature, and the machine field behind it decides the kind.
 */
#include "gamedata/program_header.h"

#include <optional>
#include <vector>

#include "gamedata/byte_reader.h"
#include "gamedata/platform.h"

namespace sortie::gamedata {

namespace {

// The PE layout: the DOS header's "MZ" and, at 0x3C, the offset of "PE\0\0",
// which the machine field follows.
constexpr std::size_t kNewHeaderOffset = 0x3C;
constexpr std::uint16_t kMachineX86 = 0x014c;
constexpr std::uint16_t kMachineX64 = 0x8664;

}  // namespace

ProgramKind ReadProgramKind(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes, "eaw.exe");
    // The length test must stay first, since it keeps bytes[0], bytes[1] and the four-byte read at
    // 0x3C inside a short or empty span.
    if (!reader.hasAt(0, kNewHeaderOffset + 4) || bytes[0] != 'M' || bytes[1] != 'Z') {
        return ProgramKind::NotWindows;
    }
    const std::size_t header = LittleU32(bytes.data() + kNewHeaderOffset);
    // The offset comes from the file and can be any 32-bit value, so it is checked before a
    // pointer is made from it; 6 is the four signature bytes plus the two of the machine field.
    if (!reader.hasAt(header, 6)) {
        return ProgramKind::NotWindows;
    }
    const std::uint8_t* pe = bytes.data() + header;
    if (pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0) {
        return ProgramKind::NotWindows;
    }
    // The low byte comes first: 64 86 in the file is 0x8664.
    switch (LittleU16(pe + 4)) {
        case kMachineX86:
            return ProgramKind::Windows32;
        case kMachineX64:
            return ProgramKind::Windows64;
        default:
            return ProgramKind::WindowsOther;
    }
}

ProgramKind ReadProgramFileKind(const std::filesystem::path& path) {
    // With 4096 bytes read, the largest header offset that still passes is 4090.
    std::optional<std::vector<std::uint8_t>> start =
        platform::ReadFileBytes(path, kProgramHeaderBytes);
    return start ? ReadProgramKind(*start) : ProgramKind::NotWindows;
}

}  // namespace sortie::gamedata
