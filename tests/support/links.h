#pragma once

#include <filesystem>

// Symbolic links that tests plant in the program's way. Windows makes them
// only for a user with the right to (an administrator, or developer mode),
// and wine not at all: the calls then give false and the test skips. Every
// POSIX user makes them, so there a failure throws.
namespace sortie::fixture {

inline constexpr const char* kNoLinksHere = "this system makes no symbolic links for this user";

// A link at link to the file to, which may not exist.
bool MakeLink(const std::filesystem::path& to, const std::filesystem::path& link);

// A link at link to the folder to.
bool MakeFolderLink(const std::filesystem::path& to, const std::filesystem::path& link);

// Whether a link itself stands at path (never followed).
bool IsLink(const std::filesystem::path& path);

}  // namespace sortie::fixture
