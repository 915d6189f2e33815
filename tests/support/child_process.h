#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A real program run by a test: its standard input is empty, its output and
// errors go to files. posix_spawn here, CreateProcessW on Windows, where no
// shell stands between the test and the program.
namespace sortie::fixture {

class ChildProcess {
public:
    // args[0] is the program's path; the other words reach the program as
    // they are, UTF-8 included. folder, when given, is its current folder.
    ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& out,
                 const std::filesystem::path& err, const std::filesystem::path& folder = {});
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Waits for the program, if wait() was not called.
    ~ChildProcess();

    bool started() const { return handle_ != kNone; }

    // Waits for the program to end: its exit status, or -1 when it was not
    // started or did not exit by itself.
    int wait();

private:
    // A process id here, a process handle on Windows.
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
    int status_ = -1;
};

}  // namespace sortie::fixture
