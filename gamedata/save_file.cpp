#include "gamedata/save_file.h"

#include <optional>
#include <string>

#include "gamedata/path_text.h"
#include "gamedata/platform.h"

namespace sortie::gamedata {

namespace fs = std::filesystem;

Status SaveFile(const fs::path& target, std::span<const std::uint8_t> bytes) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::optional<platform::NewFile> file = platform::NewFile::CreateUnique(folder);
    if (!file) {
        return Error{PathToUtf8(target), std::nullopt, platform::LastFailureText(), ErrorKind::Io};
    }
    if (file->writeAll(bytes) && file->flushToDisk() && file->close() &&
        platform::RenameOver(file->path(), target)) {
        return success();
    }
    // The reason is taken as soon as a step has failed: the clean-up's own
    // calls would replace it.
    const std::string reason = platform::LastFailureText();
    const fs::path temporary = file->path();
    file.reset();
    platform::RemoveFile(temporary);
    return Error{PathToUtf8(target), std::nullopt, reason, ErrorKind::Io};
}

}  // namespace sortie::gamedata
