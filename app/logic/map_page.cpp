#include "app/logic/map_page.h"

#include <cmath>
#include <utility>

namespace sortie::app {

using map::kMarkerRadius;
using mission::kAirfieldSuffix;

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

WorldPoint PointerLabelPlace(float x, float y, double labelWidth) {
    WorldPoint place{x + 2 * kMarkerRadius, y - kMarkerRadius};
    const double right = static_cast<double>(place.x) + labelWidth;
    const double mirroredLeft = static_cast<double>(x) - 2.0 * kMarkerRadius - labelWidth;
    if (right > static_cast<double>(map::world::kRight) &&
        mirroredLeft >= static_cast<double>(map::world::kLeft)) {
        place.x = static_cast<float>(mirroredLeft);
    }
    if (static_cast<double>(place.y) < static_cast<double>(map::world::kTop)) {
        place.y = y + kMarkerRadius;
    }
    return place;
}

void TargetMapPage::TargShow(const gamedata::TargetTable& table) {
    targets_.clear();
    targets_.reserve(table.targets.size());
    for (const gamedata::Target& t : table.targets) {
        targets_.push_back({t.X, t.Z, t.name, t.airfield, map::world::StrictlyInside(t.X, t.Z)});
    }
    if (currentRow_ >= rows()) {
        currentRow_ = 0;
    }
}

std::vector<map::PixelCircle> TargetMapPage::MarkerCircles(int W, int H) const {
    std::vector<map::PixelCircle> circles;
    const double radius = map::world::PixelLength(kMarkerRadius, W);
    for (const MapTarget& t : targets_) {
        if (t.marked) {
            circles.push_back({map::world::PixelX(t.X, W), map::world::PixelY(t.Z, H), radius});
        }
    }
    return circles;
}

map::Picture TargetMapPage::MarkerOverlay(int W, int H) const {
    return map::DrawMarkers(MarkerCircles(W, H), W, H);
}

MapPageChanges TargetMapPage::pointerMoved(float x, float y) {
    MapPageChanges changes;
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
        const double dz = pz - t.Z;
        if (std::sqrt(dx * dx + dz * dz) < r) {
            found = k;
            break;
        }
    }
    // Every step of the scan clears both labels and sets Label10's font to 10.
    if (pointerLabelFontSize_ != 10) {
        pointerLabelFontSize_ = 10;
        changes.labels = true;
    }
    if (found == 0) {
        if (!pointedName_.empty() || !pointerLabel_.empty()) {
            pointedName_.clear();
            pointerLabel_.clear();
            changes.labels = true;
        }
        return changes;
    }
    const MapTarget& target = targets_[found - 1];
    const bool suffix = target.airfield && pickMode_ == kHomeBaseMode;
    if (pointedName_ != target.name || !isNameWithSuffix(pointerLabel_, target.name, suffix)) {
        pointedName_ = target.name;
        pointerLabel_ = target.name;
        if (suffix) {
            pointerLabel_ += kAirfieldSuffix;
        }
        changes.labels = true;
    }
    pointer_ = {x, y};
    const WorldPoint place = PointerLabelPlace(x, y, pointerLabelWidth_);
    if (!(place == pointerLabelPlace_)) {
        pointerLabelPlace_ = place;
        changes.pointerLabelPlace = true;
    }
    if (currentRow_ != found) {
        currentRow_ = found;
        changes.currentRow = true;
    }
    return changes;
}

MapPageChanges TargetMapPage::setPointerLabelWidth(double width) {
    MapPageChanges changes;
    pointerLabelWidth_ = width;
    if (pointerLabel_.empty()) {
        return changes;  // no name floats: its place waits for the next target
    }
    const WorldPoint place = PointerLabelPlace(pointer_.x, pointer_.y, width);
    if (!(place == pointerLabelPlace_)) {
        pointerLabelPlace_ = place;
        changes.pointerLabelPlace = true;
    }
    return changes;
}

MapPageChanges TargetMapPage::setCurrentRow(int row) {
    MapPageChanges changes;
    if (row >= 1 && row < rows() && row != currentRow_) {
        currentRow_ = row;
        changes.currentRow = true;
    }
    return changes;
}

MapPageChanges TargetMapPage::selectPickMode(int mode) {
    MapPageChanges changes;
    if ((mode == kMissionTargetMode || mode == kHomeBaseMode) && mode != pickMode_) {
        pickMode_ = mode;
        changes.pickMode = true;
    }
    return changes;
}

std::optional<TargetPick> TargetMapPage::click() {
    // Before any hover or grid selection, or with no targets, there is no
    // target row to take; a record past 16 bits would be stored as another.
    if (currentRow_ < 1 || currentRow_ >= rows()) {
        return std::nullopt;
    }
    const int record = currentRow_ - 1;
    if (record > kLargestPickableRecord) {
        return std::nullopt;
    }
    // The home base is taken whether or not an airfield names it.
    const int place =
        pickMode_ == kMissionTargetMode ? mission::kTargetPlace : mission::kHomeBasePlace;
    pickMode_ = pickMode_ == kMissionTargetMode ? kHomeBaseMode : kMissionTargetMode;
    return TargetPick{place, record};
}

}  // namespace sortie::app
