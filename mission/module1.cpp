/*
 * Computes a table-driven CRC-32 over the held text and formats it for two read-outs.
 * ComputeMissionCrc fills the table anew on each call, so it needs only heldText set beforehand,
 * whereas UpdateCrc called alone needs BuildCrcTable first.
 */
#include "mission/module1.h"

#include <cstdio>

namespace sortie::mission {

std::uint32_t Module1::BuildCrcTable(std::uint32_t polynomial, std::uint32_t start) {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? (c >> 1) ^ polynomial : c >> 1;
        }
        table_[i] = c;
    }
    return start;
}

std::uint32_t Module1::UpdateCrc(std::span<const std::uint8_t> text, std::uint32_t crc) const {
    for (std::uint8_t b : text) {
        crc = (crc >> 8) ^ table_[(crc & 0xFFu) ^ b];
    }
    return crc;
}

std::uint32_t Module1::ComputeMissionCrc() {
    // The table is filled while the arguments are evaluated, before the body of UpdateCrc reads
    // it.
    std::uint32_t crc = FinishCrc(UpdateCrc(heldText, BuildCrcTable(kPolynomial, kStart)));
    Label29 = SignedDecimal(crc);
    Label28 = UpperHex(crc);
    return crc;
}

std::string Module1::SignedDecimal(std::uint32_t crc) {
    return std::to_string(static_cast<std::int32_t>(crc));
}

std::string Module1::UpperHex(std::uint32_t crc) {
    // Eight hexadecimal digits at most, plus the closing null.
    char text[9];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(crc));
    return text;
}

}  // namespace sortie::mission
