/*
 * Holds what the aircraft page shows and turns pointer, button and key events into updates of it,
 * each answered with a PageChanges that says what to redraw. A hover decides which single cell is
 * visible, fills the heading and hover text, and records the row that later option releases act
 * on. Releases then change the selections in the shared MissionState and rerun ShowChoice, which
 * rewrites the cell captions. The keyboard cursor has no rules of its own: it goes through the
 * same hover and release calls, aimed at a zone's centre. Visibility lives in two bit masks, so
 * comparing an old mask with a new one gives the cells to redraw.
 */
#include "app/logic/aircraft_page.h"

#include <charconv>
#include <string>

#include "mission/option_groups.h"

namespace sortie::app {

namespace {

using mission::Group;

// The operand is unsigned so that cell 31 can use the top bit; i must be 0 to 31, since a shift by
// 32 or more is undefined.
constexpr std::uint32_t aircraftBit(int i) {
    return 1u << i;
}
constexpr std::uint16_t optionBit(int m) {
    return static_cast<std::uint16_t>(1u << m);
}

// Guards the public calls that take a cell index, because the index goes on to select a list entry
// or a bit.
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

// Flags are only ever added, so steps can be merged in any order. A field added to PageChanges
// needs a line here too, or merged results such as those of cursorClicked lose it.
PageChanges& PageChanges::operator|=(const PageChanges& o) {
    aircraftCells |= o.aircraftCells;
    optionCells |= o.optionCells;
    heading |= o.heading;
    hoverText |= o.hoverText;
    picture |= o.picture;
    summary |= o.summary;
    nation |= o.nation;
    report |= o.report;
    return *this;
}

// The state is kept by reference and must outlive the page; the metrics are the page's own copy.
AircraftPage::AircraftPage(MissionState& state, const ZoneMetrics& metrics)
    : state_(state), metrics_(metrics) {}

void AircraftPage::showPicture(int entry, PageChanges& changes) {
    picture_ = entry;
    changes.picture = true;
}

void AircraftPage::setHeadingVisible(bool visible, PageChanges& changes) {
    if (headingVisible_ != visible) {
        headingVisible_ = visible;
        changes.heading = true;
    }
}

// Run this after the selections have changed, since ShowChoice works from the state as it stands.
// The plain assignment to aircraftCells loses nothing, because the new value has every bit set.
void AircraftPage::rebuild(PageChanges& changes) {
    state_.ShowChoice();
    changes.summary = true;
    changes.aircraftCells = kAllAircraftCells;
}

void AircraftPage::advanceFlight(PageChanges& changes) {
    int& flight = state_.selections.flight;
    // The modulo wraps the selector: with n captions, flight n - 1 is followed by 0.
    flight = (flight + 1) % static_cast<int>(mission::kFlightCaptions.size());
    changes.heading |= assignIfDiffers(heading_, mission::kFlightCaptions[flight]);
}

// Label21(m) = Label20, a carriage return, Label11; true when that changed it.
bool AircraftPage::composeOptionCaption(int m) {
    std::string& caption = optionCaptions_[m];
    std::string_view text(caption);
    std::size_t n = heading_.size();
    // Compares piece by piece, so an unchanged caption costs no temporary string. The length test
    // comes first and guarantees that text[n] exists: heading "AB" and hover text "4" need 2 + 1 +
    // 1 = 4 characters, with the carriage return at index 2.
    if (text.size() == n + 1 + hoverText_.size() && text.substr(0, n) == heading_ &&
        text[n] == '\r' && text.substr(n + 1) == hoverText_) {
        return false;
    }
    caption.assign(heading_).append(1, '\r').append(hoverText_);
    return true;
}

// Builds the text from the selections alone and leaves the page untouched. It must follow the same
// rules as the option branch of pointerMoved, or the size laid out ahead will not match the
// caption shown.
std::string AircraftPage::optionCaptionOnHover(int m) const {
    if (m < 0 || m >= kOptionRows)
        return {};
    std::string caption(mission::OptionRowCategory(m));
    caption += '\r';
    if (m == 0) {
        caption += std::to_string(state_.selections.planes);
    } else {
        const Group g = static_cast<Group>(m - 1);
        caption += mission::GroupInfo(g).captions[state_.selections.option(g)];
    }
    return caption;
}

PageChanges AircraftPage::pointerMoved(float x, float y) {
    PageChanges changes;
    const Zone zone = ZoneAt(metrics_, x, y);
    // Leaves before hoverZone_ is set, so the strip keeps the previous hover, its visible cell and
    // its help text.
    if (zone.kind == ZoneKind::RightEdgeStrip) {
        return changes;
    }
    hoverZone_ = zone;
    // Zero means hidden; at most one bit in one of the two masks is set below.
    std::uint32_t aircraftShown = 0;
    std::uint16_t optionShown = 0;

    if (zone.kind == ZoneKind::AircraftCell) {
        const int n = zone.index;
        showPicture(0, changes);
        aircraftShown = aircraftBit(n);
        setHeadingVisible(true, changes);
        changes.heading |=
            assignIfDiffers(heading_, mission::kFlightCaptions[state_.selections.flight]);
        changes.hoverText |=
            assignIfDiffers(hoverText_, mission::EntryOrEmpty(state_.aircraftList, n));
        // The bare entry: the flight lines that ShowChoice added come back with
        // the next rebuild.
        if (assignIfDiffers(state_.text.cellCaptions[n], hoverText_)) {
            changes.aircraftCells |= aircraftBit(n);
        }
    } else if (zone.kind == ZoneKind::OptionRow) {
        const int m = zone.index;
        setHeadingVisible(false, changes);
        // Remembered after the pointer leaves the row, because optionRelease acts on this row and
        // does no hit test of its own.
        hoverRow_ = m;
        showPicture(m + 1, changes);
        // The heading is filled even though it was just hidden: composeOptionCaption reads
        // heading_ and hoverText_, so both must be current before it runs.
        changes.heading |= assignIfDiffers(heading_, mission::OptionRowCategory(m));
        if (m == 0) {
            char digits[16];
            auto end = std::to_chars(digits, digits + sizeof digits, state_.selections.planes).ptr;
            changes.hoverText |=
                assignIfDiffers(hoverText_, std::string_view(digits, end - digits));
        } else {
            // Row 0 is the number of planes, so the groups start one row later: row 1 is group 0.
            const Group g = static_cast<Group>(m - 1);
            changes.hoverText |= assignIfDiffers(
                hoverText_, mission::GroupInfo(g).captions[state_.selections.option(g)]);
        }
        if (composeOptionCaption(m)) {
            changes.optionCells |= optionBit(m);
        }
        optionShown = optionBit(m);
    }

    // Everything was hidden first; only the cells whose visibility ends up
    // different need a redraw.
    changes.aircraftCells |= aircraftVisible_ ^ aircraftShown;
    // XOR marks both the row that disappears and the one that appears: moving from row 2 to row 4
    // gives 0x04 ^ 0x10 = 0x14, and staying on a row gives 0. It needs the old masks, so it comes
    // before they are overwritten.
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
    // XOR with all ones leaves exactly the cells that were hidden until now.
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
    // The pick is for the flight currently selected, and PickAircraft's result becomes the nation
    // flag.
    changes.nation = mission::PickAircraft(s, s.flight, i, state_.aircraftList);
    return changes;
}

PageChanges AircraftPage::aircraftCellReleased(int i, Button button) {
    PageChanges changes;
    if (!validCell(i)) {
        return changes;
    }
    switch (button) {
        case Button::Right:
            advanceFlight(changes);
            break;
        case Button::Left:
            // The order matters: the pick must use the flight before it advances, and the rebuild
            // comes last so that ShowChoice sees both changes.
            changes |= pickEntry(i);
            advanceFlight(changes);
            rebuild(changes);
            break;
        case Button::Middle:
            // The hidden cells need no marking of their own, since rebuild flags all 32.
            aircraftVisible_ = 0;
            rebuild(changes);
            break;
    }
    return changes;
}

PageChanges AircraftPage::optionRelease(Button button, bool overCell) {
    PageChanges changes;
    const int m = hoverRow_;
    mission::MissionSelections& s = state_.selections;
    if (m == 0) {
        if (button == Button::Left) {
            // Stepping up from kMaxPlanes gives 1 and stepping down from 1 gives kMaxPlanes, so a
            // count that starts in that range stays in it.
            s.planes = s.planes + 1 == mission::kMaxPlanes + 1 ? 1 : s.planes + 1;
        } else if (button == Button::Right) {
            s.planes = s.planes - 1 == 0 ? mission::kMaxPlanes : s.planes - 1;
        }
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, s.planes).ptr;
        changes.hoverText |= assignIfDiffers(hoverText_, std::string_view(digits, end - digits));
    } else {
        setHeadingVisible(true, changes);
        const Group g = static_cast<Group>(m - 1);
        const int j = mission::NextOption(g, s.option(g));
        // The selection and the image byte are set together, so both hold the new option when
        // ShowChoice runs.
        s.option(g) = j;
        // The group's click rule: its byte holds the new index before the rebuild.
        mission::WriteGroupByte(state_.image, g, j);
        changes.hoverText |= assignIfDiffers(hoverText_, mission::GroupInfo(g).captions[j]);
    }
    rebuild(changes);
    // Composing comes after hoverText_ has its new value. When overCell is false the call is
    // skipped, and the row's caption stays as it was until a later hover or cell release composes
    // it.
    if (overCell && composeOptionCaption(m)) {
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
    // Compared before the assignment, so a click on the nation already chosen reports no change.
    changes.nation = state_.selections.nation != member;
    state_.selections.nation = member;
    return changes;
}

PageChanges AircraftPage::placeCursor() {
    if (!cursor_) {
        cursor_ = kCursorStart;
    }
    if (hoverZone_ == *cursor_) {
        return {};
    }
    return restOn(*cursor_);
}

// Goes through pointerMoved rather than setting the zone directly, so it relies on ZoneAt finding
// the same zone at the centre that ZoneCentre gives.
PageChanges AircraftPage::restOn(Zone zone) {
    const ZonePoint at = ZoneCentre(metrics_, zone);
    return pointerMoved(at.x, at.y);
}

PageChanges AircraftPage::moveCursor(CursorKey key) {
    // The first key only puts the cursor on kCursorStart; its direction is not used.
    cursor_ = cursor_ ? NextCursorZone(metrics_, *cursor_, key) : kCursorStart;
    return restOn(*cursor_);
}

PageChanges AircraftPage::cursorClicked(Button button) {
    PageChanges changes;
    if (!cursor_) {
        changes |= placeCursor();
    }
    const Zone zone = *cursor_;
    const bool aircraft = zone.kind == ZoneKind::AircraftCell;
    // Visibility is tested apart from the zone because hideAllCells and a middle release clear the
    // masks but leave hoverZone_ alone. Any zone that is not an aircraft cell is treated as an
    // option row here.
    const bool shown = aircraft ? aircraftCellVisible(zone.index) : optionCellVisible(zone.index);
    if (hoverZone_ != zone || !shown) {
        changes |= restOn(zone);
    }
    // The zone's cell covers its centre, so the press and the release are the
    // cell's.
    if (aircraft) {
        // With the middle button the press shows all cells and the release hides them again, so
        // the call ends with none visible and the next click hovers afresh.
        changes |= aircraftCellPressed(zone.index, button);
        changes |= aircraftCellReleased(zone.index, button);
    } else {
        changes |= optionCellReleased(button);
    }
    return changes;
}

Phrase AircraftPage::hoverHelp() const {
    // The heading is a flight's or an option row's caption; what is an
    // aircraft's name from the game's files (never translated), the number
    // of planes, or an option's caption.
    switch (hoverZone_.kind) {
        case ZoneKind::AircraftCell:
            return Say(
                "%1, choosing %2. Click or Enter: this aircraft for %2. Right click or "
                "Shift+Enter: on to the next flight. Middle click or Ctrl+Enter: hide the "
                "aircraft.",
                hoverText_.empty() ? Say("An empty place") : Verbatim(hoverText_), Say(heading_));
        case ZoneKind::OptionRow:
            // Row 0 has its own text because left and right step the count in opposite directions,
            // while on the other rows every button moves to the next choice.
            if (hoverZone_.index == 0) {
                return Say(
                    "%1: %2. Click or Enter: one plane more. Right click or Shift+Enter: "
                    "one plane less.",
                    Say(heading_), hoverText_);
            }
            return Say("%1: %2. Click or Enter: the next choice.", Say(heading_), Say(hoverText_));
        case ZoneKind::Margin:
        case ZoneKind::RightEdgeStrip:
            break;
    }
    return Say(
        "The aircraft and the options. Point at a part of the picture, or move over it with the "
        "arrow keys, to see its choices.");
}

std::vector<Zone> AircraftPage::shownCellZones() const {
    std::vector<Zone> zones;
    for (int i = 0; i < 32; ++i) {
        if (aircraftCellVisible(i))
            zones.push_back({ZoneKind::AircraftCell, i});
    }
    for (int m = 0; m < kOptionRows; ++m) {
        if (optionCellVisible(m))
            zones.push_back({ZoneKind::OptionRow, m});
    }
    return zones;
}

PageChanges AircraftPage::hideAllCells() {
    PageChanges changes;
    // Every visible cell becomes hidden, so the old masks are themselves the list of changes.
    // Captions, hoverRow_ and hoverZone_ are kept.
    changes.aircraftCells = aircraftVisible_;
    changes.optionCells = optionVisible_;
    aircraftVisible_ = 0;
    optionVisible_ = 0;
    return changes;
}

PageChanges AircraftPage::showLastMission(std::string_view caption) {
    PageChanges changes;
    showPicture(0, changes);
    // Merged rather than assigned, so that the picture flag set just before survives.
    changes |= hideAllCells();
    changes.report = assignIfDiffers(report_, caption);
    return changes;
}

}  // namespace sortie::app
