#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace sortie::gamedata {

// The game folder and the folder of the program's own pictures. Both are
// fixed once at start-up and never change.
struct GameFolders {
    std::filesystem::path gameDir;  // GameDir
    std::filesystem::path dataDir;  // DataDir
};

// DataDir is GameDir followed by "ZOT".
GameFolders FoldersFor(const std::filesystem::path& gameDir);

// Where Sortie's own pictures may have been installed for the program at
// programPath, in the order they are tried: beside it (installed into a game
// folder), <prefix>/share/sortie/ZOT (a system install), and for a program
// of a build, the build folder's ZOT (<build>/app/widgets/sortie and
// <build>/cli/sortie-cli).
std::vector<std::filesystem::path> InstalledDataDirs(const std::filesystem::path& programPath);

// DataDir is GameDir's own ZOT when that folder exists (any letter case), else
// the first of InstalledDataDirs(programPath) that exists, else GameDir/ZOT,
// so that a file found nowhere is reported against the game folder.
GameFolders FoldersFor(const std::filesystem::path& gameDir,
                       const std::filesystem::path& programPath);

// The same for the running program.
GameFolders ProgramFolders(const std::filesystem::path& gameDir);

// True only for an existing regular file (or a link to one); a folder of that
// name, or nothing at the path, gives false.
bool FileExists(const std::filesystem::path& path);

// Equal ignoring the case of ASCII letters; other bytes must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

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
