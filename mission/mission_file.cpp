#include "mission/mission_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    std::string name = (target.parent_path() / ".sortie-XXXXXX").string();
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return failure(target, std::strerror(errno));
    }
    fs::path temporary = name;
    // A mission file gets the rights of any file the user makes.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    bool written = true;
    int writeErrno = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            written = false;
            writeErrno = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    std::error_code ec;
    if (!written) {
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

    fs::path folder = gamedata::LocateFolder(folders.GameDir, kSaveFolder);
    fs::path target = folder / fs::path(std::string(fileName));
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return failure(target, "the folder " + folder.string() + " does not exist" +
                                   (ec && ec != std::errc::no_such_file_or_directory
                                        ? " or cannot be reached (" + ec.message() + ")"
                                        : std::string()));
    }
    Status status = writeReplacing(target, image.bytes());
    if (!status) {
        return status.error();
    }
    return WrittenMission{target, value};
}

}  // namespace sortie::mission
