#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <utility>

// Named pipes (FIFOs) that tests put where the program expects a file: an
// open() of one for reading waits for a writer that never comes.
namespace sortie::fixture {

inline constexpr const char* kNoNamedPipesHere = "this system puts no named pipes in folders";

// A FIFO at path; false where the system has none in its folders (Windows),
// and the test skips. On POSIX a failure throws.
bool MakeNamedPipe(const std::filesystem::path& path);

// What call gives, run on a thread of its own. A call still running after
// the time given is blocked in the system for good, which no test can undo:
// the test program ends there with a message naming what hung.
template <class Call>
auto ReturnsInTime(const char* what, Call call,
                   std::chrono::seconds within = std::chrono::seconds(10)) {
    std::packaged_task<decltype(call())()> task(std::move(call));
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(within) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not return: it waits on a named pipe\n", what);
        std::fflush(stderr);
        std::_Exit(1);
    }
    return result.get();
}

}  // namespace sortie::fixture
