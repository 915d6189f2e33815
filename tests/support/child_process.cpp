/*
 * Runs a program with its standard input from the null device and its output and errors into
 * files. The Windows and POSIX halves define the same constructor and wait(), and share two
 * fields: handle_ holds the process until somebody waits for it, status_ the outcome. wait()
 * empties handle_ before it blocks, so a later call, the destructor's included, returns the stored
 * status at once. A start that fails leaves handle_ at kNone and status_ at -1, which wait() then
 * reports without waiting.
 */
#include "tests/support/child_process.h"

#include <utility>

#include "gamedata/path_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace sortie::fixture {

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

std::wstring Wide(const std::string& text) {
    return gamedata::PathFromUtf8(text).wstring();
}

// One word of a command line as the program splits it again
// (CommandLineToArgvW and the C runtime alike): quoted when it holds a space,
// a tab or a quote, with the backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& word) {
    // An empty word needs its quotes too: without them it would vanish from the command line and
    // shift the words after it.
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return word;
    }
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        // Backslashes are only counted here, since the next character decides how many to write: n
        // before a quote become 2n + 1, the last one escaping the quote, and n before another
        // character stay n. So a\"b is written as a\\\"b inside the quotes.
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// The handle is made inheritable, as the child can use it for a standard stream only then. Failure
// gives INVALID_HANDLE_VALUE, not null.
HANDLE Open(const wchar_t* path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return ::CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         &inherited, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, const fs::path& out,
                           const fs::path& err, const fs::path& folder) {
    // Made absolute against the test's own current folder, so that the folder given to the child
    // has no say in which program runs. at() throws when args is empty.
    const fs::path program = fs::absolute(gamedata::PathFromUtf8(args.at(0)));
    std::wstring command = Quoted(program.wstring());
    for (std::size_t k = 1; k < args.size(); ++k) {
        command += L" " + Quoted(Wide(args[k]));
    }
    HANDLE in = Open(L"NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE output = Open(out.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE errors = Open(err.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    const bool opened = in != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE &&
                        errors != INVALID_HANDLE_VALUE;
    if (opened &&
        ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        ::CloseHandle(process.hThread);
        // The process handle stays open for wait(), which reads the exit code through it and
        // closes it.
        handle_ = reinterpret_cast<std::intptr_t>(process.hProcess);
    }
    // The child holds inherited copies, so these are closed whether or not it started; an open one
    // here would outlive its use.
    for (HANDLE handle : {in, output, errors}) {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
}

int ChildProcess::wait() {
    if (!started()) {
        return status_;
    }
    HANDLE process = reinterpret_cast<HANDLE>(std::exchange(handle_, kNone));
    DWORD code = 0;
    // If either call fails, status_ keeps its -1.
    if (::WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
        ::GetExitCodeProcess(process, &code)) {
        status_ = static_cast<int>(code);
    }
    ::CloseHandle(process);
    return status_;
}
#else
ChildProcess::ChildProcess(const std::vector<std::string>& args, const fs::path& out,
                           const fs::path& err, const fs::path& folder) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    ::posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    // File actions run in the order they were added. The change of folder comes after the opens,
    // so relative out and err paths are resolved in the test's current folder.
    if (!folder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        // The pointers lead into args, which outlives the call; the cast only meets the signature
        // of posix_spawn.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so zero is success and handle_ is set in that
    // case alone.
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        handle_ = pid;
    }
    ::posix_spawn_file_actions_destroy(&actions);
}

int ChildProcess::wait() {
    if (!started()) {
        return status_;
    }
    const auto pid = static_cast<pid_t>(std::exchange(handle_, kNone));
    int status = 0;
    // A signal caught by the test interrupts waitpid without ending the child, so EINTR means wait
    // again; another error gives up with status_ still -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return status_;
        }
    }
    // A program that a signal killed has no exit status of its own and counts as -1.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
}
#endif

// Taking the handle leaves other at kNone, so its destructor does not wait for a process that now
// belongs to this object.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), status_(other.status_) {}

// Blocks until the program ends, so it does not outlive the object that started it.
ChildProcess::~ChildProcess() {
    wait();
}

}  // namespace sortie::fixture
