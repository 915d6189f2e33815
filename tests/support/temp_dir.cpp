/*
 * Makes and removes a test's temporary folder and moves whole files between disk and memory.
 * Writing reports failure by an exception, while cleaning up ignores errors.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <unistd.h>

#include "gamedata/path_text.h"

namespace sortie::fixture {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device seed;
    // The process id separates test programs running at once, the counter the folders within one
    // process, and the random number a leftover folder of an earlier process with the same id.
    path_ = fs::temp_directory_path() / ("sortie-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter++) + "-" + std::to_string(seed()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Gives the owner's rights back first, as a test may have taken them from the folder and its
    // contents could then not be removed. The error codes keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, since the stream stays in its failed state through write().
    if (!out)
        throw std::runtime_error("cannot write " + gamedata::PathToUtf8(path));
}

void WriteFile(const fs::path& path, std::string_view text) {
    WriteFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sortie::fixture
