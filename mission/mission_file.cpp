#include "mission/mission_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace sortie::mission {

namespace fs = std::filesystem;

std::optional<std::string> RefuseMissionFileName(std::string_view name) {
    bool plain = !name.empty() && name != "." && name != ".." &&
                 name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (plain) {
        return std::nullopt;
    }
    return std::string(kFileNameRefusal);
}

void StoreCrc(MissionImage& image, std::uint32_t crc) {
    for (int k = 0; k < 4; ++k) {
        image[1 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
    }
}

namespace {

Error failure(const fs::path& path, std::string reason) {
    return Error{path.string(), std::nullopt, std::move(reason)};
}

// Writes the bytes to a fresh temporary file beside target and renames it over
// the target: readers see either the old file or the whole new one.
Status writeReplacing(const fs::path& target, std::span<const std::uint8_t> bytes) {
    fs::path temporary = target;
    temporary += ".sortie-tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return failure(target, std::strerror(errno));
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int writeErrno = errno;
    bool closed = std::fclose(file) == 0;
    if (!closed && written) {
        writeErrno = errno;
    }
    std::error_code ec;
    if (!written || !closed) {
        fs::remove(temporary, ec);
        return failure(target, std::strerror(writeErrno));
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return failure(target, ec.message());
    }
    return success();
}

}  // namespace

Result<WrittenMission> WriteMissionFile(MissionImage& image, Module1& crc,
                                        const gamedata::GameFolders& folders,
                                        std::string_view fileName) {
    if (auto refusal = RefuseMissionFileName(fileName)) {
        return Error{std::string(fileName), std::nullopt, *refusal};
    }

    crc.heldText.assign(image.bytes().begin() + 4, image.bytes().end());
    std::uint32_t value = crc.ComputeMissionCrc();
    StoreCrc(image, value);

    fs::path folder = folders.GameDir / kSaveFolder;
    fs::path target = folder / fs::path(std::string(fileName));
    if (!fs::is_directory(folder)) {
        return failure(target, "the folder " + folder.string() + " does not exist");
    }
    Status status = writeReplacing(target, image.bytes());
    if (!status) {
        return status.error();
    }
    return WrittenMission{target, value};
}

}  // namespace sortie::mission
