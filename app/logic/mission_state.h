#pragma once

#include <cstdint>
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
    std::vector<std::string> PList;
    // Counts the rebuilds, so that a view can tell that the summary and the 32
    // aircraft cell captions were rewritten by someone else (the map page, the
    // title, the ground-start box).
    std::uint64_t rebuilds = 0;

    // The full rebuild: image, summary (text.Label9) and the captions of all
    // 32 aircraft cells (text.Label18) from the selections and PList.
    void ShowChoice();

    // The start-up picks: Text1 gets 9, 10, 16 and 19 (the change of Text1(0)
    // sets the nation), Label1(k) the PList entry at Text1(k), empty past the
    // end of the list. Does not rebuild.
    void SetDefaultPicks();
};

}  // namespace sortie::app
