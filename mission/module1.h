#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sortie::mission {

// The CRC-32 of mission files: the reflected CRC of zlib, PNG and ZIP
// (polynomial 0xEDB88320, register started at all ones, result inverted).
class Module1 {
public:
    static constexpr std::uint32_t kPolynomial = 0xEDB88320u;
    static constexpr std::uint32_t kStart = 0xFFFFFFFFu;

    // Fills the table from the polynomial; returns start unchanged, so one call
    // yields both the table and the register's start value.
    std::uint32_t BuildCrcTable(std::uint32_t polynomial, std::uint32_t start);

    // Feeds the bytes, first to last, through the table.
    std::uint32_t UpdateCrc(std::span<const std::uint8_t> text, std::uint32_t crc) const;

    static std::uint32_t FinishCrc(std::uint32_t crc) { return ~crc; }

    // The CRC of the held text (bytes 5 to 400 of the image, set by the
    // writer); also fills the two read-outs.
    std::uint32_t ComputeMissionCrc();

    // Label29: the CRC as a signed 32-bit decimal.
    static std::string SignedDecimal(std::uint32_t crc);
    // Label28: upper-case hexadecimal without leading zeros.
    static std::string UpperHex(std::uint32_t crc);

    std::vector<std::uint8_t> heldText;
    std::string Label28;
    std::string Label29;

private:
    std::array<std::uint32_t, 256> table_{};
};

}  // namespace sortie::mission
