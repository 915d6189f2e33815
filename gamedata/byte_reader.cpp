#include "gamedata/byte_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace sortie::gamedata {

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        return Error{path.string(), std::nullopt, std::strerror(errno)};
    }
    // Read in one piece when the size is known; a file that grows meanwhile
    // is read on to its end all the same.
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) == 0 && info.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    }
    std::uint8_t chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        return Error{path.string(), bytes.size(), "read failed"};
    }
    return bytes;
}

Result<std::uint16_t> ByteReader::u16At(std::size_t offset, const char* what) const {
    if (!hasAt(offset, 2)) {
        return errorAt(offset, std::string("file ends before its ") + what);
    }
    return LittleU16(bytes_.data() + offset);
}

Result<std::uint32_t> ByteReader::u32At(std::size_t offset, const char* what) const {
    if (!hasAt(offset, 4)) {
        return errorAt(offset, std::string("file ends before its ") + what);
    }
    return LittleU32(bytes_.data() + offset);
}

void ByteReader::copyPadded(std::size_t offset, std::span<std::uint8_t> out) const {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    std::span<const std::uint8_t> held = clampedSpan(offset, out.size());
    std::copy(held.begin(), held.end(), out.begin());
}

std::span<const std::uint8_t> ByteReader::clampedSpan(std::size_t offset, std::size_t n) const {
    if (offset >= bytes_.size()) {
        return {};
    }
    return bytes_.subspan(offset, std::min(n, bytes_.size() - offset));
}

}  // namespace sortie::gamedata
