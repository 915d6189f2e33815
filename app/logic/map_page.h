#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/phrase.h"
#include "gamedata/targets.h"
#include "map/markers.h"
#include "map/raster.h"
#include "map/route.h"
#include "map/world.h"
#include "mission/mission_layout.h"
#include "mission/mission_selections.h"

namespace sortie::app {

// The pick modes, Targo(0) and Targo(1).
inline constexpr int kMissionTargetMode = 0;  // "My Mission Target"
inline constexpr int kHomeBaseMode = 1;       // "My Home Base"

// The mission image keeps a record number in 16 bits.
inline constexpr int kLargestPickableRecord = mission::layout::kLargestRecord;

// One target as the map page knows it; row k of Tg is target k - 1. The
// name is a view of the table's names, which the page keeps.
struct MapTarget {
    std::int32_t X = 0;  // TargetX
    std::int32_t Z = 0;  // TargetY: the second coordinate, plotted on the Z axis
    gamedata::TargetName name;
    bool airfield = false;  // a valid airbase: some airfield names it
    bool marked = false;    // strictly inside the world rectangle
};

// A point in world units (single precision, as the pointer reports it).
struct WorldPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// What an operation of the map page changed, so that a widget repaints only that.
struct MapPageChanges {
    bool labels = false;             // Label6, Label10 (text or font size)
    bool pointerLabelPlace = false;  // Label10's place
    bool currentRow = false;         // Tg's current row
    bool pickMode = false;           // Targo
    bool search = false;             // targetSearch: Tg's rows and the markers' styles
    bool markers = false;            // the markers' styles alone
    bool any() const {
        return labels || pointerLabelPlace || currentRow || pickMode || search || markers;
    }
};

// What a click on the map picks: which place (mission::kTargetPlace or
// kHomeBasePlace) takes which record. The session applies it with
// mission::PickPlace and rebuilds.
struct TargetPick {
    int place = 0;
    int record = 0;
};

// The mission's route on the map picture: the home base's and the target's
// places in picture pixels, their names and the bearing from one to the other.
struct MapRoute {
    map::PixelPoint home;
    map::PixelPoint target;
    std::string homeName;
    std::string targetName;
    std::optional<int> bearing;  // whole degrees, none for one place to itself
};

// Label10's place (its top-left corner) for the pointer at (x, y): right of
// and above the pointer. A label of labelWidth world units that would pass the
// map's right edge goes left of the pointer, and one that would pass the top
// edge goes below it: the same offsets mirrored, so it is never cut there. A
// label too wide for either side keeps the right side.
WorldPoint PointerLabelPlace(float x, float y, double labelWidth);

// The target map page's state: the targets' coordinates and markers, the
// hover labels, the current row of Tg and the pick mode.
class TargetMapPage {
public:
    // TargShow: takes every target's coordinates and decides its marker.
    // Keeps the current row when it is still a target row, else row 0 (none).
    void TargShow(const gamedata::TargetTable& table);

    const std::vector<MapTarget>& targets() const { return targets_; }
    // Rows of Tg, the header row included.
    int rows() const { return static_cast<int>(targets_.size()) + 1; }

    // The red outlines of the marked targets in a W x H picture.
    std::vector<map::PixelCircle> MarkerCircles(int W = map::world::kPictureWidth,
                                                int H = map::world::kPictureHeight) const;
    // Each circle's style, in the order of MarkerCircles: while a search
    // holds text the found targets are highlighted and the others dimmed;
    // without one, nothing (all normal). While the keyboard names a row its
    // marker alone is highlighted, the found ones (if any search) normal and
    // the rest dimmed, so that the named one stands out among the found.
    std::vector<map::MarkerStyle> MarkerStyles() const;
    // The markers alone, drawn into a transparent W x H picture that the map
    // page lays over the terrain: what the user sees is what this draws.
    map::Picture MarkerOverlay(int W = map::world::kPictureWidth,
                               int H = map::world::kPictureHeight) const;

    // targetSearch: the text typed. Tg shows the rows whose target's name
    // holds it, ignoring letter case and accents; every row for no text.
    MapPageChanges setSearch(std::string_view text);
    const std::string& search() const { return search_; }
    bool searching() const { return !search_.empty(); }
    // The rows Tg shows, in order.
    const std::vector<int>& matchingRows() const { return matchingRows_; }
    // Whether the search finds nothing, so that Tg says so in place of rows.
    bool noMatch() const { return matchingRows_.empty() && !targets_.empty(); }
    // That line, in its parts; empty when something is found.
    Phrase noMatchText() const;
    // The row that Enter in the search picks: the current row when Tg shows
    // it, else the first row shown; 0 when none is shown.
    int searchPickRow() const;

    // The route of these selections in a W x H picture; nothing while either
    // place is no row of Tg.
    std::optional<MapRoute> route(const mission::MissionSelections& s,
                                  int W = map::world::kPictureWidth,
                                  int H = map::world::kPictureHeight) const;

    // The pointer at (x, y) in world units: scans from the last row down for
    // the first target within r; labels name it (with " (Airfield)" on
    // Label10 for an airbase in home base mode), Label10 floats beside the
    // pointer and its row becomes the current row. Over no target the labels
    // are empty and the current row stays. While the keyboard names a row,
    // the pointer over another target takes over (the row's highlight goes);
    // over no target Label6 keeps the keyboard's name.
    MapPageChanges pointerMoved(float x, float y);
    // The pointer left the map: both labels are emptied as over no target,
    // Label6 keeping the keyboard's name; the current row stays.
    MapPageChanges pointerLeft();

    // Label10's width in world units, once the widget knows it for the new
    // text: the place is decided again for the last pointer over a target.
    MapPageChanges setPointerLabelWidth(double width);

    // The user selects a row of Tg. Rows other than 1 to rows() - 1 are refused.
    // Another row than the one the keyboard named ends that naming, and
    // Label6, which named it, is emptied.
    MapPageChanges setCurrentRow(int row);

    // The keyboard moved Tg's current row: the row becomes current and is
    // named as the pointer names a target, Label6 with its name and its
    // marker highlighted, until the pointer names another target or another
    // row is selected. Label10, which floats by the pointer, is emptied.
    // Rows other than 1 to rows() - 1 are refused.
    MapPageChanges keyMovedTo(int row);
    // The row the keyboard names, 0 for none.
    int keyRow() const { return keyRow_; }

    // The user selects Targo(mode); other values are refused.
    MapPageChanges selectPickMode(int mode);

    // Click on the map: the current row is picked as the mission target
    // (Targo(0)) or the home base (Targo(1)), and the mode flips. Nothing
    // when the current row is no target row or its record does not fit 16 bits.
    std::optional<TargetPick> click();

    // Label6: the target under the pointer, or the row the keyboard names.
    const std::string& pointedName() const { return pointedName_; }
    const std::string& pointerLabel() const { return pointerLabel_; }    // Label10
    WorldPoint pointerLabelPlace() const { return pointerLabelPlace_; }  // Label10's place
    int pointerLabelFontSize() const { return pointerLabelFontSize_; }   // Label10's font
    int currentRow() const { return currentRow_; }
    int pickMode() const { return pickMode_; }  // Targo

private:
    // The last row whose target lies within the marker radius of the
    // (rounded) pointer, 0 for none.
    int rowUnder(double px, double pz) const;
    // The labels as over no target.
    void nameNothing(MapPageChanges& changes);
    // matchingRows_ for search_.
    void findMatches();

    std::vector<MapTarget> targets_;
    std::shared_ptr<const gamedata::NameStore> names_;  // what the targets' names view
    // The targets by square cells of the world widened by the marker radius:
    // a pointer inside the world tests only the targets of the cells within
    // that radius of it. Cell c holds cellTargets_[cellStart_[c]] up to
    // cellStart_[c + 1], in record order. The cells are cellSize_ a side, a
    // whole part of 2 r: the more targets, the smaller, so that a cell holds
    // a few.
    std::int64_t cellSize_ = 0;
    int cellColumns_ = 0;
    int cellRows_ = 0;
    std::vector<int> cellStart_;
    std::vector<int> cellTargets_;
    std::string search_;
    std::vector<int> matchingRows_;  // every row while there is no search
    // For the search, made at its first use: every name folded, one after
    // the other; target k's from foldedStart_[k] to foldedStart_[k + 1].
    std::string foldedNames_;
    std::vector<std::uint32_t> foldedStart_;
    std::string pointedName_;
    std::string pointerLabel_;
    WorldPoint pointerLabelPlace_;
    WorldPoint pointer_;  // the last pointer over a target
    double pointerLabelWidth_ = 0;
    int pointerLabelFontSize_ = 12;
    int currentRow_ = 0;
    int keyRow_ = 0;
    int pickMode_ = kHomeBaseMode;
};

}  // namespace sortie::app
