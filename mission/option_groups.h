#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sortie::mission {

class MissionImage;

// The ten option groups, in the order of the aircraft page's option rows 1 to
// 10; each is tagged with the code of its option array.
enum class Group : int {
    Year,           // YR
    TimeOfDay,      // TOD
    Weather,        // W
    MissionType,    // MT
    Altitude,       // HT
    FormationSize,  // FS
    FriendlySkill,  // SPS
    EnemyActivity,  // EAL
    EnemySkill,     // EPS
    Aaa,            // AA
};
inline constexpr std::size_t kGroupCount = 10;

struct OptionGroup {
    std::string_view code;          // the option array's name, "YR"
    std::string_view frameCaption;  // caption of the hidden frame, "Year"
    std::array<std::string_view, 5> captions;
    int count;  // 5 for year to mission type, 4 for the rest
    int defaultIndex;
    int byte;                       // first byte of the group's 4-byte field, 1-based
    std::string_view summaryLabel;  // "Year:" (no blank), "Weather: ", ...
    std::string_view category;      // the option row's category text on the aircraft page
};

inline constexpr std::array<OptionGroup, kGroupCount> kOptionGroups = {{
    {"YR", "Year", {"Random", "1940", "1943", "1944", "1945"}, 5, 1, 273, "Year:", "Year"},
    {"TOD",
     "Time of Day",
     {"Random", "Dawn", "Day", "Dusk", "Night"},
     5,
     0,
     277,
     "Time of day: ",
     "Time of day"},
    {"W",
     "Weather",
     {"Random", "Clear", "Broken clouds", "Heavy cloud", "Overcast"},
     5,
     0,
     281,
     "Weather: ",
     "Weather"},
    {"MT",
     "Mission Type",
     {"Escort", "Sweep", "Bomb", "Intercept", "Ground Attack"},
     5,
     1,
     285,
     "Mission type: ",
     "Mission type"},
    {"HT", "Altitude", {"Random", "Low", "Medium", "High"}, 4, 0, 297, "Altitude: ", "Altitude"},
    {"FS",
     "Secondary formation size",
     {"Random", "Small", "Medium", "Large"},
     4,
     0,
     309,
     "Formation size: ",
     "Formation size"},
    {"SPS",
     "Secondary Pilot Skill",
     {"Random", "Green", "Seasoned", "Expert"},
     4,
     0,
     313,
     "Friendly skill: ",
     "Friendly skill"},
    {"EAL",
     "Enemy activity level",
     {"Random", "Low", "Medium", "High"},
     4,
     0,
     317,
     "Enemy Activity: ",
     "Enemy Activity"},
    {"EPS",
     "Enemy pilot skill",
     {"Random", "Green", "Seasoned", "Expert"},
     4,
     0,
     329,
     "Enemy skill: ",
     "Enemy skill"},
    {"AA", "Enemy AAA Level", {"Random", "Low", "Medium", "High"}, 4, 0, 333, "AAA: ", "AAA"},
}};

// The order in which the encoder writes the groups and the summary lists them.
inline constexpr std::array<Group, kGroupCount> kSummaryOrder = {
    Group::Year,          Group::MissionType, Group::Weather,       Group::TimeOfDay,
    Group::FormationSize, Group::Altitude,    Group::FriendlySkill, Group::EnemyActivity,
    Group::EnemySkill,    Group::Aaa};

constexpr const OptionGroup& GroupInfo(Group g) {
    return kOptionGroups[static_cast<int>(g)];
}

// The option after index, back to 0 after the last.
constexpr int NextOption(Group g, int index) {
    int next = index + 1;
    return next >= GroupInfo(g).count ? 0 : next;
}

// The group's click rule: the selected index into the group's byte at once.
void WriteGroupByte(MissionImage& image, Group g, int index);

// The category text of the aircraft page's option row m (0 to 10); row 0 is
// the number of planes.
inline constexpr std::string_view kNumberOfPlanesCategory = "Number of planes";
constexpr std::string_view OptionRowCategory(int row) {
    return row == 0 ? kNumberOfPlanesCategory : kOptionGroups[row - 1].category;
}

}  // namespace sortie::mission
