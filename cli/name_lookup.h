#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/result.h"
#include "gamedata/targets.h"
#include "mission/mission_layout.h"
#include "mission/option_groups.h"

namespace sortie::cli {

inline constexpr int kMaxCloseMatches = 5;
inline constexpr int kMaxRecordNumber = mission::layout::kLargestRecord;

using gamedata::SameNameIgnoringCase;

// The positions of up to limit names like text: those that contain it
// (ignoring case) first, then those within a small edit distance, the nearest
// first; empty names never match.
std::vector<int> CloseMatches(std::string_view text, const std::vector<std::string>& names,
                              int limit = kMaxCloseMatches);

// A whole decimal number without sign, or -1 when text is not one (or is too
// large for an int).
long long ParseIndex(std::string_view text);

// The aircraft list position for flight (0 to 3) named by text: an index 0 to
// 31 or a name among the list's first 32 entries, ignoring case ("None" and
// "Random" stand for 30 and 31 when the list lacks them there). The own flight
// refuses 30 and 31. An Error (no file) says why otherwise.
Result<int> ResolveAircraft(std::string_view text, int flight,
                            const std::vector<std::string>& aircraftList);

// The record number named by text: a record of the table, at most 65535, or
// the one target with that name, ignoring case. An unknown or shared name is
// an Error listing close matches with their record numbers.
Result<int> ResolveTarget(std::string_view text, const std::vector<gamedata::Target>& targets);

// For each target, whether ResolveTarget takes its name back to its own
// record: a name no other target shares (ignoring case), not a number, of a
// record a mission file holds. One pass, for a table of any size.
std::vector<bool> NamesTakenBack(const std::vector<gamedata::Target>& targets);

// The option index of group g named by text: a caption ignoring case, or an
// index of the group. An Error lists the captions otherwise.
Result<int> ResolveOption(std::string_view text, mission::Group g);

// "Random, 1940, 1943, 1944 or 1945".
std::string OptionCaptionList(mission::Group g);

}  // namespace sortie::cli
