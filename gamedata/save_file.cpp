#include "gamedata/save_file.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/path_text.h"
#include "gamedata/platform.h"

namespace sortie::gamedata {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".sortie-";

// The most bytes a folder takes for one name (ext4, NTFS in UTF-16 units,
// which a UTF-8 name never has fewer of).
constexpr std::size_t kLongestName = 255;

// How much of the target's name a temporary's name holds whole: the rest of
// it is the leading '.', the mark and the unique part.
constexpr std::size_t kNameRoom =
    kLongestName - platform::kUniquePartBytes - 1 - kTemporaryMark.size();

// What stands for the part of a long name that is cut: '~' and the name's
// FNV-1a hash in hexadecimal.
constexpr std::size_t kCutMarkBytes = 1 + 8;

std::string cutMark(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    char text[kCutMarkBytes + 1];
    std::snprintf(text, sizeof text, "~%08x", static_cast<unsigned>(hash));
    return text;
}

// The longest start of text of at most most bytes that ends between two
// characters: a name cut inside a character would not be UTF-8 any more.
std::string_view wholeCharacters(std::string_view text, std::size_t most) {
    if (text.size() <= most) {
        return text;
    }
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut);
}

// Whether text is a unique part as CreateUnique makes it: "<digits>-<digits>".
bool isUniquePart(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size()) {
        return false;
    }
    return text.find_first_not_of("0123456789") == dash &&
           text.substr(dash + 1).find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether name is one that TemporaryNamePrefix and a unique part make:
// ".", a target's name (never empty), the mark, the unique part.
bool isTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1 &&
           isUniquePart(name.substr(mark + kTemporaryMark.size()));
}

}  // namespace

void SweepLeftovers(const fs::path& folder) {
    const auto now = std::chrono::system_clock::now();
    for (const platform::FolderFile& file : platform::ListFiles(folder)) {
        if (isTemporaryName(PathToUtf8(file.name)) && now - file.modified > kLeftoverAge) {
            platform::RemoveFile(folder / file.name);
        }
    }
}

std::string TemporaryNamePrefix(const fs::path& target) {
    const std::string name = PathToUtf8(target.filename());
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "." + name.
    std::string prefix = ".";
    if (name.size() <= kNameRoom) {
        prefix += name;
    } else {
        prefix += wholeCharacters(name, kNameRoom - kCutMarkBytes);
        prefix += cutMark(name);
    }
    prefix += kTemporaryMark;
    return prefix;
}

namespace {

enum class Existing { Replace, Keep };

Status save(const fs::path& target, std::span<const std::uint8_t> bytes, Existing existing) {
    std::optional<platform::FileRights> rights;
    if (existing == Existing::Replace) {
        // Replacing takes only the folder's right, so a file the user made
        // read-only would be replaced by one that is not: it is refused here.
        rights = platform::ExistingFileRights(target);
        if (rights && rights->readOnly) {
            return MakeError("", std::nullopt, ErrorKind::Io,
                             Say("%1 is read-only", PathToUtf8(target)));
        }
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = TemporaryNamePrefix(target);
    SweepLeftovers(folder);
    std::optional<platform::NewFile> file = platform::NewFile::CreateUnique(folder, prefix);
    if (!file) {
        return Error{PathToUtf8(target), std::nullopt, platform::LastFailureText(), ErrorKind::Io};
    }
    if ((!rights || file->setPermissions(rights->permissions)) && file->writeAll(bytes) &&
        file->flushToDisk() && file->close() &&
        (existing == Existing::Replace ? platform::RenameOver(file->path(), target)
                                       : platform::MoveNoReplace(file->path(), target))) {
        // The new file is in place whatever this says: a folder that cannot
        // be flushed (some network file systems) is no failure of the save.
        platform::FlushFolder(folder);
        return success();
    }
    // The reason is taken as soon as a step has failed: the clean-up's own
    // calls would replace it.
    const std::string reason = platform::LastFailureText();
    const bool taken = existing == Existing::Keep && platform::ExistsAlready();
    const fs::path temporary = file->path();
    file.reset();
    platform::RemoveFile(temporary);
    if (taken) {
        return MakeError("", std::nullopt, ErrorKind::Exists,
                         Say("%1 exists already", PathToUtf8(target)));
    }
    return Error{PathToUtf8(target), std::nullopt, reason, ErrorKind::Io};
}

}  // namespace

Status SaveFile(const fs::path& target, std::span<const std::uint8_t> bytes) {
    return save(target, bytes, Existing::Replace);
}

Status SaveNewFile(const fs::path& target, std::span<const std::uint8_t> bytes) {
    return save(target, bytes, Existing::Keep);
}

}  // namespace sortie::gamedata
