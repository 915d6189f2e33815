/*
 * Rebuilds the mission's image and texts from its selections, and resets the aircraft picks.
 */
#include "app/logic/mission_state.h"

namespace sortie::app {

void MissionState::ShowChoice() {
    mission::ShowChoice(selections, PList, image, text);
    ++rebuilds;
}

void MissionState::SetDefaultPicks() {
    selections.Text1 = mission::MissionSelections{}.Text1;
    // Text1 must be reset first, as nation and labels derive from it.
    selections.PNat = mission::NationFor(selections.Text1[0]);
    for (std::size_t k = 0; k < selections.Text1.size(); ++k) {
        selections.Label1[k] = mission::EntryOrEmpty(PList, selections.Text1[k]);
    }
}

}  // namespace sortie::app
