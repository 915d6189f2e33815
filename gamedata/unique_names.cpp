// The unique names of new files, the same on every system.
#include <atomic>
#include <string>

#include "gamedata/platform.h"

namespace sortie::gamedata::platform {

namespace {

// The count behind the unique names, shared by every thread of the process;
// the process id in the name keeps two processes apart.
std::atomic<std::uint64_t> uniqueCount{0};

std::string uniqueName(std::string_view prefix, std::uint64_t count) {
    return std::string(prefix) + std::to_string(ProcessId()) + "-" + std::to_string(count);
}

}  // namespace

std::vector<std::string> NextUniqueNames(std::string_view prefix, std::size_t count) {
    std::vector<std::string> names;
    const std::uint64_t next = uniqueCount.load();
    for (std::size_t k = 0; k < count; ++k) {
        names.push_back(uniqueName(prefix, next + k));
    }
    return names;
}

std::string TakeUniqueName(std::string_view prefix) {
    return uniqueName(prefix, uniqueCount++);
}

}  // namespace sortie::gamedata::platform
