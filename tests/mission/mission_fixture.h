#pragma once

#include <string>
#include <vector>

#include "mission/mission_image.h"

namespace sortie::testing {

// An aircraft list as start-up leaves it: 30 names, then "None" and "Random".
inline std::vector<std::string> SampleAircraftList() {
    std::vector<std::string> list;
    for (int i = 0; i < 30; ++i)
        list.push_back("Plane " + std::to_string(i));
    list.push_back("None");
    list.push_back("Random");
    return list;
}

// The selections right after start-up, names filled from the lists.
inline mission::MissionSelections StartUpSelections(const std::vector<std::string>& PList) {
    mission::MissionSelections s;
    for (int k = 0; k < 4; ++k)
        s.Label1[k] = PList[s.Text1[k]];
    s.Label2 = {"Target 127", "Target 95"};
    return s;
}

// The lines of a caption whose lines end with character 13.
inline std::vector<std::string> CaptionLines(const std::string& caption) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : caption) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace sortie::testing
