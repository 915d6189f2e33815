/*
 * Loads whole files through the platform layer, and copies or views byte ranges that may run past
 * the end of the data.
 */
#include "gamedata/byte_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "gamedata/path_text.h"
#include "gamedata/plain_file.h"
#include "gamedata/platform.h"

namespace sortie::gamedata {

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        return ReadFailure(path);
    }
    return std::move(*bytes);
}

void ByteReader::copyPadded(std::size_t offset, std::span<std::uint8_t> out) const {
    // The zeros stay wherever the file ends early: 44 bytes asked at offset 48 of a 50-byte file
    // give 2 bytes and 42 zeros.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    std::span<const std::uint8_t> held = clampedSpan(offset, out.size());
    std::copy(held.begin(), held.end(), out.begin());
}

std::span<const std::uint8_t> ByteReader::clampedSpan(std::size_t offset, std::size_t n) const {
    // Checked first, so that the subtraction below cannot wrap.
    if (offset >= bytes_.size()) {
        return {};
    }
    return bytes_.subspan(offset, std::min(n, bytes_.size() - offset));
}

}  // namespace sortie::gamedata
