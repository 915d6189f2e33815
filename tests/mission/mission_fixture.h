#pragma once

#include <string>
#include <vector>

#include "mission/mission_image.h"

namespace sortie::fixture {

// An aircraft list as start-up leaves it: 30 names, then "None" and "Random".
inline std::vector<std::string> SampleAircraftList() {
    std::vector<std::string> list;
    for (int i = 0; i < 30; ++i)
        list.push_back("Plane " + std::to_string(i));
    list.push_back("None");
    list.push_back("Random");
    return list;
}

// A target list whose record n is named "Target n".
inline std::vector<std::string> SampleTargetList() {
    std::vector<std::string> list;
    for (int n = 0; n < 300; ++n)
        list.push_back("Target " + std::to_string(n));
    return list;
}

// The selections right after start-up, names filled from the sample lists.
inline mission::MissionSelections StartUpSelections(const std::vector<std::string>& aircraftList) {
    return mission::StartUpSelections(aircraftList, SampleTargetList());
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

}  // namespace sortie::fixture
