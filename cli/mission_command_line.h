#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/targets.h"
#include "mission/mission_selections.h"

namespace sortie::cli {

// The words after "sortie-cli" of the `mission` command that writes the same
// file as the selections: an option only where the selections differ from
// the start-up ones (but always --file), each value as --option=value so that
// no value is taken for an option. Aircraft, places and option groups are
// named where the name leads back to the same entry, else numbered. With a
// game folder, --game-dir names it.
std::vector<std::string> MissionCommandWords(const mission::MissionSelections& selections,
                                             const std::vector<std::string>& aircraftList,
                                             const std::vector<std::string>& targetList,
                                             const std::vector<gamedata::Target>& targets,
                                             const std::optional<std::filesystem::path>& gameDir);

// A word as a POSIX shell reads it back: as it is when it holds only safe
// characters, else in single quotes.
std::string ShellQuote(std::string_view word);

// "sortie-cli" and the words, each quoted, separated by blanks.
std::string ShellCommandLine(std::span<const std::string> words);

}  // namespace sortie::cli
