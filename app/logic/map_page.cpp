#include "app/logic/map_page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/logic/target_search.h"

namespace sortie::app {

using map::kMarkerRadius;
using mission::kAirfieldSuffix;

namespace {

bool isNameWithSuffix(const std::string& text, std::string_view name, bool suffix) {
    const std::string_view view(text);
    if (!suffix) {
        return view == name;
    }
    return view.size() == name.size() + kAirfieldSuffix.size() && view.starts_with(name) &&
           view.ends_with(kAirfieldSuffix);
}

// The cells of the target index: from r left of and above the world, so
// that a target more than r outside the world lies in none; 2 r a side, or a
// whole part of it when there are many targets.
constexpr std::int64_t kReach = static_cast<std::int64_t>(kMarkerRadius);
static_assert(kReach == kMarkerRadius, "the radius is a whole number of world units");
constexpr std::int64_t kWidestCell = 2 * kReach;
constexpr std::int64_t kCellsLeft = map::world::kLeft - kReach;
constexpr std::int64_t kCellsTop = map::world::kTop - kReach;
constexpr std::int64_t kCellsWidth = map::world::kWidth + 2 * kReach;
constexpr std::int64_t kCellsHeight = map::world::kHeight + 2 * kReach;
// About 20 targets to a widest cell at 65,535 (3,321 of them) is cut to one
// or two by cells a quarter as wide; past eight parts a pointer's square
// would visit more cells than it saves tests.
constexpr int kMostCellParts = 8;

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// The cell column (or row) of a coordinate counted from the cells' first
// edge, -1 before the first, cells past the last.
int cellOf(double offset, std::int64_t size, int cells) {
    if (offset < 0) {
        return -1;
    }
    return static_cast<int>(
        std::min<double>(std::floor(offset / static_cast<double>(size)), cells));
}

// Doubles throughout: the differences of 32-bit coordinates and their
// squares are exact there, and a pointer far off (or NaN) finds nothing.
bool within(const MapTarget& t, double px, double pz) {
    const double dx = px - t.X;
    const double dz = pz - t.Z;
    // The comparison is strict: a pointer exactly kMarkerRadius away misses the target.
    return std::sqrt(dx * dx + dz * dz) < static_cast<double>(kMarkerRadius);
}

}  // namespace

WorldPoint PointerLabelPlace(float x, float y, double labelWidth) {
    WorldPoint place{x + 2 * kMarkerRadius, y - kMarkerRadius};
    const double right = static_cast<double>(place.x) + labelWidth;
    const double mirroredLeft = static_cast<double>(x) - 2.0 * kMarkerRadius - labelWidth;
    // Both sides are worked out before choosing. With a radius of 10, the pointer at x 100 and a
    // width of 50, the label spans 120 to 170 on the right or 30 to 80 on the left; it moves left
    // just when 170 is past the right edge and 30 is still inside the left one.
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
    names_ = table.names();
    for (const gamedata::Target& t : table.targets) {
        targets_.push_back({t.X, t.Z, t.name, t.airfield, map::world::StrictlyInside(t.X, t.Z)});
    }

    // Each target in about one cell of its own (sqrt of the targets to a
    // widest cell, parts a side).
    const double perWidest =
        static_cast<double>(targets_.size()) /
        static_cast<double>(CeilDiv(kCellsWidth, kWidestCell) * CeilDiv(kCellsHeight, kWidestCell));
    const int parts = std::clamp(static_cast<int>(std::sqrt(perWidest)), 1, kMostCellParts);
    cellSize_ = CeilDiv(kWidestCell, parts);
    cellColumns_ = static_cast<int>(CeilDiv(kCellsWidth, cellSize_));
    cellRows_ = static_cast<int>(CeilDiv(kCellsHeight, cellSize_));

    // Counted, then placed: every cell's targets stay in record order.
    std::vector<int> cellOfTarget(targets_.size(), -1);
    cellStart_.assign(static_cast<std::size_t>(cellColumns_) * cellRows_ + 1, 0);
    for (std::size_t k = 0; k < targets_.size(); ++k) {
        const int column =
            cellOf(static_cast<double>(targets_[k].X - kCellsLeft), cellSize_, cellColumns_);
        const int row =
            cellOf(static_cast<double>(targets_[k].Z - kCellsTop), cellSize_, cellRows_);
        if (column >= 0 && column < cellColumns_ && row >= 0 && row < cellRows_) {
            cellOfTarget[k] = row * cellColumns_ + column;
            ++cellStart_[cellOfTarget[k] + 1];
        }
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) {
        cellStart_[c] += cellStart_[c - 1];
    }
    cellTargets_.assign(cellStart_.back(), 0);
    std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t k = 0; k < targets_.size(); ++k) {
        if (cellOfTarget[k] >= 0) {
            cellTargets_[next[cellOfTarget[k]]++] = static_cast<int>(k);
        }
    }

    if (currentRow_ >= rows()) {
        currentRow_ = 0;
    }
    if (keyRow_ >= rows()) {
        keyRow_ = 0;
    } else if (keyRow_ > 0) {
        pointedName_ = targets_[keyRow_ - 1].name;
    }
    foldedNames_.clear();
    foldedStart_.clear();
    findMatches();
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

std::vector<map::MarkerStyle> TargetMapPage::MarkerStyles() const {
    std::vector<map::MarkerStyle> styles;
    if (!searching() && keyRow_ == 0) {
        return styles;
    }
    // Without a search every row is found: all normal but the keyboard's.
    const map::MarkerStyle found =
        keyRow_ == 0 ? map::MarkerStyle::Highlighted : map::MarkerStyle::Normal;
    auto match = matchingRows_.begin();
    for (std::size_t k = 0; k < targets_.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        // Both sequences ascend, so one pass is enough. With rows 2 and 5 matching, row 3 moves
        // match on to 5, and rows 3 and 4 count as not found.
        while (match != matchingRows_.end() && *match < row) {
            ++match;
        }
        // MarkerCircles makes no circle for an unmarked target; a style here would shift the
        // styles of all later circles by one.
        if (!targets_[k].marked) {
            continue;
        }
        if (row == keyRow_) {
            styles.push_back(map::MarkerStyle::Highlighted);
        } else if (match != matchingRows_.end() && *match == row) {
            styles.push_back(found);
        } else {
            styles.push_back(map::MarkerStyle::Dimmed);
        }
    }
    return styles;
}

map::Picture TargetMapPage::MarkerOverlay(int W, int H) const {
    return map::DrawMarkers(MarkerCircles(W, H), W, H, MarkerStyles());
}

MapPageChanges TargetMapPage::setSearch(std::string_view text) {
    MapPageChanges changes;
    if (text != search_) {
        search_ = text;
        findMatches();
        changes.search = true;
    }
    return changes;
}

void TargetMapPage::findMatches() {
    matchingRows_.clear();
    matchingRows_.reserve(targets_.size());
    const std::string folded = FoldForSearch(search_);
    if (!folded.empty() && foldedStart_.size() != targets_.size() + 1) {
        foldedNames_.clear();
        foldedStart_.clear();
        foldedStart_.reserve(targets_.size() + 1);
        foldedStart_.push_back(0);
        for (const MapTarget& t : targets_) {
            foldedNames_ += FoldForSearch(t.name);
            foldedStart_.push_back(static_cast<std::uint32_t>(foldedNames_.size()));
        }
        foldedNames_.shrink_to_fit();
    }
    for (std::size_t k = 0; k < targets_.size(); ++k) {
        if (folded.empty() ||
            std::string_view(foldedNames_)
                    .substr(foldedStart_[k], foldedStart_[k + 1] - foldedStart_[k])
                    .find(folded) != std::string_view::npos) {
            matchingRows_.push_back(static_cast<int>(k) + 1);
        }
    }
}

Phrase TargetMapPage::noMatchText() const {
    if (!noMatch()) {
        return {};
    }
    return Say("No target\u2019s name holds \u201C%1\u201D", search_);
}

int TargetMapPage::searchPickRow() const {
    if (matchingRows_.empty()) {
        return 0;
    }
    // The binary search relies on findMatches adding rows in ascending order. A current row of 0
    // is never among them, so it falls through to the first match.
    if (std::binary_search(matchingRows_.begin(), matchingRows_.end(), currentRow_)) {
        return currentRow_;
    }
    return matchingRows_.front();
}

std::optional<MapRoute> TargetMapPage::route(const mission::MissionSelections& s, int W,
                                             int H) const {
    const int home = s.places[mission::kHomeBasePlace];
    const int target = s.places[mission::kTargetPlace];
    const int count = static_cast<int>(targets_.size());
    if (home < 0 || home >= count || target < 0 || target >= count) {
        return std::nullopt;
    }
    const MapTarget& from = targets_[home];
    const MapTarget& to = targets_[target];
    // The middle of the pixel that holds the place, where its marker is centred.
    auto at = [W, H](const MapTarget& t) {
        return map::PixelPoint{std::floor(map::world::PixelX(t.X, W)) + 0.5,
                               std::floor(map::world::PixelY(t.Z, H)) + 0.5};
    };
    return MapRoute{at(from), at(to), std::string(from.name), std::string(to.name),
                    map::BearingDegrees(from.X, from.Z, to.X, to.Z)};
}

MapPageChanges TargetMapPage::pointerMoved(float x, float y) {
    MapPageChanges changes;
    if (targets_.empty()) {
        return changes;  // no row to scan: nothing is touched
    }
    const int found =
        rowUnder(std::nearbyint(static_cast<double>(x)), std::nearbyint(static_cast<double>(y)));
    // Every step of the scan clears both labels and sets Label10's font to 10.
    if (pointerLabelFontSize_ != 10) {
        pointerLabelFontSize_ = 10;
        changes.labels = true;
    }
    if (found == 0) {
        nameNothing(changes);
        return changes;
    }
    if (keyRow_ > 0 && found != keyRow_) {
        keyRow_ = 0;
        changes.markers = true;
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

void TargetMapPage::nameNothing(MapPageChanges& changes) {
    // The keyboard's row stays named while the pointer names nothing.
    if (keyRow_ > 0) {
        const std::string_view kept = targets_[keyRow_ - 1].name;
        if (pointedName_ != kept || !pointerLabel_.empty()) {
            pointedName_ = kept;
            pointerLabel_.clear();
            changes.labels = true;
        }
        return;
    }
    if (!pointedName_.empty() || !pointerLabel_.empty()) {
        pointedName_.clear();
        pointerLabel_.clear();
        changes.labels = true;
    }
}

MapPageChanges TargetMapPage::pointerLeft() {
    MapPageChanges changes;
    if (!targets_.empty())
        nameNothing(changes);
    return changes;
}

int TargetMapPage::rowUnder(double px, double pz) const {
    const bool inWorld = px >= static_cast<double>(map::world::kLeft) &&
                         px <= static_cast<double>(map::world::kRight) &&
                         pz >= static_cast<double>(map::world::kTop) &&
                         pz <= static_cast<double>(map::world::kBottom);
    if (!inWorld) {
        // Off the picture (only a caller of the model gets here): every row.
        for (int k = rows() - 1; k >= 1; --k) {
            if (within(targets_[k - 1], px, pz)) {
                return k;
            }
        }
        return 0;
    }
    const double r = kMarkerRadius;
    const int left = std::max(0, cellOf(px - r - kCellsLeft, cellSize_, cellColumns_));
    const int right =
        std::min(cellColumns_ - 1, cellOf(px + r - kCellsLeft, cellSize_, cellColumns_));
    const int top = std::max(0, cellOf(pz - r - kCellsTop, cellSize_, cellRows_));
    const int bottom = std::min(cellRows_ - 1, cellOf(pz + r - kCellsTop, cellSize_, cellRows_));
    int found = -1;  // the target, as the last row scanned from the bottom finds it
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const int cell = row * cellColumns_ + column;
            for (int i = cellStart_[cell + 1] - 1; i >= cellStart_[cell]; --i) {
                const int k = cellTargets_[i];
                if (k <= found) {
                    break;
                }
                if (within(targets_[k], px, pz)) {
                    found = k;
                    break;
                }
            }
        }
    }
    return found + 1;
}

MapPageChanges TargetMapPage::setPointerLabelWidth(double width) {
    MapPageChanges changes;
    // Stored even when no label shows, since the next pointerMoved places its label with it.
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
    if (row < 1 || row >= rows()) {
        return changes;
    }
    if (keyRow_ > 0 && row != keyRow_) {
        keyRow_ = 0;
        pointedName_.clear();
        changes.markers = true;
        changes.labels = true;
    }
    if (row != currentRow_) {
        currentRow_ = row;
        changes.currentRow = true;
    }
    return changes;
}

MapPageChanges TargetMapPage::keyMovedTo(int row) {
    MapPageChanges changes;
    if (row < 1 || row >= rows()) {
        return changes;
    }
    if (row != currentRow_) {
        currentRow_ = row;
        changes.currentRow = true;
    }
    if (row != keyRow_) {
        keyRow_ = row;
        changes.markers = true;
    }
    const std::string_view name = targets_[row - 1].name;
    if (pointedName_ != name || !pointerLabel_.empty()) {
        pointedName_ = name;
        pointerLabel_.clear();
        changes.labels = true;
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
    // The flip comes after place is taken from the old mode: a click in home base mode returns the
    // home base and leaves the page ready for the target. The result does not mention the new
    // mode, so a caller that shows it reads pickMode().
    pickMode_ = pickMode_ == kMissionTargetMode ? kHomeBaseMode : kMissionTargetMode;
    return TargetPick{place, record};
}

}  // namespace sortie::app
