#pragma once

#include <filesystem>
#include <optional>

#include "gamedata/phrase.h"
#include "gamedata/result.h"

namespace sortie::gamedata {

// Why what stands at path is not read as a file, its kind named: "<path> is
// a folder", "<path> is a named pipe, not a plain file", "<path> is not a
// plain file" (a device, a socket); nothing when it is a plain file or when
// nothing is there. Looked at without opening it, so it never waits.
std::optional<Phrase> NotAPlainFile(const std::filesystem::path& path);

// The same said of a picture: "<path> is a folder, not a picture", "<path>
// is a named pipe, not a picture", "<path> is a device, not a picture",
// "<path> is not a picture".
std::optional<Phrase> NotAPicture(const std::filesystem::path& path);

// The Error of a read of path that failed: NotAPlainFile's sentence (kind
// Missing) when something else than a plain file stands there, else the
// path and the system's reason (kind Io).
Error ReadFailure(const std::filesystem::path& path);

}  // namespace sortie::gamedata
