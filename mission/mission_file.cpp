#include "mission/mission_file.h"

#include <system_error>

#include "gamedata/save_file.h"
#include "mission/crc32.h"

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
    for (int k = 0; k < layout::kCrcBytes; ++k) {
        image[layout::kCrcByte + k] = static_cast<std::uint8_t>(crc >> (8 * k));
    }
}

namespace {

Error failure(const fs::path& path, std::string reason) {
    return Error{path.string(), std::nullopt, std::move(reason)};
}

}  // namespace

Result<WrittenMission> WriteMissionFile(MissionImage& image, const gamedata::GameFolders& folders,
                                        std::string_view fileName) {
    if (auto refusal = RefuseMissionFileName(fileName)) {
        return Error{std::string(fileName), std::nullopt, *refusal, ErrorKind::Refused};
    }

    const std::uint32_t value = MissionCrc(image);
    StoreCrc(image, value);

    fs::path folder = gamedata::LocateFolder(folders.gameDir, kSaveFolder);
    fs::path target = folder / fs::path(std::string(fileName));
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return failure(target, "the folder " + folder.string() + " does not exist" +
                                   (ec && ec != std::errc::no_such_file_or_directory
                                        ? " or cannot be reached (" + ec.message() + ")"
                                        : std::string()));
    }
    Status status = gamedata::SaveFile(target, image.bytes());
    if (!status) {
        return status.error();
    }
    return WrittenMission{target, value};
}

}  // namespace sortie::mission
