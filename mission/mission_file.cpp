#include "mission/mission_file.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "gamedata/path_text.h"
#include "gamedata/platform.h"
#include "gamedata/save_file.h"
#include "gamedata/visible_text.h"
#include "mission/crc32.h"

namespace sortie::mission {

namespace fs = std::filesystem;

namespace {

// A character that no Windows file name holds: the game reads the file there,
// wherever it was written.
bool forbiddenOnWindows(char c) {
    return static_cast<unsigned char>(c) < 32 ||
           std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to COM9 and LPT0 to LPT9 (also with a superscript
// 1, 2 or 3), in any letter case, open a device on Windows, not a file:
// whatever follows the first dot does not count, nor do blanks before it.
// The device's name in capitals, or nothing.
std::optional<std::string> windowsDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    std::string upper(stem);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
        upper == "CONOUT$") {
        return upper;
    }
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) {
        return std::nullopt;
    }
    std::string_view number = std::string_view(upper).substr(3);
    if ((number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
        number == "\xC2\xB2" || number == "\xC2\xB3") {
        return upper;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Phrase> RefuseMissionFileName(std::string_view name) {
    if (name.find_first_not_of(". ") == std::string_view::npos ||
        std::any_of(name.begin(), name.end(), forbiddenOnWindows)) {
        return Say(kFileNameRefusal);
    }
    if (!gamedata::IsValidUtf8(name)) {
        return Say(kNotUtf8Refusal);
    }
    for (std::size_t at = 0; at < name.size();) {
        const gamedata::Utf8Character c = gamedata::NextUtf8Character(name, at);
        if (gamedata::IsBidirectionalControl(c.codePoint)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.codePoint));
            return Say(kBidirectionalRefusal, std::string(code));
        }
        at += c.length;
    }
    if (std::optional<std::string> device = windowsDeviceName(name)) {
        return Say(kDeviceNameRefusal, std::move(*device));
    }
    // Windows drops a final dot or blank from a name, so the file would get
    // another name than the one asked for.
    if (name.back() == '.' || name.back() == ' ') {
        return Say(kNameEndRefusal);
    }
    return std::nullopt;
}

void StoreCrc(MissionImage& image, std::uint32_t crc) {
    for (int k = 0; k < layout::kCrcBytes; ++k) {
        image[layout::kCrcByte + k] = static_cast<std::uint8_t>(crc >> (8 * k));
    }
}

Result<WrittenMission> WriteMissionFile(MissionImage& image, const gamedata::GameFolders& folders,
                                        std::string_view fileName) {
    if (std::optional<Phrase> refusal = RefuseMissionFileName(fileName)) {
        return MakeError(std::string(fileName), std::nullopt, ErrorKind::Refused,
                         std::move(*refusal));
    }

    const std::uint32_t value = MissionCrc(image);
    StoreCrc(image, value);

    fs::path folder = gamedata::LocateFolder(folders.gameDir, kSaveFolder);
    // One file whatever the letter case, as for the game on Windows: a file
    // that differs in case only is the one written, under its own spelling.
    fs::path target = gamedata::LocateFile(folder, fileName);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        const std::string name = gamedata::PathToUtf8(folder);
        // Something else under the folder's name is said as what it is.
        switch (gamedata::platform::KindOfFile(folder)) {
            case gamedata::platform::FileKind::Nothing:
            case gamedata::platform::FileKind::Folder:
                break;
            case gamedata::platform::FileKind::Plain:
                return MakeError("", std::nullopt, ErrorKind::Missing,
                                 Say("%1 is a file, not a folder", name));
            default:
                return MakeError("", std::nullopt, ErrorKind::Missing,
                                 Say("%1 is not a folder", name));
        }
        return MakeError(
            gamedata::PathToUtf8(target), std::nullopt, ErrorKind::Missing,
            ec && ec != std::errc::no_such_file_or_directory
                ? Say("the folder %1 does not exist or cannot be reached (%2)", name, ec.message())
                : Say("the folder %1 does not exist", name));
    }
    Status status = gamedata::SaveFile(target, image.bytes());
    if (!status) {
        return status.error();
    }
    return WrittenMission{target, value};
}

std::string WithMissionExtension(std::string_view fileName) {
    std::string named(fileName);
    if (!named.empty() && named.find('.') == std::string::npos)
        named += ".msn";
    return named;
}

}  // namespace sortie::mission
