/*
 * Gives a test a folder of its own, which lasts as long as its TempDir, and helpers to write and
 * read whole files.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::fixture {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    // A copy would remove the same folder a second time; declaring these also leaves the class
    // without a move.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Only joins the paths and creates nothing. An absolute name would replace path_ instead of
    // extending it.
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFile(const std::filesystem::path& path, std::string_view text);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace sortie::fixture
