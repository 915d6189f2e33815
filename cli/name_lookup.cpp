/*
 * Turns what a user types for an aircraft, a target or an option into the number a mission file
 * stores, or into an error that helps to correct it. Aircraft and targets take the same path: text
 * made of digits alone is a number and is range-checked, anything else is looked up as a name. An
 * exact match ignoring case must be unique; failing that, CloseMatches supplies suggestions for
 * the message but is never used to choose an entry. Options try the captions before the index.
 */
#include "cli/name_lookup.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "gamedata/game_data.h"
#include "mission/mission_selections.h"

namespace sortie::cli {

namespace {

// Changes A to Z only and ignores the locale, so the bytes of a multi-byte UTF-8 character pass
// through unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}

// Levenshtein distance of two byte strings.
int editDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: before step i, row[j] is the distance between the
    // first i - 1 bytes of a and the first j bytes of b.
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal keeps the value from the previous row and column, which the loop is about to
        // overwrite. For "ab" against "b" the row goes from 0 1 to 1 1 and then 2 1, so the
        // distance is 1.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Texts longer than this are not compared by edit distance: no name is that long.
constexpr std::size_t kLongestComparedText = 80;

// Empty text is not a number, and neither is "-1" or "+5": a sign sends the text to the name
// lookup.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Error failure(std::string message) {
    return Error{"", std::nullopt, std::move(message), ErrorKind::Refused};
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// `12 "Calais", 40 "Calais Marck"`.
std::string numberedNames(const std::vector<int>& positions, const std::vector<std::string>& names,
                          const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        if (k > 0)
            out += ", ";
        // positions index names and numbers alike, so the two must run parallel; the user sees the
        // number, not the position.
        out += std::to_string(numbers[positions[k]]) + " " + inQuotes(names[positions[k]]);
    }
    return out;
}

// The positions whose name equals text, ignoring case.
std::vector<int> exactMatches(std::string_view text, const std::vector<std::string>& names) {
    std::vector<int> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameNameIgnoringCase(names[i], text))
            found.push_back(static_cast<int>(i));
    }
    return found;
}

// Resolves a name among names (numbered by numbers for the user); what is
// "aircraft" or "target".
Result<int> resolveName(std::string_view text, const std::vector<std::string>& names,
                        const std::vector<int>& numbers, std::string_view what,
                        std::string_view numberHint) {
    std::vector<int> exact = exactMatches(text, names);
    if (exact.size() == 1) {
        return numbers[exact[0]];
    }
    // A shared name is refused instead of taking its first holder; the message lists every holder
    // with its number so that the user can choose.
    if (exact.size() > 1) {
        return failure(inQuotes(text) + " names " + std::to_string(exact.size()) + " " +
                       std::string(what) + "s: " + numberedNames(exact, names, numbers) +
                       "; give its " + std::string(numberHint));
    }
    std::string message = "no " + std::string(what) + " is called " + inQuotes(text);
    std::vector<int> close = CloseMatches(text, names);
    if (close.empty()) {
        message += " and none has a name like it";
    } else {
        message += "; close matches: " + numberedNames(close, names, numbers);
    }
    return failure(message);
}

}  // namespace

std::vector<int> CloseMatches(std::string_view text, const std::vector<std::string>& names,
                              int limit) {
    std::string needle = lowered(text);
    // An empty needle is found at position 0 of any string, so without this return every name
    // would count as a match.
    if (needle.empty()) {
        return {};
    }
    // The tolerance grows with the text: 1 edit up to 3 bytes, 2 edits from 4 to 8, 3 edits for 9
    // to 11, and so on.
    int allowed = needle.size() <= 3 ? 1 : std::max<int>(2, static_cast<int>(needle.size()) / 3);
    // (kind, rank, position): names that contain the text, those that start
    // with it first, then near names by distance.
    std::vector<std::tuple<int, int, int>> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            continue;
        std::string name = lowered(names[i]);
        std::size_t at = name.find(needle);
        if (at != std::string::npos) {
            found.emplace_back(0, at == 0 ? 0 : 1, static_cast<int>(i));
        } else if (needle.size() <= kLongestComparedText) {
            // Both sides are lowered, so case costs nothing. The distance counts bytes, so
            // replacing a plain letter by a two-byte UTF-8 one costs 2.
            int distance = editDistance(needle, name);
            if (distance <= allowed)
                found.emplace_back(1, distance, static_cast<int>(i));
        }
    }
    // Tuples compare from left to right, so any containing name comes before any near one, and
    // equal ranks keep the order of the list.
    std::sort(found.begin(), found.end());
    std::vector<int> positions;
    for (std::size_t k = 0; k < found.size() && static_cast<int>(k) < limit; ++k) {
        positions.push_back(std::get<2>(found[k]));
    }
    return positions;
}

long long ParseIndex(std::string_view text) {
    if (!allDigits(text)) {
        return -1;
    }
    int value = 0;
    // from_chars reports a number too large for int as an error, so 4294967296 gives -1 and does
    // not wrap to 0.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return -1;
    }
    return value;
}

Result<int> ResolveAircraft(std::string_view text, int flight,
                            const std::vector<std::string>& aircraftList) {
    int index = -1;
    if (allDigits(text)) {
        long long number = ParseIndex(text);
        // The text is all digits here, so a negative result can only mean overflow, which is out
        // of range as well.
        if (number < 0 || number >= mission::kAircraftCells) {
            return failure("aircraft index " + std::string(text) + " is out of range 0 to 31");
        }
        index = static_cast<int>(number);
    } else {
        // Only the first 32 entries can be named, and a shorter list is taken as far as it goes.
        std::size_t cells = std::min<std::size_t>(aircraftList.size(), mission::kAircraftCells);
        std::vector<std::string> names(aircraftList.begin(),
                                       aircraftList.begin() + static_cast<long>(cells));
        std::vector<int> numbers(cells);
        for (std::size_t i = 0; i < cells; ++i)
            numbers[i] = static_cast<int>(i);
        // A name that stands in the list wins over the built-in meaning of "None" and "Random", so
        // these fall back to 30 and 31 only when no entry has that name.
        bool listed = !exactMatches(text, names).empty();
        // The encoder takes 30 and 31 as "None" and "Random" whatever the list holds there.
        if (!listed && SameNameIgnoringCase(text, gamedata::kNoneName)) {
            index = mission::kNoneEntry;
        } else if (!listed && SameNameIgnoringCase(text, gamedata::kRandomName)) {
            index = mission::kRandomEntry;
        } else {
            Result<int> found = resolveName(text, names, numbers, "aircraft", "index (0 to 31)");
            if (!found) {
                return found;
            }
            index = *found;
        }
    }
    // Tested after both branches, so the own flight refuses 30, "None" and a listed name at
    // position 30 alike.
    if (flight == 0 && index >= mission::kNoneEntry) {
        return failure("my aircraft cannot be entry " + std::to_string(index) + " (" +
                       (index == mission::kNoneEntry ? "None" : "Random") +
                       "): the own flight takes an aircraft 0 to 29");
    }
    return index;
}

Result<int> ResolveTarget(std::string_view text, const std::vector<gamedata::Target>& targets) {
    if (allDigits(text)) {
        long long record = ParseIndex(text);
        // ParseIndex gives -1 for digits that overflow an int; such a number is also above 65535,
        // so the one message fits both cases.
        if (record < 0 || record > kMaxRecordNumber) {
            return failure("record " + std::string(text) +
                           " is above 65535, the largest a mission file holds");
        }
        if (record >= static_cast<long long>(targets.size())) {
            return failure("no target record " + std::string(text) +
                           (targets.empty() ? std::string(" (targets.dat has no records)")
                                            : " (the records are 0 to " +
                                                  std::to_string(targets.size() - 1) + ")"));
        }
        return static_cast<int>(record);
    }
    // A name leads to the target's own record field, whereas typed digits are checked against the
    // size of the table. Names of digits alone cannot be reached here, since they were taken as
    // numbers above.
    std::vector<std::string> names;
    std::vector<int> numbers;
    names.reserve(targets.size());
    for (const gamedata::Target& t : targets) {
        names.emplace_back(t.name);
        numbers.push_back(t.record);
    }
    Result<int> record = resolveName(text, names, numbers, "target", "record number");
    // The range check for typed numbers does not cover this path, so a record found by name is
    // held to the same limit.
    if (record && *record > kMaxRecordNumber) {
        return failure("target \"" + std::string(text) + "\" is record " + std::to_string(*record) +
                       ", above 65535, the largest a mission file holds");
    }
    return record;
}

std::string OptionCaptionList(mission::Group g) {
    const mission::OptionGroup& group = mission::GroupInfo(g);
    std::string out;
    for (int i = 0; i < group.count; ++i) {
        if (i > 0)
            out += i + 1 == group.count ? " or " : ", ";
        // The last separator differs: three captions A, B and C give "A, B or C", and a single
        // caption stands alone.
        out += group.captions[i];
    }
    return out;
}

Result<int> ResolveOption(std::string_view text, mission::Group g) {
    const mission::OptionGroup& group = mission::GroupInfo(g);
    // Captions go first because some are numbers themselves: in the year group "1940" has to mean
    // the caption, not an index that is out of range.
    for (int i = 0; i < group.count; ++i) {
        if (SameNameIgnoringCase(text, group.captions[i]))
            return i;
    }
    long long index = ParseIndex(text);
    if (index >= 0 && index < group.count) {
        return static_cast<int>(index);
    }
    return failure(inQuotes(text) + " is not an option; choose " + OptionCaptionList(g) +
                   ", or an index 0 to " + std::to_string(group.count - 1));
}

}  // namespace sortie::cli
