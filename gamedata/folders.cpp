#include "gamedata/folders.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "gamedata/path_text.h"
#include "gamedata/platform.h"

namespace sortie::gamedata {

namespace fs = std::filesystem;

namespace {
bool FolderExists(const fs::path& path);
}  // namespace

GameFolders FoldersFor(const fs::path& gameDir) {
    return {gameDir, gameDir / "ZOT"};
}

std::vector<fs::path> InstalledDataDirs(const fs::path& programPath) {
    const fs::path bin = programPath.parent_path();
    std::vector<fs::path> dirs{bin / "ZOT",
                               (bin / ".." / "share" / "sortie" / "ZOT").lexically_normal()};
    // A build runs its programs where they were linked; the pictures are
    // painted into the build folder itself. Only those two places count, so
    // that no other program of a build (a test) takes the build's pictures.
    if (bin.filename() == "cli") {
        dirs.push_back((bin / ".." / "ZOT").lexically_normal());
    } else if (bin.filename() == "widgets" && bin.parent_path().filename() == "app") {
        dirs.push_back((bin / ".." / ".." / "ZOT").lexically_normal());
    }
    return dirs;
}

GameFolders FoldersFor(const fs::path& gameDir, const fs::path& programPath) {
    const fs::path own = LocateFolder(gameDir, "ZOT");
    if (FolderExists(own)) {
        return {gameDir, own};
    }
    if (!programPath.empty()) {
        for (const fs::path& dir : InstalledDataDirs(programPath)) {
            if (FolderExists(dir)) {
                return {gameDir, dir};
            }
        }
    }
    return FoldersFor(gameDir);
}

GameFolders ProgramFolders(const fs::path& gameDir) {
    return FoldersFor(gameDir, platform::ProgramPath().value_or(fs::path()));
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

// Compared in the system's own form of names (UTF-16 on Windows), so that
// no name met in a folder needs converting.
using NameText = fs::path::string_type;

template <class Text>
bool equalIgnoringCase(const Text& a, const Text& b) {
    auto lower = [](typename Text::value_type c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<typename Text::value_type>(c + ('a' - 'A')) : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](auto x, auto y) { return lower(x) == lower(y); });
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return equalIgnoringCase(a, b);
}

namespace {

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Exact name first; game folders copied from Windows often differ in letter
// case only, so then the one entry of that kind whose name matches ignoring
// ASCII case. Where the file system itself ignores letter case, the exact
// name is found whatever the spelling on the disk: the folder's listing then
// gives that spelling, so that every system names the file as it is stored.
fs::path locate(const fs::path& folder, std::string_view name, bool (*isWanted)(const fs::path&)) {
    const fs::path wanted = PathFromUtf8(name);
    // Joined as text: a name with a drive in it ("C:x") stays in folder.
    fs::path exact = folder / "";
    // Appended as text: mingw's libstdc++ 12 drops the folders of a path
    // appended with += to one that ends in a separator.
    exact += wanted.native();
    if (!platform::NamesIgnoreLetterCase() && isWanted(exact)) {
        return exact;
    }
    const NameText& wantedText = wanted.native();
    std::optional<fs::path> other;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& candidate = it->path();
        const NameText text = candidate.filename().native();
        if (equalIgnoringCase(text, wantedText) && isWanted(candidate)) {
            if (text == wantedText) {
                return candidate;
            }
            if (!other) {
                other = candidate;
            }
        }
    }
    return other ? *other : exact;
}

}  // namespace

fs::path LocateFile(const fs::path& folder, std::string_view name) {
    return locate(folder, name, &FileExists);
}

fs::path LocateFolder(const fs::path& folder, std::string_view name) {
    return locate(folder, name, &FolderExists);
}

fs::path ResolveDataFile(const GameFolders& folders, std::string_view name) {
    return FileExists(LocateFile(folders.gameDir, name)) ? folders.gameDir : folders.dataDir;
}

fs::path DataFilePath(const GameFolders& folders, std::string_view name) {
    // ResolveDataFile's rule, the file in the game folder located once.
    fs::path inGame = LocateFile(folders.gameDir, name);
    return FileExists(inGame) ? inGame : LocateFile(folders.dataDir, name);
}

}  // namespace sortie::gamedata
