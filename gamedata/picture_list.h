#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/result.h"

namespace sortie::gamedata {

inline constexpr std::size_t kPictureCount = 12;
inline constexpr std::string_view kPictureListName = "ZotPic.txt";
inline constexpr std::string_view kDefaultPictureName = "VogPic";

// PicFiles: the 12 picture names, relative to DataDir, in UTF-8. Entry 0 is
// the aircraft grid's (and the last-mission report's), entry m + 1 option
// row m's.
using PictureList = std::array<std::string, kPictureCount>;

// The picture list from the bytes of ZotPic.txt (Windows-1252 text): its
// first 12 lines, each the text after the line's first "=" unchanged, or the
// whole line when it has none. Lines end at CR, CRLF, LF or the end of the
// file. Fewer than 12 lines is an Error naming fileName.
Result<PictureList> ParsePictureList(std::span<const std::uint8_t> bytes,
                                     const std::string& fileName);

// Reads DataDir/ZotPic.txt (DataDir only; no copy in the game folder is
// looked for). A missing or unreadable file, or one of fewer than 12 lines, is
// an Error naming the file: the program cannot start without it.
Result<PictureList> LoadPictureList(const std::filesystem::path& dataDir);

// PicShow's choice of file: DataDir + separator + name when that is a file
// (a folder does not count, and an empty name names DataDir itself), else
// the default picture DataDir/VogPic. A name that could leave DataDir is
// taken as missing: one with a ".." folder, or one that starts with a
// separator ('/' or '\', so an absolute path or a network share too) or a
// drive letter ("C:"), and one whose file, links resolved, lies outside
// DataDir, links resolved (so a ZOT that is itself a link still serves). The
// name is joined as text; a plain file name (UTF-8, no separator) is found in
// any letter case, as LocateFile finds it.
struct PictureChoice {
    // The file to load; empty when the default picture is something that is
    // no file (a folder, a named pipe, a device), which must never be opened.
    // When VogPic is missing, its path, which names nothing.
    std::filesystem::path path;
    // Why no picture can be shown: the default picture is no file
    // ("<path> is a named pipe, not a picture"); empty otherwise.
    Phrase problem;
};
PictureChoice ChoosePicture(const std::filesystem::path& dataDir, std::string_view name);

// ChoosePicture's path. The caller loads the picture, best through
// ReadWholeFile, which refuses a pipe put in the file's place meanwhile
// without waiting on it.
std::filesystem::path FindPicture(const std::filesystem::path& dataDir, std::string_view name);

// ChoosePicture's choice of each name, kept and handed out again while
// nothing it was made from has changed: DataDir and the folder of the named
// file (a file added, removed or renamed in a folder changes the folder's
// time). A pointer move onto a zone then costs a look at a folder's time,
// not a search of DataDir with links resolved. File times move in ticks (two
// seconds on FAT), so a folder changed less than two seconds before a choice
// may change again without its time moving: such a choice is made anew each
// time until the folder is older. Some file systems (FAT among them) never
// move a folder's time for a file added: a named file that was missing is
// looked for again once a second.
class PictureChooser {
public:
    using Clock = std::chrono::steady_clock;
    // now is the clock for the second between looks for a missing file.
    explicit PictureChooser(std::filesystem::path dataDir,
                            std::function<Clock::time_point()> now = &Clock::now)
        : dataDir_(std::move(dataDir)), now_(std::move(now)) {}

    // ChoosePicture(dataDir, name), kept from the last time when nothing it
    // was made from has changed. Whether the file chosen is still there is
    // the caller's look (it reads the file's time anyway): one that is gone
    // where no folder's time shows it (a link's file) is chosen again.
    const PictureChoice& choose(std::string_view name);
    const PictureChoice& chooseAgain(std::string_view name);
    // The last choice for name, made now only when there is none: for
    // pictures read ahead, which the picture's own time check catches up with
    // when one is shown.
    const PictureChoice& lastChoice(std::string_view name);

private:
    using FolderTime =
        std::pair<std::filesystem::path, std::optional<std::filesystem::file_time_type>>;
    struct Kept {
        PictureChoice choice;
        std::vector<FolderTime> folders;
        bool settled = false;  // every folder older than the ticks of its time
        // The named file was missing: when it was last looked for.
        std::optional<Clock::time_point> missingAt;
    };
    Kept& keptFor(std::string_view name);
    const PictureChoice& chooseAnew(Kept& kept, std::string_view name);
    bool stillHolds(const Kept& kept) const;

    std::filesystem::path dataDir_;
    std::function<Clock::time_point()> now_;
    std::map<std::string, Kept, std::less<>> kept_;
};

}  // namespace sortie::gamedata
