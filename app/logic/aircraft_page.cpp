#include "app/logic/aircraft_page.h"

#include <charconv>

#include "mission/option_groups.h"

namespace sortie::app {

namespace {

using mission::Group;

constexpr std::uint32_t aircraftBit(int i) {
    return 1u << i;
}
constexpr std::uint16_t optionBit(int m) {
    return static_cast<std::uint16_t>(1u << m);
}

bool validCell(int i) {
    return i >= 0 && i < mission::kAircraftCells;
}

// Assigns only when the text differs, as the page does for its captions; an
// assignment that fits the string's room allocates nothing.
bool assignIfDiffers(std::string& caption, std::string_view text) {
    if (caption == text) {
        return false;
    }
    caption.assign(text);
    return true;
}

}  // namespace

PageChanges& PageChanges::operator|=(const PageChanges& o) {
    aircraftCells |= o.aircraftCells;
    optionCells |= o.optionCells;
    Label20 |= o.Label20;
    Label11 |= o.Label11;
    picture |= o.picture;
    summary |= o.summary;
    PNat |= o.PNat;
    Label22 |= o.Label22;
    return *this;
}

AircraftPage::AircraftPage(MissionState& state, const ZoneMetrics& metrics)
    : state_(state), metrics_(metrics) {}

void AircraftPage::PicShow(int entry, PageChanges& changes) {
    picture_ = entry;
    changes.picture = true;
}

void AircraftPage::setLabel20Visible(bool visible, PageChanges& changes) {
    if (Label20Visible_ != visible) {
        Label20Visible_ = visible;
        changes.Label20 = true;
    }
}

void AircraftPage::rebuild(PageChanges& changes) {
    state_.ShowChoice();
    changes.summary = true;
    changes.aircraftCells = kAllAircraftCells;
}

void AircraftPage::advancePlane(PageChanges& changes) {
    int& plane = state_.selections.Plane;
    plane = (plane + 1) % static_cast<int>(mission::kFlightCaptions.size());
    changes.Label20 |= assignIfDiffers(Label20_, mission::kFlightCaptions[plane]);
}

// Label21(m) = Label20, a carriage return, Label11; true when that changed it.
bool AircraftPage::composeLabel21(int m) {
    std::string& caption = Label21_[m];
    std::string_view text(caption);
    std::size_t n = Label20_.size();
    if (text.size() == n + 1 + Label11_.size() && text.substr(0, n) == Label20_ &&
        text[n] == '\r' && text.substr(n + 1) == Label11_) {
        return false;
    }
    caption.assign(Label20_).append(1, '\r').append(Label11_);
    return true;
}

PageChanges AircraftPage::pointerMoved(float x, float y) {
    PageChanges changes;
    const Zone zone = ZoneAt(metrics_, x, y);
    if (zone.kind == ZoneKind::RightEdgeStrip) {
        return changes;
    }
    std::uint32_t aircraftShown = 0;
    std::uint16_t optionShown = 0;

    if (zone.kind == ZoneKind::AircraftCell) {
        const int n = zone.index;
        PicShow(0, changes);
        aircraftShown = aircraftBit(n);
        setLabel20Visible(true, changes);
        changes.Label20 |=
            assignIfDiffers(Label20_, mission::kFlightCaptions[state_.selections.Plane]);
        changes.Label11 |= assignIfDiffers(Label11_, mission::EntryOrEmpty(state_.PList, n));
        // The bare entry: the flight lines that ShowChoice added come back with
        // the next rebuild.
        if (assignIfDiffers(state_.text.Label18[n], Label11_)) {
            changes.aircraftCells |= aircraftBit(n);
        }
    } else if (zone.kind == ZoneKind::OptionRow) {
        const int m = zone.index;
        setLabel20Visible(false, changes);
        HoverRow_ = m;
        PicShow(m + 1, changes);
        changes.Label20 |= assignIfDiffers(Label20_, mission::OptionRowCategory(m));
        if (m == 0) {
            char digits[16];
            auto end = std::to_chars(digits, digits + sizeof digits, state_.selections.Text5).ptr;
            changes.Label11 |= assignIfDiffers(Label11_, std::string_view(digits, end - digits));
        } else {
            const Group g = static_cast<Group>(m - 1);
            changes.Label11 |= assignIfDiffers(
                Label11_, mission::GroupInfo(g).captions[state_.selections.option(g)]);
        }
        if (composeLabel21(m)) {
            changes.optionCells |= optionBit(m);
        }
        optionShown = optionBit(m);
    }

    // Everything was hidden first; only the cells whose visibility ends up
    // different need a redraw.
    changes.aircraftCells |= aircraftVisible_ ^ aircraftShown;
    changes.optionCells |= static_cast<std::uint16_t>(optionVisible_ ^ optionShown);
    aircraftVisible_ = aircraftShown;
    optionVisible_ = optionShown;
    return changes;
}

PageChanges AircraftPage::aircraftCellPressed(int i, Button button) {
    PageChanges changes;
    if (!validCell(i) || button != Button::Middle) {
        return changes;
    }
    changes.aircraftCells = aircraftVisible_ ^ kAllAircraftCells;
    aircraftVisible_ = kAllAircraftCells;
    return changes;
}

PageChanges AircraftPage::pickEntry(int i) {
    PageChanges changes;
    if (!validCell(i)) {
        return changes;
    }
    mission::MissionSelections& s = state_.selections;
    const int f = s.Plane;
    if (f == 0 && i >= mission::kNoneEntry) {
        return changes;
    }
    const int before = s.Text1[f];
    s.Text1[f] = i;
    s.Label1[f] = mission::EntryOrEmpty(state_.PList, i);
    // The nation rule runs on a change of Text1(0) only: picking the own
    // aircraft again keeps a nation the user clicked since.
    if (f == 0 && before != i) {
        const int nation = mission::NationFor(i);
        changes.PNat = nation != s.PNat;
        s.PNat = nation;
    }
    return changes;
}

PageChanges AircraftPage::aircraftCellReleased(int i, Button button) {
    PageChanges changes;
    if (!validCell(i)) {
        return changes;
    }
    switch (button) {
        case Button::Right:
            advancePlane(changes);
            break;
        case Button::Left:
            changes |= pickEntry(i);
            advancePlane(changes);
            rebuild(changes);
            break;
        case Button::Middle:
            aircraftVisible_ = 0;
            rebuild(changes);
            break;
    }
    return changes;
}

PageChanges AircraftPage::optionRelease(Button button, bool overCell) {
    PageChanges changes;
    const int m = HoverRow_;
    mission::MissionSelections& s = state_.selections;
    if (m == 0) {
        if (button == Button::Left) {
            s.Text5 = s.Text5 + 1 == mission::kMaxPlanes + 1 ? 1 : s.Text5 + 1;
        } else if (button == Button::Right) {
            s.Text5 = s.Text5 - 1 == 0 ? mission::kMaxPlanes : s.Text5 - 1;
        }
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, s.Text5).ptr;
        changes.Label11 |= assignIfDiffers(Label11_, std::string_view(digits, end - digits));
    } else {
        setLabel20Visible(true, changes);
        const Group g = static_cast<Group>(m - 1);
        const int j = mission::NextOption(g, s.option(g));
        s.option(g) = j;
        // The group's click rule: its byte holds the new index before the rebuild.
        mission::WriteGroupByte(state_.image, g, j);
        changes.Label11 |= assignIfDiffers(Label11_, mission::GroupInfo(g).captions[j]);
    }
    rebuild(changes);
    if (overCell && composeLabel21(m)) {
        changes.optionCells |= optionBit(m);
    }
    return changes;
}

PageChanges AircraftPage::optionCellReleased(Button button) {
    return optionRelease(button, true);
}

PageChanges AircraftPage::pictureReleased(Button button) {
    return optionRelease(button, false);
}

PageChanges AircraftPage::nationClicked(int member) {
    PageChanges changes;
    if (member < 0 || member >= static_cast<int>(mission::kNationCaptions.size())) {
        return changes;
    }
    changes.PNat = state_.selections.PNat != member;
    state_.selections.PNat = member;
    return changes;
}

PageChanges AircraftPage::hideAllCells() {
    PageChanges changes;
    changes.aircraftCells = aircraftVisible_;
    changes.optionCells = optionVisible_;
    aircraftVisible_ = 0;
    optionVisible_ = 0;
    return changes;
}

PageChanges AircraftPage::showLastMission(std::string_view caption) {
    PageChanges changes;
    PicShow(0, changes);
    changes |= hideAllCells();
    changes.Label22 = assignIfDiffers(Label22_, caption);
    return changes;
}

}  // namespace sortie::app
