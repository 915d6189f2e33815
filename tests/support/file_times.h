#pragma once

#include <cstdint>
#include <filesystem>

// File times that std::filesystem cannot set: libstdc++ takes them through
// the system clock, which holds some 292 years either side of 1970, and on
// Windows sets no folder's time.
namespace sortie::fixture {

// Gives the file or folder at path the modification time of seconds since 1970 UTC;
// false when the system or its file system keeps no such time.
bool SetModifiedSeconds(const std::filesystem::path& path, std::int64_t seconds);

}  // namespace sortie::fixture
