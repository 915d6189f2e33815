#include "tests/support/file_times.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace sortie::fixture {

#ifdef _WIN32
bool SetModifiedSeconds(const std::filesystem::path& path, std::int64_t seconds) {
    // FILETIME counts 100 ns from 1601, and no earlier.
    constexpr std::int64_t kFrom1601To1970 = 11'644'473'600;
    if (seconds < -kFrom1601To1970) {
        return false;
    }
    const auto ticks = static_cast<std::uint64_t>(seconds + kFrom1601To1970) * 10'000'000u;
    FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    // Backup semantics open a folder too.
    HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Read back: a file system that cannot hold the time keeps another.
    FILETIME kept{};
    const bool set = ::SetFileTime(file, nullptr, nullptr, &time) &&
                     ::GetFileTime(file, nullptr, nullptr, &kept) &&
                     kept.dwLowDateTime == time.dwLowDateTime &&
                     kept.dwHighDateTime == time.dwHighDateTime;
    ::CloseHandle(file);
    return set;
}
#else
bool SetModifiedSeconds(const std::filesystem::path& path, std::int64_t seconds) {
    struct stat info {};
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    // Read back: a file system that cannot hold the time keeps another.
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 && ::stat(path.c_str(), &info) == 0 &&
           info.st_mtim.tv_sec == seconds;
}
#endif

}  // namespace sortie::fixture
