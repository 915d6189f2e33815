#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The few system calls the core makes on files, declared once for every
// system: platform_posix.cpp implements them with POSIX calls,
// platform_windows.cpp with Win32's wide calls. Nothing else in the core
// opens, renames or removes a file itself.
//
// Calls that can fail return false or nothing; LastFailureText() then gives
// the system's reason. Read it straight after the failure: any later system
// call, a clean-up above all, may replace it.
namespace sortie::gamedata::platform {

// The system's own words for the last failure of a call on this thread, as
// UTF-8 and without a closing full stop; never the words for success.
std::string LastFailureText();

// What stands at a path, a link followed.
enum class FileKind {
    Nothing,  // no such file, or the system will not say
    Plain,    // a file with bytes of its own
    Folder,
    NamedPipe,  // a FIFO: opening it for reading waits for a writer
    Device,     // a character or block device (/dev/zero, a terminal; CON)
    Other,      // a socket, or anything else the system has
};

// The kind of what stands at path; never opens what it finds for reading,
// so that it cannot wait on a pipe or a device.
FileKind KindOfFile(const std::filesystem::path& path);

// The whole of a plain file, or its first limit bytes (all of a shorter
// file), or nothing when it cannot be opened or read. Anything else found at
// path (a folder, a pipe, a device) is refused without a wait and without
// reading a byte of it: opened so that it cannot block, then looked at.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(
    const std::filesystem::path& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

// The size in bytes of the file at path (a link is followed), or nothing when
// the system cannot say: no such file, or something that has no size (a
// folder, a pipe). Asked before a read, so that a file no game could hold is
// refused without reading it.
std::optional<std::uint64_t> FileSize(const std::filesystem::path& path);

// How many names CreateUnique tries before it gives up.
inline constexpr int kUniqueNameTries = 100;

// The longest unique part CreateUnique puts after a name's prefix: the
// process id and a 64-bit count with a '-' between.
inline constexpr std::size_t kUniquePartBytes = 10 + 1 + 20;

// The names CreateUnique tries next in this process for prefix (UTF-8), in
// order: prefix with the process and a count that goes up with every try,
// "<prefix><process>-<count>". A test plants things in their way.
std::vector<std::string> NextUniqueNames(std::string_view prefix, std::size_t count);

// The name CreateUnique tries next for prefix; each call takes a new one.
std::string TakeUniqueName(std::string_view prefix);

// This process's id, which keeps two processes' unique names apart.
std::uint64_t ProcessId();

// What a file's own marks say of writing to it.
struct FileRights {
    // The user has no right to write it by its marks alone: the write bit of
    // the owner, group or others, whichever the user is (root counted as the
    // owner); on Windows the read-only attribute. Never asked of the system
    // as "may I write", which says yes to root.
    bool readOnly = false;
    // The permission bits (0777); none on Windows, where rights come from the
    // folder.
    std::uint32_t permissions = 0;
};

// The rights of the file at path, through a link; nothing when no file is
// there (a folder is no file) or the system will not say.
std::optional<FileRights> ExistingFileRights(const std::filesystem::path& path);

// A file directly in a folder and when it was last written.
struct FolderFile {
    std::filesystem::path name;
    std::chrono::system_clock::time_point modified;
};

// The plain files directly in folder (no folders, no links); as many as
// could be read, none when the folder cannot be read. A time the clock
// cannot hold is the earliest or latest it can.
std::vector<FolderFile> ListFiles(const std::filesystem::path& folder);

// Waits until the folder's list of names (a rename in it above all) is on
// the disk. Windows has no such call for a folder: its renames are written
// through (RenameOver), and this does nothing there.
bool FlushFolder(const std::filesystem::path& folder);

// A file that this program has just made and holds open for writing. It is
// closed when it goes, if close() was not called; it is never removed by
// itself.
class NewFile {
public:
    // Makes the file at exactly path, which must not exist: whatever stands
    // there, a link to anywhere included, makes this fail and is neither
    // opened nor followed. The file gets the rights any file the user makes
    // gets (0666 less the umask; on Windows those the folder passes on).
    static std::optional<NewFile> CreateExclusive(const std::filesystem::path& path);

    // As CreateExclusive, under a name of its own in folder that starts with
    // prefix (UTF-8; see NextUniqueNames): a name already taken is passed
    // over for the next one, up to kUniqueNameTries names.
    static std::optional<NewFile> CreateUnique(const std::filesystem::path& folder,
                                               std::string_view prefix);

    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const { return handle_ != kNoHandle; }

    // All of bytes, in as many writes as the system needs.
    bool writeAll(std::span<const std::uint8_t> bytes);
    // Waits until what was written is on the disk.
    bool flushToDisk();
    // Gives the file these permission bits (0777), the umask aside; nothing
    // on Windows (see FileRights).
    bool setPermissions(std::uint32_t permissions);
    // Closes the file; it is closed even when this reports a failure.
    bool close();

private:
    // The system's handle, whatever its type, fits in a pointer-sized number.
    static constexpr std::intptr_t kNoHandle = -1;

    NewFile(std::intptr_t handle, std::filesystem::path path)
        : handle_(handle), path_(std::move(path)) {}

    std::intptr_t handle_ = kNoHandle;
    std::filesystem::path path_;
};

// Puts from in the place of to in one step: a reader sees either the old
// file or the new one.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file (not a folder).
bool RemoveFile(const std::filesystem::path& path);

// Gives the file at from the name to in one step, only when nothing stands at
// to: a file there (or a link, or a folder) is never replaced, and the call
// fails with the system's "exists" reason. ExistsAlready() tells that failure.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether the last failure was a name that stands already.
bool ExistsAlready();

// When the file at path (a link is followed) was last written, or nothing
// when no file is there, the system will not say, or the time is past what
// the clock holds (some 292 years either side of 1970).
std::optional<std::chrono::system_clock::time_point> FileModified(
    const std::filesystem::path& path);

// A moment as the clock of this computer shows it, with the offset of its
// time zone at that moment (daylight saving time included).
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetMinutes = 0;  // east of UTC is positive
};

// The moment, to the second, in local time; nothing when the system cannot
// say (a moment out of its range).
std::optional<LocalTime> ToLocalTime(std::chrono::system_clock::time_point when);

// True for a file that this system would start as a program: one with the
// right to be run here; on Windows every file (programs are told by name).
bool IsExecutableFile(const std::filesystem::path& path);

// The character between the folders of a PATH-style list: ':' here, ';' on
// Windows, where a drive letter holds ':'.
char PathListSeparator();

// True where the file system takes a name in any letter case (Windows): a
// file found under a name may be stored under another spelling.
bool NamesIgnoreLetterCase();

// Asks the system to back the memory of a buffer about to be written whole
// (a window's picture of the screen's size) with large pages where it can:
// each fault then fills 2 MiB instead of 4 KiB, and a full-screen buffer
// faults a few times rather than two thousand. Memory and contents are as
// without; nothing on a system without such pages.
void AdviseLargePages(void* begin, std::size_t bytes);

// The edges of a command-line program. Its text is UTF-8 inside; these calls
// bring the system's text in and out as that.

// The words after the program's name on its command line, as UTF-8: argv
// here; on Windows the wide command line, since argv holds the ANSI code
// page's lossy form there.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The running program's own file, as the system names it (links resolved
// here), or nothing when the system cannot say.
std::optional<std::filesystem::path> ProgramPath();

// Sets up standard output and error for UTF-8 text: a file or a pipe gets the
// bytes as written, with LF line ends; a console shows the characters they
// stand for. Called once, before anything is written.
void UseUtf8StandardStreams();

// Whether standard error is a terminal (on Windows a console) that a line
// can be redrawn on.
bool StandardErrorIsTerminal();

// The width in columns of the terminal (on Windows the console window) that
// standard error shows on, or nothing when it is none or will not say.
std::optional<int> StandardErrorColumns();

}  // namespace sortie::gamedata::platform
