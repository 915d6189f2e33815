#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace sortie::gamedata {

// What the header of a program file says it was built for.
enum class ProgramKind {
    NotWindows,    // no "MZ", or no "PE\0\0" where the offset at 0x3C points
    Windows32,     // machine 0x014c: 32-bit x86
    Windows64,     // machine 0x8664: x64
    WindowsOther,  // a PE header for another processor
};

// How many bytes from the start of a program ReadProgramKind is given: a
// header further in counts as none.
inline constexpr std::size_t kProgramHeaderBytes = 4096;

// The kind of program whose first bytes these are (all of a shorter file).
ProgramKind ReadProgramKind(std::span<const std::uint8_t> bytes);

// The kind of the program file at path, from its first kProgramHeaderBytes;
// NotWindows when it cannot be read.
ProgramKind ReadProgramFileKind(const std::filesystem::path& path);

}  // namespace sortie::gamedata
