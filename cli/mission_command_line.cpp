/*
 * Turns mission selections back into a sortie-cli command that would make them again.
 * MissionCommandWords compares them with the start-up selections and names only what differs, plus
 * the file name; its words are plain, without quoting. ShellCommandLine joins such words into one
 * line and has ShellQuote protect those that a shell would change.
 */
#include "cli/mission_command_line.h"

#include "cli/mission_options.h"
#include "cli/name_lookup.h"
#include "gamedata/path_text.h"
#include "gamedata/windows1252.h"

namespace sortie::cli {

namespace {

// Name and value form one word, so a value that begins with a dash, as in --title=-5, cannot be
// taken for another option.
std::string Option(std::string_view name, std::string_view value) {
    std::string word(name);
    (word += '=') += value;
    return word;
}

// The name when it is one and leads back to the same entry, else the entry's number.
std::string NameOrNumber(const std::string& name, const Result<int>& back, int entry) {
    // back is tested before it is read, since a failed lookup holds no entry. If two entries share
    // a name and it resolves to 4, entry 9 is written as "9".
    return !name.empty() && back && *back == entry ? name : std::to_string(entry);
}

}  // namespace

std::vector<std::string> MissionCommandWords(const mission::MissionSelections& s,
                                             const std::vector<std::string>& aircraftList,
                                             const std::vector<std::string>& targetList,
                                             const std::vector<gamedata::Target>& targets,
                                             const std::optional<std::filesystem::path>& gameDir) {
    const mission::MissionSelections start = mission::StartUpSelections(aircraftList, targetList);
    std::vector<std::string> words = {"mission"};
    if (gameDir) {
        words.push_back(Option("--game-dir", gamedata::PathToUtf8(*gameDir)));
    }
    for (int f = 0; f < mission::kFlights; ++f) {
        const int entry = s.aircraft[f];
        if (entry == start.aircraft[f])
            continue;
        const std::string& name = mission::EntryOrEmpty(aircraftList, entry);
        // The name goes through the same lookup that the command uses, which shows whether it
        // would lead back to this entry.
        Result<int> back = ResolveAircraft(name, f, aircraftList);
        words.push_back(Option(kAircraftOptions[f], NameOrNumber(name, back, entry)));
    }
    if (s.planes != start.planes) {
        words.push_back(Option("--planes", std::to_string(s.planes)));
    }
    for (int p = 0; p < 2; ++p) {
        const int record = s.places[p];
        if (record == start.places[p])
            continue;
        const std::string& name = mission::EntryOrEmpty(targetList, record);
        Result<int> back = ResolveTarget(name, targets);
        words.push_back(Option(kPlaceOptions[p], NameOrNumber(name, back, record)));
    }
    // No word is needed for an air start, as the command begins there by default.
    if (s.groundStart) {
        words.push_back("--ground-start");
    }
    // The file holds the first 260 characters, and the command takes no more.
    const std::string title = gamedata::Utf8Prefix(s.title, mission::kTitleBytes);
    if (title != start.title) {
        words.push_back(Option("--title", title));
    }
    for (std::size_t g = 0; g < mission::kGroupCount; ++g) {
        const int index = s.options[g];
        if (index == start.options[g])
            continue;
        const auto group = static_cast<mission::Group>(g);
        const std::string caption(
            mission::GroupInfo(group).captions[static_cast<std::size_t>(index)]);
        Result<int> back = ResolveOption(caption, group);
        words.push_back(Option(kGroupOptions[g], NameOrNumber(caption, back, index)));
    }
    words.push_back(Option("--file", s.fileName));
    return words;
}

// Quotes a word for a POSIX shell. Words made only of the listed characters stay bare, such as
// --planes=6; an empty word becomes '' because it would otherwise vanish from the line.
std::string ShellQuote(std::string_view word) {
    auto safe = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-_./=:,+@%").find(c) != std::string_view::npos;
    };
    bool plain = !word.empty();
    for (char c : word)
        plain = plain && safe(c);
    if (plain) {
        return std::string(word);
    }
    // Within single quotes the shell takes all characters literally except the single quote
    // itself, which therefore has to be written outside them: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";  // close, an escaped quote, open again
        } else {
            quoted += c;
        }
    }
    return quoted += '\'';
}

// Expects unquoted words, as MissionCommandWords returns them; words quoted beforehand would be
// quoted twice.
std::string ShellCommandLine(std::span<const std::string> words) {
    std::string line = "sortie-cli";
    for (const std::string& word : words)
        (line += ' ') += ShellQuote(word);
    return line;
}

}  // namespace sortie::cli
