#include "app/logic/picture_list.h"

#include "app/logic/text_lines.h"
#include "gamedata/byte_reader.h"
#include "gamedata/folders.h"
#include "gamedata/windows1252.h"

namespace sortie::app {

namespace fs = std::filesystem;

namespace {

fs::path Utf8Path(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

Result<PictureList> ParsePictureList(std::span<const std::uint8_t> bytes,
                                     const std::string& fileName) {
    // Line ends are ASCII, so decoding first and splitting after is safe.
    const std::string text = gamedata::DecodeWindows1252(bytes);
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
                         std::to_string(kPictureCount)};
    }
    return list;
}

Result<PictureList> LoadPictureList(const fs::path& DataDir) {
    const fs::path path = gamedata::LocateFile(DataDir, kPictureListName);
    if (!gamedata::FileExists(path)) {
        return Error{path.string(), std::nullopt, "the picture list is missing"};
    }
    auto bytes = gamedata::ReadWholeFile(path);
    if (!bytes) {
        return bytes.error();
    }
    return ParsePictureList(*bytes, path.string());
}

fs::path PicShow(const fs::path& DataDir, std::string_view piccy) {
    if (!piccy.empty()) {
        // Joined as text, like DataDir + "\" + piccy: a name that starts with a
        // separator stays below DataDir.
        fs::path path = DataDir / "";
        path += Utf8Path(piccy);
        if (gamedata::FileExists(path)) {
            return path;
        }
        // A plain file name may differ in letter case only (pictures copied
        // from Windows); a name with a folder in it is taken as written.
        if (piccy.find('/') == std::string_view::npos &&
            piccy.find(static_cast<char>(fs::path::preferred_separator)) ==
                std::string_view::npos) {
            path = gamedata::LocateFile(DataDir, piccy);
            if (gamedata::FileExists(path)) {
                return path;
            }
        }
    }
    return gamedata::LocateFile(DataDir, kDefaultPictureName);
}

}  // namespace sortie::app
