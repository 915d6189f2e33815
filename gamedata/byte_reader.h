#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "gamedata/result.h"

namespace sortie::gamedata {

// Reads a whole file into memory, opened, read and closed in one call. A file
// that cannot be opened is an Error naming the path and the reason; a folder,
// pipe or device in its place is refused without a wait, its kind named
// (ReadFailure). The one way to read a picture's bytes without blocking.
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// A bounded view over the bytes of one file. Every read checks its length
// against what is left (n <= size - offset, which cannot overflow), so no reader
// can look outside the buffer. Reads past the end either fail (the checked
// forms) or yield 0 (the padded forms, for records that the file ends inside).
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::string fileName)
        : bytes_(bytes), file_(std::move(fileName)) {}

    std::size_t size() const { return bytes_.size(); }
    const std::string& fileName() const { return file_; }

    // True when n bytes from offset lie inside the file.
    bool hasAt(std::size_t offset, std::size_t n) const {
        return offset <= bytes_.size() && n <= bytes_.size() - offset;
    }

    // Padded reads: the bytes the file holds, 0 for those it does not.
    std::uint8_t byteOrZero(std::size_t offset) const {
        return offset < bytes_.size() ? bytes_[offset] : 0;
    }
    std::uint16_t u16OrZero(std::size_t offset) const {
        return static_cast<std::uint16_t>(byteOrZero(offset) | (byteOrZero(offset + 1) << 8));
    }
    // n bytes from offset, 0 past the end of the file.
    void copyPadded(std::size_t offset, std::span<std::uint8_t> out) const;

    // The bytes from offset for at most n bytes: cut short at the end of the file.
    std::span<const std::uint8_t> clampedSpan(std::size_t offset, std::size_t n) const;

    Error errorAt(std::size_t offset, Phrase what) const {
        return MakeError(file_, offset, ErrorKind::Damaged, std::move(what));
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::string file_;
};

// Little-endian values assembled from bytes with shifts.
inline std::uint16_t LittleU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LittleU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t LittleI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(LittleU32(p));
}

}  // namespace sortie::gamedata
