#include "map/target_map_page.h"

#include <cmath>
#include <utility>

namespace sortie::map {

namespace {

bool isNameWithSuffix(const std::string& text, const std::string& name, bool suffix) {
    const std::string_view view(text);
    if (!suffix) {
        return view == name;
    }
    return view.size() == name.size() + kAirfieldSuffix.size() && view.starts_with(name) &&
           view.ends_with(kAirfieldSuffix);
}

}  // namespace

void TargetMapPage::TargShow(const gamedata::TargetTable& table) {
    targets_.clear();
    targets_.reserve(table.targets.size());
    for (const gamedata::Target& t : table.targets) {
        targets_.push_back({t.X, t.Z, t.name, t.airfield, world::StrictlyInside(t.X, t.Z)});
    }
    if (currentRow_ >= rows()) {
        currentRow_ = 0;
    }
}

std::vector<PixelCircle> TargetMapPage::MarkerCircles(int W, int H) const {
    std::vector<PixelCircle> circles;
    const double radius = world::PixelLength(kMarkerRadius, W);
    for (const MapTarget& t : targets_) {
        if (t.marked) {
            circles.push_back({world::PixelX(t.X, W), world::PixelY(t.Y, H), radius});
        }
    }
    return circles;
}

void TargetMapPage::DrawMarkers(Picture& picture) const {
    for (const PixelCircle& circle : MarkerCircles(picture.width, picture.height)) {
        DrawCircle(picture, circle, kMarkerColour);
    }
}

PageChanges TargetMapPage::pointerMoved(float x, float y) {
    PageChanges changes;
    if (targets_.empty()) {
        return changes;  // no row to scan: nothing is touched
    }
    // Doubles throughout: the differences of 32-bit coordinates and their
    // squares are exact there, and a pointer far off (or NaN) finds nothing.
    const double r = kMarkerRadius;
    const double px = std::nearbyint(static_cast<double>(x));
    const double pz = std::nearbyint(static_cast<double>(y));
    int found = 0;
    for (int k = rows() - 1; k >= 1; --k) {
        const MapTarget& t = targets_[k - 1];
        const double dx = px - t.X;
        const double dz = pz - t.Y;
        if (std::sqrt(dx * dx + dz * dz) < r) {
            found = k;
            break;
        }
    }
    // Every step of the scan clears both labels and sets Label10's font to 10.
    if (label10FontSize_ != 10) {
        label10FontSize_ = 10;
        changes.labels = true;
    }
    if (found == 0) {
        if (!label6_.empty() || !label10_.empty()) {
            label6_.clear();
            label10_.clear();
            changes.labels = true;
        }
        return changes;
    }
    const MapTarget& target = targets_[found - 1];
    const bool suffix = target.airfield && targo_ == kHomeBaseMode;
    if (label6_ != target.name || !isNameWithSuffix(label10_, target.name, suffix)) {
        label6_ = target.name;
        label10_ = target.name;
        if (suffix) {
            label10_ += kAirfieldSuffix;
        }
        changes.labels = true;
    }
    const WorldPoint place{x + 2 * kMarkerRadius, y - kMarkerRadius};
    if (!(place == label10Place_)) {
        label10Place_ = place;
        changes.label10Place = true;
    }
    if (currentRow_ != found) {
        currentRow_ = found;
        changes.currentRow = true;
    }
    return changes;
}

PageChanges TargetMapPage::setCurrentRow(int row) {
    PageChanges changes;
    if (row >= 1 && row < rows() && row != currentRow_) {
        currentRow_ = row;
        changes.currentRow = true;
    }
    return changes;
}

PageChanges TargetMapPage::selectTargo(int mode) {
    PageChanges changes;
    if ((mode == kMissionTargetMode || mode == kHomeBaseMode) && mode != targo_) {
        targo_ = mode;
        changes.pickMode = true;
    }
    return changes;
}

std::optional<TargetPick> TargetMapPage::click(mission::MissionSelections& selections) {
    // Before any hover or grid selection, or with no targets, there is no
    // target row to take; a record past 16 bits would be stored as another.
    if (currentRow_ < 1 || currentRow_ >= rows()) {
        return std::nullopt;
    }
    const int record = currentRow_ - 1;
    if (record > kLargestPickableRecord) {
        return std::nullopt;
    }
    const std::string& name = targets_[record].name;
    const int slot = targo_;
    if (slot == kMissionTargetMode) {
        selections.Label2[0] = name;
        targo_ = kHomeBaseMode;
    } else {
        // The home base is taken whether or not an airfield names it.
        selections.Label2[1] = name;
        selections.Label2[1] += kAirfieldSuffix;
        targo_ = kMissionTargetMode;
    }
    selections.Text6[slot] = record;
    return TargetPick{slot, record};
}

}  // namespace sortie::map
