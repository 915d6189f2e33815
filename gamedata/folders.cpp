#include "gamedata/folders.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace sortie::gamedata {

namespace fs = std::filesystem;

GameFolders FoldersFor(const fs::path& gameDir) {
    return {gameDir, gameDir / "ZOT"};
}

GameFolders CurrentFolders() {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return FoldersFor(ec ? fs::path(".") : here);
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace

namespace {

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Exact name first; game folders copied from Windows often differ in letter
// case only, so then the one entry of that kind whose name matches ignoring
// ASCII case.
fs::path locate(const fs::path& folder, std::string_view name, bool (*isWanted)(const fs::path&)) {
    fs::path exact = folder / fs::path(std::string(name));
    if (isWanted(exact)) {
        return exact;
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& candidate = it->path();
        if (equalIgnoringCase(candidate.filename().string(), name) && isWanted(candidate)) {
            return candidate;
        }
    }
    return exact;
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
    return LocateFile(ResolveDataFile(folders, name), name);
}

}  // namespace sortie::gamedata
