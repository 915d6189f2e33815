#include "gamedata/platform.h"

#include "gamedata/path_text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <streambuf>
#include <string_view>

#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

// Win32's wide calls: a path reaches the system as the UTF-16 that Windows
// stores, never through the ANSI code page. Every failure is read back from
// GetLastError, which each thread keeps for itself.
namespace sortie::gamedata::platform {

namespace fs = std::filesystem;

namespace {

// ReadFile and WriteFile take a DWORD count: larger spans go in pieces.
constexpr std::size_t kMostInOneCall = std::size_t{1} << 30;

// For a failure that left no error code: not the text of success.
constexpr const char* kNoReason = "failed without a reason from the system";

HANDLE asHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Closes handle, keeping the last error as it was: a failure that came
// before stays the one that is reported.
void closeQuietly(HANDLE handle) {
    const DWORD saved = ::GetLastError();
    ::CloseHandle(handle);
    ::SetLastError(saved);
}

std::string utf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(n, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
    return text;
}

std::wstring wide(std::string_view utf8Text) {
    if (utf8Text.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8Text.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), size, text.data(), n);
    return text;
}

// Whether a file of the rename may still be held open for a moment by a
// reader that does not share its removal (a virus scanner, an indexer looking
// at the new file or the old one), which Windows reports as a refusal; a
// folder in the way is refused for good.
bool mayBeHeldOpen(DWORD error, const fs::path& to) {
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION &&
        error != ERROR_LOCK_VIOLATION) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(to.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A reader holding a file for a moment is waited for, a second at most.
constexpr int kTries = 20;
constexpr DWORD kPauseMs = 50;

using Clock = std::chrono::system_clock;

// The moment of a file's time, or nothing for one the clock cannot hold
// (some 292 years either side of 1970), which a tool or an archive may set.
// FILETIME counts 100 ns from 1601; the system clock counts from 1970.
constexpr std::uint64_t kFrom1601To1970 = 116'444'736'000'000'000ULL;

std::uint64_t ticksOf(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::optional<Clock::time_point> clockTime(const FILETIME& time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr auto kLatest = std::chrono::floor<std::chrono::seconds>(Clock::duration::max());
    constexpr auto kEarliest = std::chrono::ceil<std::chrono::seconds>(Clock::duration::min());
    const std::uint64_t ticks = ticksOf(time);
    if (ticks > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    const Ticks since(static_cast<std::int64_t>(ticks) -
                      static_cast<std::int64_t>(kFrom1601To1970));
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    if (seconds >= kLatest || seconds <= kEarliest) {
        return std::nullopt;
    }
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
}

// A console shows UTF-16: UTF-8 written to the stream goes out through
// WriteConsoleW, a character cut between two writes once it is whole.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char byte = traits_type::to_char_type(c);
            write(&byte, 1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        write(text, static_cast<std::size_t>(count));
        return count;
    }

private:
    void write(const char* text, std::size_t count) {
        pending_.append(text, count);
        const std::size_t whole = wholeCharacters(pending_);
        if (whole == 0) {
            return;
        }
        const std::wstring out = wide(std::string_view(pending_).substr(0, whole));
        DWORD written = 0;
        ::WriteConsoleW(console_, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
        pending_.erase(0, whole);
    }

    // The length of text up to a UTF-8 sequence that has not yet ended.
    static std::size_t wholeCharacters(const std::string& text) {
        const std::size_t size = text.size();
        for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
            const auto byte = static_cast<unsigned char>(text[size - back]);
            if ((byte & 0xC0) == 0x80) {
                continue;  // a continuation byte: the lead is further back
            }
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? size - back : size;
        }
        return size;
    }

    HANDLE console_;
    std::string pending_;
};

// Output to a console goes through a ConsoleBuffer; to anything else, bytes
// go out unchanged (binary mode: no CR is put before LF).
void prepare(std::FILE* stream, DWORD which, std::ostream& out) {
    ::_setmode(::_fileno(stream), _O_BINARY);
    HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode)) {
        out.flush();
        // Never freed: the stream writes through it until the program's
        // very end, past the destruction of anything static here.
        out.rdbuf(new ConsoleBuffer(handle));
    }
}

// Opens a file to read it or its attributes. A pipe or a device (CON) is
// refused before anything is read, with ERROR_INVALID_FUNCTION: a read of it
// waits for whatever writes to it, and it has no time or size of its own.
// Others may write, rename or remove the file meanwhile.
HANDLE openDiskFile(const fs::path& path, DWORD access, DWORD flags) {
    HANDLE file =
        ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, flags, nullptr);
    if (file != INVALID_HANDLE_VALUE && ::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        ::SetLastError(ERROR_INVALID_FUNCTION);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

}  // namespace

std::string LastFailureText() {
    const DWORD code = ::GetLastError();
    if (code == ERROR_SUCCESS) {
        return kNoReason;
    }
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0 && buffer != nullptr) {
        text = utf8(std::wstring_view(buffer, length));
    }
    if (buffer != nullptr) {
        ::LocalFree(buffer);
    }
    // Windows ends its sentences with ".\r\n"; the POSIX words have neither.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    if (text.empty()) {
        text = "Windows error " + std::to_string(code);
    }
    // Reading the reason is no new failure: the next reader finds the same.
    ::SetLastError(code);
    return text;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path, std::size_t limit) {
    // A save that replaces the file while it is read is not held up.
    HANDLE file =
        openDiskFile(path, GENERIC_READ, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // Read in one piece when the size is known; a file that grows meanwhile
    // is read on to its end all the same.
    std::vector<std::uint8_t> bytes;
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
        bytes.resize(std::min(static_cast<std::size_t>(size.QuadPart), limit));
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
        DWORD got = 0;
        if (!::ReadFile(file, into, static_cast<DWORD>(std::min(room, kMostInOneCall)), &got,
                        nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) {
                break;  // the writing end of a pipe has closed: its end
            }
            closeQuietly(file);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (!inPlace) {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        used += got;
    }
    ::CloseHandle(file);
    bytes.resize(used);
    return bytes;
}

FileKind KindOfFile(const fs::path& path) {
    // No right to the contents is asked for: opening a pipe or a device so
    // does not wait, and a folder opens with backup semantics.
    HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FileKind::Nothing;
    }
    FileKind kind = FileKind::Other;
    BY_HANDLE_FILE_INFORMATION info{};
    switch (::GetFileType(file)) {
        case FILE_TYPE_DISK:
            kind = ::GetFileInformationByHandle(file, &info) &&
                           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                       ? FileKind::Folder
                       : FileKind::Plain;
            break;
        case FILE_TYPE_PIPE:
            kind = FileKind::NamedPipe;
            break;
        case FILE_TYPE_CHAR:
            kind = FileKind::Device;
            break;
        default:
            break;
    }
    ::CloseHandle(file);
    return kind;
}

std::optional<std::uint64_t> FileSize(const fs::path& path) {
    // Opened as a read would open it, so that a link is followed the same way;
    // no right to the contents is asked for.
    // A pipe or a device has no size, as on POSIX, and a reason to say.
    HANDLE file = openDiskFile(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    const bool known = ::GetFileInformationByHandle(file, &info) &&
                       !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                       ::GetFileSizeEx(file, &size);
    if (!known) {
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ::SetLastError(ERROR_DIRECTORY);
        }
        closeQuietly(file);
        return std::nullopt;
    }
    ::CloseHandle(file);
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::uint64_t ProcessId() {
    return ::GetCurrentProcessId();
}

std::optional<FileRights> ExistingFileRights(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        ::SetLastError(ERROR_DIRECTORY);
        return std::nullopt;
    }
    return FileRights{(attributes & FILE_ATTRIBUTE_READONLY) != 0, 0};
}

std::vector<FolderFile> ListFiles(const fs::path& folder) {
    std::vector<FolderFile> files;
    WIN32_FIND_DATAW found{};
    HANDLE list = ::FindFirstFileW((folder / L"*").c_str(), &found);
    if (list == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
            continue;
        }
        // A time past the clock's range is the nearest it holds.
        const Clock::time_point modified =
            clockTime(found.ftLastWriteTime)
                .value_or(ticksOf(found.ftLastWriteTime) < kFrom1601To1970
                              ? Clock::time_point::min()
                              : Clock::time_point::max());
        files.push_back({fs::path(found.cFileName), modified});
    } while (::FindNextFileW(list, &found));
    ::FindClose(list);
    return files;
}

bool FlushFolder(const fs::path&) {
    // A folder opens only with backup semantics, which a user may not have;
    // MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
    return true;
}

std::optional<NewFile> NewFile::CreateExclusive(const fs::path& path) {
    // CREATE_NEW refuses any name that stands, a link to anywhere or to
    // nothing included, without following it; opening the reparse point
    // says the same once more for a link.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    return NewFile(reinterpret_cast<std::intptr_t>(file), path);
}

std::optional<NewFile> NewFile::CreateUnique(const fs::path& folder, std::string_view prefix) {
    for (int tries = 0; tries < kUniqueNameTries; ++tries) {
        std::optional<NewFile> file =
            CreateExclusive(folder / PathFromUtf8(TakeUniqueName(prefix)));
        const DWORD error = ::GetLastError();
        if (file || (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)) {
            return file;
        }
    }
    return std::nullopt;  // the last error still says the name is taken
}

NewFile::NewFile(NewFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), path_(std::move(other.path_)) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        if (isOpen()) {
            closeQuietly(asHandle(handle_));
        }
        handle_ = std::exchange(other.handle_, kNoHandle);
        path_ = std::move(other.path_);
    }
    return *this;
}

NewFile::~NewFile() {
    if (isOpen()) {
        closeQuietly(asHandle(handle_));
    }
}

bool NewFile::writeAll(std::span<const std::uint8_t> bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const auto want = static_cast<DWORD>(std::min(bytes.size() - done, kMostInOneCall));
        DWORD written = 0;
        if (!::WriteFile(asHandle(handle_), bytes.data() + done, want, &written, nullptr)) {
            return false;
        }
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);  // no progress and no reason given
            return false;
        }
        done += written;
    }
    return true;
}

bool NewFile::flushToDisk() {
    return ::FlushFileBuffers(asHandle(handle_)) != 0;
}

bool NewFile::setPermissions(std::uint32_t) {
    // The file's rights come from its folder; the one mark of its own, the
    // read-only attribute, is never passed on (such a target is refused).
    return true;
}

bool NewFile::close() {
    // The handle is gone after CloseHandle whatever it reports, so it is
    // never closed twice.
    return ::CloseHandle(asHandle(std::exchange(handle_, kNoHandle))) != 0;
}

bool RenameOver(const fs::path& from, const fs::path& to) {
    for (int tries = 1;; ++tries) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (tries == kTries || !mayBeHeldOpen(error, to)) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(kPauseMs);
    }
}

bool RemoveFile(const fs::path& path) {
    for (int tries = 1;; ++tries) {
        if (::DeleteFileW(path.c_str())) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (tries == kTries ||
            (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(kPauseMs);
    }
}

bool MoveNoReplace(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING a name that stands is refused.
    for (int tries = 1;; ++tries) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (tries == kTries || error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ||
            !mayBeHeldOpen(error, to)) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(kPauseMs);
    }
}

bool ExistsAlready() {
    const DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

std::optional<std::chrono::system_clock::time_point> FileModified(const fs::path& path) {
    // Opened as FileSize opens it, so that a link is followed the same way;
    // only a plain file has a time of writing, as on POSIX.
    HANDLE file = openDiskFile(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ::SetLastError(ERROR_DIRECTORY);
        }
        closeQuietly(file);
        return std::nullopt;
    }
    ::CloseHandle(file);
    const std::optional<Clock::time_point> modified = clockTime(info.ftLastWriteTime);
    if (!modified) {
        ::SetLastError(ERROR_ARITHMETIC_OVERFLOW);
    }
    return modified;
}

std::optional<LocalTime> ToLocalTime(std::chrono::system_clock::time_point when) {
    const __time64_t seconds = static_cast<__time64_t>(
        std::chrono::floor<std::chrono::seconds>(when).time_since_epoch().count());
    struct tm local {};
    if (::_localtime64_s(&local, &seconds) != 0) {
        return std::nullopt;
    }
    // The wall clock read as if it were UTC, less the moment: the offset.
    struct tm asUtc = local;
    const __time64_t wall = ::_mkgmtime64(&asUtc);
    if (wall == -1) {
        return std::nullopt;
    }
    return LocalTime{local.tm_year + 1900,
                     local.tm_mon + 1,
                     local.tm_mday,
                     local.tm_hour,
                     local.tm_min,
                     std::min(local.tm_sec, 59),
                     static_cast<int>((wall - seconds) / 60)};
}

bool IsExecutableFile(const fs::path& path) {
    // Windows has no right to run a file: a program is told by its name.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

char PathListSeparator() {
    return ';';
}

bool NamesIgnoreLetterCase() {
    return true;
}

void AdviseLargePages(void*, std::size_t) {
    // Large pages need a right that programs are not given; small ones it is.
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr) {
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> args;
    for (int k = 1; k < count; ++k) {
        args.push_back(utf8(words[k]));
    }
    ::LocalFree(words);
    return args;
}

std::optional<fs::path> ProgramPath() {
    // A path longer than the buffer comes back cut short: try a larger one.
    std::wstring buffer(MAX_PATH, L'\0');
    while (buffer.size() <= 32768) {
        DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            return std::nullopt;
        }
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::nullopt;
}

void UseUtf8StandardStreams() {
    prepare(stdout, STD_OUTPUT_HANDLE, std::cout);
    prepare(stderr, STD_ERROR_HANDLE, std::cerr);
}

bool StandardErrorIsTerminal() {
    HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

std::optional<int> StandardErrorColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info)) {
        return std::nullopt;
    }
    // The window, not the buffer: the buffer is often far wider than what shows.
    int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? std::optional<int>(columns) : std::nullopt;
}

}  // namespace sortie::gamedata::platform

namespace sortie::gamedata {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(platform::wide(utf8));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    return platform::utf8(path.native());
}

}  // namespace sortie::gamedata
