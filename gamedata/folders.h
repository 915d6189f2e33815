#pragma once

#include <filesystem>
#include <string_view>

namespace sortie::gamedata {

// The game folder (the current directory at start-up) and the program's own
// data folder below it. Both are fixed once and never change.
struct GameFolders {
    std::filesystem::path gameDir;  // GameDir
    std::filesystem::path dataDir;  // DataDir
};

// DataDir is GameDir followed by "ZOT".
GameFolders FoldersFor(const std::filesystem::path& gameDir);

// The folders of a program started in the current directory.
GameFolders CurrentFolders();

// True only for an existing regular file (or a link to one); a folder of that
// name, or nothing at the path, gives false.
bool FileExists(const std::filesystem::path& path);

// The path of the file called name (UTF-8) in folder: the exact name when
// such a file exists, else the one file of that folder whose name matches
// ignoring ASCII letter case, else folder/name unchanged. Where the file system
// ignores letter case (Windows), a file found is named as the disk spells it.
std::filesystem::path LocateFile(const std::filesystem::path& folder, std::string_view name);

// The same for a folder called name in folder (a file does not count).
std::filesystem::path LocateFolder(const std::filesystem::path& folder, std::string_view name);

// GameDir when a file called name exists there, else DataDir (without a test).
std::filesystem::path ResolveDataFile(const GameFolders& folders, std::string_view name);

// Where a reader opens name: ResolveDataFile's folder with LocateFile's case rule.
std::filesystem::path DataFilePath(const GameFolders& folders, std::string_view name);

}  // namespace sortie::gamedata
