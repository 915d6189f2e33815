#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "gamedata/result.h"

namespace sortie::gamedata {

// Replaces target with bytes, whole or not at all. The bytes go to a new file
// under a name of its own, made in target's folder where nothing stood (never
// through a link, never under a fixed name); it is flushed to disk and
// renamed over target, and the folder is flushed after it. On any failure
// that file is removed, target is as it was, and the Error (kind Io) names
// target and gives the system's reason for the first step that failed.
//
// A target the user protected (no write right by its own marks: the mode
// bits here, the read-only attribute on Windows) is not replaced: the Error
// reads "<target> is read-only" (its file left empty, so that it reads so in
// full). A writable target's permission bits pass to the new file; a new
// target gets those of any file the user makes.
//
// Before writing, the temporary files that writes cut short (the program
// killed halfway) left in target's folder are removed, whatever target they
// were for (SweepLeftovers).
Status SaveFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Removes from folder the temporary files of saves ("." + a target's name +
// ".sortie-" + "<digits>-<digits>", see TemporaryNamePrefix) that are older
// than kLeftoverAge, whichever target they were for: no write takes that
// long, so the writer was killed. A younger one may be a write still at work
// and is left, as is every file of another name and anything that is no
// plain file. What cannot be removed stays; nothing is reported. SaveFile
// calls it for its folder; the window calls it at start for the folders it
// writes to (Session::StartUp does).
void SweepLeftovers(const std::filesystem::path& folder);

// As SaveFile, for a file that must be new: the written file takes target's
// name only when nothing stands there, in the same step, so a file that
// appears meanwhile is not replaced either. When something stands there the
// Error (kind Exists) reads "<target> exists already" and nothing changed.
Status SaveNewFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// How old a temporary file of a save must be to count as left behind: no
// write takes this long.
inline constexpr std::chrono::minutes kLeftoverAge{10};

// The start of the names of target's temporary files, as UTF-8:
// "." + target's file name + ".sortie-"; what follows is unique to a write.
// A file name too long for a temporary's name to fit the 255 bytes a folder
// takes is cut, at a character's edge, with a mark of the whole name after
// it so that two long names that start alike still part.
std::string TemporaryNamePrefix(const std::filesystem::path& target);

}  // namespace sortie::gamedata
