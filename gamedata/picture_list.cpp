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
        return Error{fileName, std::nullopt,
                     "the picture list has " + std::to_string(count) + " lines; it needs " +
                         std::to_string(kPictureCount),
                     ErrorKind::Damaged};
    }
    return list;
}

Result<PictureList> LoadPictureList(const fs::path& dataDir) {
    const fs::path path = LocateFile(dataDir, kPictureListName);
    if (!FileExists(path)) {
        return Error{PathToUtf8(path), std::nullopt, "the picture list is missing",
                     ErrorKind::Missing};
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return bytes.error();
    }
    return ParsePictureList(*bytes, PathToUtf8(path));
}

fs::path FindPicture(const fs::path& dataDir, std::string_view name) {
    if (!name.empty()) {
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
            // like DataDir + "\" + name: one that starts with a separator
            // stays below DataDir.
            fs::path path = dataDir / "";
            path += PathFromUtf8(name);
            if (FileExists(path)) {
                return path;
            }
        }
    }
    return LocateFile(dataDir, kDefaultPictureName);
}

}  // namespace sortie::gamedata
