#include "gamedata/platform.h"

#include "gamedata/path_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sortie::gamedata::platform {

namespace fs = std::filesystem;

namespace {

// Closes fd, keeping errno as it was: a failure that came before stays the
// one that is reported.
void closeQuietly(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// For a failure that left no errno: not the text of success.
constexpr const char* kNoReason = "failed without a reason from the system";

using Clock = std::chrono::system_clock;

// The moment of a file's time, or nothing for one the clock cannot hold
// (some 292 years either side of 1970), which a tool or an archive may set.
std::optional<Clock::time_point> clockTime(const struct timespec& time) {
    constexpr auto kLatest = std::chrono::floor<std::chrono::seconds>(Clock::duration::max());
    constexpr auto kEarliest = std::chrono::ceil<std::chrono::seconds>(Clock::duration::min());
    if (time.tv_sec >= kLatest.count() || time.tv_sec <= kEarliest.count()) {
        return std::nullopt;
    }
    const auto since = std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
}

}  // namespace

std::string LastFailureText() {
    // errno values are generic codes; the system category means the same
    // here but Windows error codes on Windows.
    if (errno == 0) {
        return kNoReason;
    }
    return std::generic_category().message(errno);
}

FileKind KindOfFile(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return FileKind::Nothing;
    }
    if (S_ISREG(info.st_mode)) {
        return FileKind::Plain;
    }
    if (S_ISDIR(info.st_mode)) {
        return FileKind::Folder;
    }
    if (S_ISFIFO(info.st_mode)) {
        return FileKind::NamedPipe;
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return FileKind::Device;
    }
    return FileKind::Other;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path, std::size_t limit) {
    // O_NONBLOCK: a FIFO put in the file's place between a look and the
    // open would otherwise hold the open until a writer comes; O_NOCTTY: a
    // terminal never becomes the program's own.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        closeQuietly(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    // A plain file is read as any other: a read of it never waits anyway,
    // but a network file system may want the flag gone.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    // Read in one piece when the size is known; a file that grows meanwhile
    // is read on to its end all the same.
    std::vector<std::uint8_t> bytes;
    if (info.st_size > 0) {
        bytes.resize(std::min(static_cast<std::size_t>(info.st_size), limit));
    }
    std::size_t used = 0;
    std::uint8_t chunk[65536];
    for (;;) {
        const bool inPlace = used < bytes.size();
        std::uint8_t* into = inPlace ? bytes.data() + used : chunk;
        const std::size_t room =
            std::min(inPlace ? bytes.size() - used : sizeof chunk, limit - used);
        if (room == 0) {
            break;  // as much as was asked for
        }
        const ssize_t got = ::read(fd, into, room);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            closeQuietly(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (!inPlace) {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

namespace {

// What stat says of a plain file; nothing, with errno saying why, for
// anything else.
std::optional<struct stat> plainFileStatus(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    return info;
}

}  // namespace

std::optional<std::uint64_t> FileSize(const fs::path& path) {
    const std::optional<struct stat> info = plainFileStatus(path);
    if (!info) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info->st_size);
}

std::uint64_t ProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

std::optional<FileRights> ExistingFileRights(const fs::path& path) {
    const std::optional<struct stat> status = plainFileStatus(path);
    if (!status) {
        return std::nullopt;
    }
    const struct stat& info = *status;
    // The class of the user as the system would pick it, root as the owner:
    // root may write anything, but a file its owner made read-only stays so.
    const uid_t user = ::geteuid();
    mode_t writeBit = S_IWOTH;
    if (user == 0 || user == info.st_uid) {
        writeBit = S_IWUSR;
    } else if (::getegid() == info.st_gid) {
        writeBit = S_IWGRP;
    } else {
        const int count = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
        const int got = ::getgroups(count, groups.data());
        if (std::find(groups.begin(), groups.begin() + std::max(got, 0), info.st_gid) !=
            groups.begin() + std::max(got, 0)) {
            writeBit = S_IWGRP;
        }
    }
    return FileRights{(info.st_mode & writeBit) == 0,
                      static_cast<std::uint32_t>(info.st_mode & 0777)};
}

std::vector<FolderFile> ListFiles(const fs::path& folder) {
    std::vector<FolderFile> files;
    DIR* list = ::opendir(folder.c_str());
    if (list == nullptr) {
        return files;
    }
    const int fd = ::dirfd(list);
    while (const dirent* entry = ::readdir(list)) {
        // Looked at, not followed: a link is no file of this folder's own.
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;
        }
        // A time past the clock's range is the nearest it holds.
        const Clock::time_point modified =
            clockTime(info.st_mtim)
                .value_or(info.st_mtim.tv_sec < 0 ? Clock::time_point::min()
                                                  : Clock::time_point::max());
        files.push_back({fs::path(entry->d_name), modified});
    }
    ::closedir(list);
    return files;
}

bool FlushFolder(const fs::path& folder) {
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        closeQuietly(fd);
        return false;
    }
    return ::close(fd) == 0;
}

std::optional<NewFile> NewFile::CreateExclusive(const fs::path& path) {
    // O_EXCL refuses any name that stands, a dangling link too; O_NOFOLLOW
    // says the same once more for a link.
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return std::nullopt;
    }
    return NewFile(fd, path);
}

std::optional<NewFile> NewFile::CreateUnique(const fs::path& folder, std::string_view prefix) {
    for (int tries = 0; tries < kUniqueNameTries; ++tries) {
        std::optional<NewFile> file =
            CreateExclusive(folder / PathFromUtf8(TakeUniqueName(prefix)));
        if (file || errno != EEXIST) {
            return file;
        }
    }
    return std::nullopt;  // errno still says EEXIST
}

NewFile::NewFile(NewFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), path_(std::move(other.path_)) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        if (isOpen()) {
            closeQuietly(static_cast<int>(handle_));
        }
        handle_ = std::exchange(other.handle_, kNoHandle);
        path_ = std::move(other.path_);
    }
    return *this;
}

NewFile::~NewFile() {
    if (isOpen()) {
        closeQuietly(static_cast<int>(handle_));
    }
}

bool NewFile::writeAll(std::span<const std::uint8_t> bytes) {
    const int fd = static_cast<int>(handle_);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            errno = EIO;  // no progress and no reason given
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool NewFile::flushToDisk() {
    int result;
    do {
        result = ::fsync(static_cast<int>(handle_));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool NewFile::setPermissions(std::uint32_t permissions) {
    int result;
    do {
        result = ::fchmod(static_cast<int>(handle_), static_cast<mode_t>(permissions & 0777));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool NewFile::close() {
    // The descriptor is gone after close() whatever it reports, so it is
    // never closed twice.
    const int fd = static_cast<int>(std::exchange(handle_, kNoHandle));
    return ::close(fd) == 0;
}

bool RenameOver(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const fs::path& path) {
    return ::unlink(path.c_str()) == 0;
}

bool MoveNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // A file system that cannot rename so (some network ones) still links.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    // link() refuses a name that stands, in one step; the old name goes after.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        const int saved = errno;
        ::unlink(to.c_str());
        errno = saved;
        return false;
    }
    return true;
}

bool ExistsAlready() {
    return errno == EEXIST;
}

std::optional<std::chrono::system_clock::time_point> FileModified(const fs::path& path) {
    const std::optional<struct stat> info = plainFileStatus(path);
    if (!info) {
        return std::nullopt;
    }
    const std::optional<Clock::time_point> modified = clockTime(info->st_mtim);
    if (!modified) {
        errno = EOVERFLOW;
    }
    return modified;
}

std::optional<LocalTime> ToLocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
    struct tm local {};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min,
                     // A leap second shows as the one before it.
                     std::min(local.tm_sec, 59), static_cast<int>(local.tm_gmtoff / 60)};
}

bool IsExecutableFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

char PathListSeparator() {
    return ':';
}

bool NamesIgnoreLetterCase() {
    return false;
}

void AdviseLargePages([[maybe_unused]] void* begin, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // Only whole large pages inside the buffer; the advice is a hint, and
    // a refusal leaves the small pages.
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t end = (start + bytes) & ~(kLarge - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::optional<fs::path> ProgramPath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        return std::nullopt;
    }
    return self;
}

void UseUtf8StandardStreams() {
    // The bytes go out as written: UTF-8 in, UTF-8 out.
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

std::optional<int> StandardErrorColumns() {
    struct winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return static_cast<int>(size.ws_col);
}

}  // namespace sortie::gamedata::platform
