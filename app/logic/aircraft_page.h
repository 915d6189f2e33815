#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/mission_state.h"
#include "app/logic/zones.h"
#include "gamedata/phrase.h"

namespace sortie::app {

enum class Button { Left, Right, Middle };

// What an operation of the page changed, so that a view redraws only that.
// A bit or flag is set only for a real change, except where said.
struct PageChanges {
    std::uint32_t aircraftCells = 0;  // bit i: Label18(i)'s visibility or caption
    std::uint16_t optionCells = 0;    // bit m: Label21(m)'s visibility or caption
    bool heading = false;             // Label20: visibility or caption
    bool hoverText = false;           // Label11: caption (the label itself stays hidden)
    bool picture = false;             // PicShow ran (on every event inside a zone, even for the
                                      // same entry): show AircraftPage::picture() again
    bool summary = false;             // ShowChoice ran: Label9 changed, and aircraftCells has
                                      // all 32 bits since every cell caption was rewritten
    bool nation = false;              // PNat
    bool report = false;              // Label22: the last-mission report

    bool any() const {
        return aircraftCells != 0 || optionCells != 0 || heading || hoverText || picture ||
               summary || nation || report;
    }
    PageChanges& operator|=(const PageChanges& other);
    friend bool operator==(const PageChanges&, const PageChanges&) = default;
};

inline constexpr std::uint32_t kAllAircraftCells = 0xFFFFFFFFu;
inline constexpr std::uint16_t kAllOptionCells = (1u << kOptionRows) - 1;

// The model of the aircraft page (Frame2): the state that the page's controls
// hold (which cell is visible and what it reads, Label20, Label11, HoverRow,
// the picture, Label22) and the hover and choice rules that change it. It
// works on the shared MissionState: the selections, the image that the option
// groups write into, and the 32 aircraft cell captions, which live in
// MissionState::text.cellCaptions because ShowChoice rewrites them.
//
// A view turns each event into one call and redraws what the returned
// PageChanges names. Cell indices out of range are ignored (no change).
class AircraftPage {
public:
    // The page right after start-up: every cell hidden, option cells empty,
    // Label20 empty and visible, HoverRow 0, the built-in picture. The aircraft
    // cells' captions are whatever state.text.cellCaptions holds (the session runs
    // ShowChoice at start-up).
    explicit AircraftPage(MissionState& state, const ZoneMetrics& metrics = ZoneMetrics{});

    // --- What is shown (cell i from 0 to 31, row m from 0 to 10) ---
    const ZoneMetrics& metrics() const { return metrics_; }
    CellRect aircraftCellPlace(int i) const { return AircraftCellRect(metrics_, i); }  // Label18
    CellRect optionCellPlace(int m) const { return OptionCellRect(metrics_, m); }      // Label21

    bool aircraftCellVisible(int i) const { return (aircraftVisible_ >> i) & 1u; }
    const std::string& aircraftCellCaption(int i) const { return state_.text.cellCaptions[i]; }
    bool optionCellVisible(int m) const { return (optionVisible_ >> m) & 1u; }
    const std::string& optionCellCaption(int m) const { return optionCaptions_[m]; }
    // What Label21(m) will show once the pointer is over option row m, the
    // selections as they are now: for the window to lay out ahead.
    std::string optionCaptionOnHover(int m) const;
    std::uint32_t visibleAircraftCells() const { return aircraftVisible_; }
    std::uint16_t visibleOptionCells() const { return optionVisible_; }
    // The zones of the cells shown, aircraft cells first: a shown cell is
    // framed on its zone (ZoneRect), where the picture paints that cell.
    std::vector<Zone> shownCellZones() const;

    bool headingVisible() const { return headingVisible_; }      // Label20's visibility
    const std::string& heading() const { return heading_; }      // Label20
    const std::string& hoverText() const { return hoverText_; }  // Label11
    int hoverRow() const { return hoverRow_; }                   // HoverRow
    // The PicFiles entry that PicShow was last called with; none before the
    // first call, when Image2 shows its built-in picture.
    std::optional<int> picture() const { return picture_; }
    // "MSN file filename" until the first last-mission report replaces it.
    const std::string& report() const { return report_; }  // Label22
    // Whether Label22 holds a last-mission report rather than its caption.
    bool reportOnShow() const { return report_.find('\r') != std::string::npos; }
    const std::string& summary() const { return state_.text.summary; }  // Label9
    int nation() const { return state_.selections.nation; }             // PNat
    const MissionState& state() const { return state_; }

    // --- Events ---

    // The hover rule, for a pointer movement over Image2 at (x, y) relative to
    // its top-left corner. The right-edge strip changes nothing; elsewhere
    // every cell is hidden first, then the aircraft cell or the option cell
    // under the pointer is shown with its picture.
    PageChanges pointerMoved(float x, float y);

    // A button pressed over a visible aircraft cell: the middle button shows
    // all 32 cells with the captions they have; others do nothing.
    PageChanges aircraftCellPressed(int i, Button button);

    // A button released over aircraft cell i. Left: the pick rule for entry i,
    // the selector advances (also when the pick was refused), ShowChoice.
    // Right: the selector advances only. Middle: all 32 cells hidden, ShowChoice.
    PageChanges aircraftCellReleased(int i, Button button);

    // mission::PickAircraft for entry i and the flight being chosen. Neither
    // advances the selector nor rebuilds.
    PageChanges pickEntry(int i);

    // A button released over the visible option cell, or over a part of
    // Image2 that no cell covers. Both act on HoverRow: row 0 steps the number
    // of planes (left up, 12 -> 1; right down, 1 -> 12; middle keeps it), rows
    // 1 to 10 select the group's next option whatever the button, writing its
    // byte at once; then ShowChoice. Only the option cell release gives
    // Label21(HoverRow) its new caption.
    PageChanges optionCellReleased(Button button);
    PageChanges pictureReleased(Button button);

    // A click on nation member 0 "German", 1 "British" or 2 "US". Nothing
    // else follows from it.
    PageChanges nationClicked(int member);

    // --- The keyboard cursor ---
    // It stands on a zone as the pointer resting at the zone's centre: the
    // hover rule runs there whenever it moves. None until the picture first
    // has the keyboard.
    std::optional<Zone> cursor() const { return cursor_; }

    // The picture has the keyboard: the cursor stands on its zone again
    // (kCursorStart the first time), and the hover rule runs there unless
    // the last hover already was there.
    PageChanges placeCursor();
    // An arrow key: the cursor moves by NextCursorZone and the hover rule
    // runs at its new zone.
    PageChanges moveCursor(CursorKey key);
    // A key that clicks over the cursor's zone: a press and a release of the
    // button on the zone's cell, as with the pointer there. When the pointer
    // moved elsewhere since, or the cell is hidden, the hover rule runs at
    // the zone first, as a pointer moving back onto it would.
    PageChanges cursorClicked(Button button);

    // For the picture's description: what the last hover (pointer or cursor)
    // is over and what each button does there, in its parts.
    Phrase hoverHelp() const;

    // Hides all 32 aircraft cells and all 11 option cells.
    PageChanges hideAllCells();

    // The last-mission report shown: PicShow with entry 0, every cell hidden,
    // Label22 = caption. The caller runs this only when results.txt exists.
    PageChanges showLastMission(std::string_view caption);

private:
    // The hover rule as if the pointer rested at the zone's centre.
    PageChanges restOn(Zone zone);
    PageChanges optionRelease(Button button, bool overCell);
    void showPicture(int entry, PageChanges& changes);  // PicShow
    void advanceFlight(PageChanges& changes);
    void rebuild(PageChanges& changes);
    void setHeadingVisible(bool visible, PageChanges& changes);
    bool composeOptionCaption(int m);

    MissionState& state_;
    ZoneMetrics metrics_;
    std::uint32_t aircraftVisible_ = 0;
    std::uint16_t optionVisible_ = 0;
    std::array<std::string, kOptionRows> optionCaptions_;
    bool headingVisible_ = true;
    std::string heading_;
    std::string hoverText_;
    int hoverRow_ = 0;
    Zone hoverZone_;  // the zone of the last hover that was not the right-edge strip
    std::optional<Zone> cursor_;
    std::optional<int> picture_;
    std::string report_ = "MSN file filename";
};

}  // namespace sortie::app
