#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/targets.h"
#include "map/raster.h"
#include "map/world.h"
#include "mission/mission_selections.h"

namespace sortie::map {

// The marker radius r, for drawing and for the hover test: the picture's
// height in world units / 80 + 1, in single precision (1048577).
inline constexpr float kMarkerRadius = static_cast<float>(world::kHeight) / 80.0f + 1.0f;
inline constexpr Rgb kMarkerColour{255, 0, 0};
inline constexpr std::string_view kAirfieldSuffix = " (Airfield)";

// The pick modes, Targo(0) and Targo(1).
inline constexpr int kMissionTargetMode = 0;  // "My Mission Target"
inline constexpr int kHomeBaseMode = 1;       // "My Home Base"

// The mission image keeps a record number in 16 bits.
inline constexpr int kLargestPickableRecord = 65535;

// One target as the map page knows it; row k of Tg is target k - 1.
struct MapTarget {
    std::int32_t X = 0;  // TargetX
    std::int32_t Y = 0;  // TargetY, plotted on the Z axis
    std::string name;
    bool airfield = false;  // a valid airbase: some airfield names it
    bool marked = false;    // strictly inside the world rectangle
};

// A point in world units (single precision, as the pointer reports it).
struct WorldPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// What an operation changed, so that a widget repaints only that.
struct PageChanges {
    bool labels = false;        // Label6, Label10 (text or font size)
    bool label10Place = false;  // Label10's place
    bool currentRow = false;    // Tg's current row
    bool pickMode = false;      // Targo
    bool any() const { return labels || label10Place || currentRow || pickMode; }
};

// A click's pick: which of Text6 / Label2 (0 target, 1 home base) took which
// record. The caller then runs ShowChoice.
struct TargetPick {
    int slot = 0;
    int record = 0;
};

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
    std::vector<PixelCircle> MarkerCircles(int W = world::kPictureWidth,
                                           int H = world::kPictureHeight) const;
    // Draws them into the picture, over what it shows.
    void DrawMarkers(Picture& picture) const;

    // The pointer at (x, y) in world units: scans from the last row down for
    // the first target within r; labels name it (with " (Airfield)" on
    // Label10 for an airbase in home base mode), Label10 floats beside the
    // pointer and its row becomes the current row. Over no target the labels
    // are empty and the current row stays.
    PageChanges pointerMoved(float x, float y);

    // The user selects a row of Tg. Rows other than 1 to rows() - 1 are refused.
    PageChanges setCurrentRow(int row);

    // The user selects Targo(mode); other values are refused.
    PageChanges selectTargo(int mode);

    // Click on the map: the current row becomes the mission target (Targo(0))
    // or the home base (Targo(1)) in selections, and the mode flips. Nothing
    // when the current row is no target row or its record does not fit 16 bits.
    std::optional<TargetPick> click(mission::MissionSelections& selections);

    const std::string& Label6() const { return label6_; }
    const std::string& Label10() const { return label10_; }
    WorldPoint Label10Place() const { return label10Place_; }
    int Label10FontSize() const { return label10FontSize_; }
    int currentRow() const { return currentRow_; }
    int Targo() const { return targo_; }

private:
    std::vector<MapTarget> targets_;
    std::string label6_;
    std::string label10_;
    WorldPoint label10Place_;
    int label10FontSize_ = 12;
    int currentRow_ = 0;
    int targo_ = kHomeBaseMode;
};

}  // namespace sortie::map
