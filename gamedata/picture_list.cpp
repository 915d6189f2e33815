#include "gamedata/picture_list.h"

#include "gamedata/byte_reader.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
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

fs::path FindPicture(const fs::path& dataDir, std::string_view name) {
    // A name that could leave DataDir is taken as missing: the list is
    // outside data, and none of the program's pictures lies elsewhere.
    if (!name.empty() && !leavesFolder(name)) {
        // A plain file name may differ in letter case only (pictures copied
        // from Windows), and is named as the disk spells it.
        const bool plain =
            name.find('/') == std::string_view::npos &&
            name.find(static_cast<char>(fs::path::preferred_separator)) == std::string_view::npos;
        if (plain) {
            fs::path path = LocateFile(dataDir, name);
            if (FileExists(path)) {
                return path;
            }
        } else {
            // A name with a folder in it is taken as written, joined as text
            // like DataDir + "\" + name, with the system's own separators.
            fs::path path = dataDir / "";
            path += PathFromUtf8(name);
            path.make_preferred();
            if (FileExists(path)) {
                return path;
            }
        }
    }
    return LocateFile(dataDir, kDefaultPictureName);
}

}  // namespace sortie::gamedata
