#pragma once

#include <string>
#include <vector>

#include "mission/mission_image.h"
#include "mission/mission_selections.h"

namespace sortie::app {

// The mission as the page models share it: the selections, the image built
// from them, the summary and cell captions beside it, and the aircraft list.
// The program's session owns one for the whole run; the page models hold a
// reference to it.
struct MissionState {
    mission::MissionSelections selections;
    mission::MissionImage image;
    mission::ChoiceText text;
    std::vector<std::string> aircraftList;  // PList

    // The full rebuild: image, summary and the captions of all 32 aircraft
    // cells from the selections and the aircraft list.
    void ShowChoice() { mission::ShowChoice(selections, aircraftList, image, text); }
};

}  // namespace sortie::app
