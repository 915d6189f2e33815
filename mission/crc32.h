#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sortie::mission {

class MissionImage;

namespace detail {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

inline constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace detail

// The CRC-32 of mission files: the reflected CRC of zlib, PNG and ZIP
// (polynomial 0xEDB88320, register started at all ones, result inverted).
constexpr std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc = (crc >> 8) ^ detail::kCrcTable[(crc & 0xFFu) ^ b];
    }
    return ~crc;
}

// The CRC of bytes 5 to 400 of the image, the one that bytes 1 to 4 hold.
std::uint32_t MissionCrc(const MissionImage& image);

}  // namespace sortie::mission
