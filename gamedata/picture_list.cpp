#include "gamedata/picture_list.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <system_error>
#include <tuple>

#include "gamedata/byte_reader.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/plain_file.h"
#include "gamedata/text_lines.h"
#include "gamedata/windows1252.h"

namespace sortie::gamedata {

namespace fs = std::filesystem;

Result<PictureList> ParsePictureList(std::span<const std::uint8_t> bytes,
                                     const std::string& fileName) {
    // Line ends are ASCII, so decoding first and splitting after is safe.
    const std::string text = DecodeWindows1252(bytes);
    LineReader lines(text);
    PictureList list;
    std::size_t count = 0;
    std::string_view line;
    while (count < kPictureCount && lines.next(line)) {
        std::size_t equals = line.find('=');
        list[count++] =
            std::string(equals == std::string_view::npos ? line : line.substr(equals + 1));
    }
    if (count < kPictureCount) {
        return MakeError(fileName, std::nullopt, ErrorKind::Damaged,
                         Say("the picture list has %1 lines; it needs %2", std::to_string(count),
                             std::to_string(kPictureCount)));
    }
    return list;
}

Result<PictureList> LoadPictureList(const fs::path& dataDir) {
    const fs::path path = LocateFile(dataDir, kPictureListName);
    if (!FileExists(path)) {
        if (std::optional<Phrase> kind = NotAPlainFile(path)) {
            return MakeError("", std::nullopt, ErrorKind::Missing, std::move(*kind));
        }
        return MakeError(PathToUtf8(path), std::nullopt, ErrorKind::Missing,
                         Say("the picture list is missing"));
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return bytes.error();
    }
    return ParsePictureList(*bytes, PathToUtf8(path));
}

namespace {

// True for a name that, joined to DataDir, could name something outside it:
// one that starts at a root or a drive (a leading separator, "C:"), or that
// has a ".." folder in it. Both separators count on every system, since the
// list may come from Windows; a folder of dots and spaces only counts as
// "..", as Windows drops a name's trailing dots and spaces.
bool leavesFolder(std::string_view name) {
    if (name.front() == '/' || name.front() == '\\') {
        return true;
    }
    const auto letter = static_cast<unsigned char>(name.front() | 0x20);
    if (name.size() >= 2 && name[1] == ':' && letter >= 'a' && letter <= 'z') {
        return true;
    }
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        if (part.find_first_not_of(". ") == std::string_view::npos &&
            part.find("..") != std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

namespace {

// Whether path, links resolved, lies in folder, links resolved: a name of
// the list may pass through a linked folder to anywhere.
bool liesInside(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec) {
        return false;
    }
    const fs::path realPath = fs::canonical(path, ec);
    if (ec) {
        return false;
    }
    auto [folderEnd, pathAt] =
        std::mismatch(realFolder.begin(), realFolder.end(), realPath.begin(), realPath.end());
    // A folder that ends in a separator ("/") gives an empty last part.
    return folderEnd == realFolder.end() ||
           (std::next(folderEnd) == realFolder.end() && folderEnd->empty());
}

// The file that name gives in dataDir when it is a picture of DataDir's own.
std::optional<fs::path> namedPicture(const fs::path& dataDir, std::string_view name) {
    // A name that could leave DataDir is taken as missing: the list is
    // outside data, and none of the program's pictures lies elsewhere.
    if (name.empty() || leavesFolder(name)) {
        return std::nullopt;
    }
    // A plain file name may differ in letter case only (pictures copied
    // from Windows), and is named as the disk spells it.
    const bool plain =
        name.find('/') == std::string_view::npos &&
        name.find(static_cast<char>(fs::path::preferred_separator)) == std::string_view::npos;
    fs::path path;
    if (plain) {
        path = LocateFile(dataDir, name);
    } else {
        // A name with a folder in it is taken as written, joined as text
        // like DataDir + "\" + name, with the system's own separators. Made
        // from the whole text: a path that += joined keeps wrong parts in
        // mingw's library ("pics" lost from "ZOT\" + "pics/x.jpg"), and
        // canonical() then finds no such file.
        path = fs::path((dataDir / "").native() + PathFromUtf8(name).native());
        path.make_preferred();
    }
    if (!FileExists(path) || !liesInside(dataDir, path)) {
        return std::nullopt;
    }
    return path;
}

// ChoosePicture's choice, and whether it is the named file.
std::pair<PictureChoice, bool> choosePicture(const fs::path& dataDir, std::string_view name) {
    if (std::optional<fs::path> path = namedPicture(dataDir, name)) {
        return {{std::move(*path), {}}, true};
    }
    fs::path fallback = LocateFile(dataDir, kDefaultPictureName);
    // Opening a pipe or a device for reading waits for a writer that never
    // comes: such a thing is never handed on.
    if (std::optional<Phrase> why = NotAPicture(fallback)) {
        return {{{}, std::move(*why)}, false};
    }
    return {{std::move(fallback), {}}, false};
}

}  // namespace

PictureChoice ChoosePicture(const fs::path& dataDir, std::string_view name) {
    return choosePicture(dataDir, name).first;
}

fs::path FindPicture(const fs::path& dataDir, std::string_view name) {
    return ChoosePicture(dataDir, name).path;
}

namespace {

std::optional<fs::file_time_type> FolderModified(const fs::path& folder) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    return modified;
}

}  // namespace

PictureChooser::Kept& PictureChooser::keptFor(std::string_view name) {
    auto found = kept_.find(name);
    if (found == kept_.end()) {
        found = kept_.emplace(std::string(name), Kept{}).first;
    }
    return found->second;
}

const PictureChoice& PictureChooser::choose(std::string_view name) {
    Kept& kept = keptFor(name);
    return stillHolds(kept) ? kept.choice : chooseAnew(kept, name);
}

const PictureChoice& PictureChooser::chooseAgain(std::string_view name) {
    return chooseAnew(keptFor(name), name);
}

const PictureChoice& PictureChooser::lastChoice(std::string_view name) {
    if (auto found = kept_.find(name); found != kept_.end()) {
        return found->second.choice;
    }
    return choose(name);
}

bool PictureChooser::stillHolds(const Kept& kept) const {
    if (!kept.settled || (kept.missingAt && now_() - *kept.missingAt >= std::chrono::seconds(1))) {
        return false;
    }
    for (const auto& [folder, modified] : kept.folders) {
        if (FolderModified(folder) != modified) {
            return false;
        }
    }
    return true;
}

const PictureChoice& PictureChooser::chooseAnew(Kept& kept, std::string_view name) {
    // The times first: a change during the choice is seen next time.
    kept.folders.clear();
    kept.folders.emplace_back(dataDir_, FolderModified(dataDir_));
    if (!name.empty()) {
        // Where the name's file would be, as namedPicture joins it.
        fs::path named((dataDir_ / "").native() + PathFromUtf8(name).native());
        named.make_preferred();
        if (fs::path folder = named.parent_path(); folder != dataDir_ && folder != dataDir_ / "") {
            kept.folders.emplace_back(folder, FolderModified(folder));
        }
    }
    const fs::file_time_type now = fs::file_time_type::clock::now();
    kept.settled = std::all_of(kept.folders.begin(), kept.folders.end(), [&](const FolderTime& f) {
        return f.second && now - *f.second >= std::chrono::seconds(2);
    });
    bool named = false;
    std::tie(kept.choice, named) = choosePicture(dataDir_, name);
    kept.missingAt.reset();
    if (!named && !name.empty()) {
        kept.missingAt = now_();
    }
    return kept.choice;
}

}  // namespace sortie::gamedata
