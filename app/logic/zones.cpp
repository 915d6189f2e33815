/*
 * Translates between positions on the aircraft picture and its zones, and moves the keyboard
 * cursor from zone to zone. ZoneAt goes from a point to a zone and ZoneRect goes back. The two
 * must keep the same grid and margin, or frames and cursor would stop matching what hovering
 * shows. NextCursorZone relies on ZoneRect to reject zones without an area and on ZoneCentre to
 * cross between the grid and the option column. The functions hold no state and work from the
 * metrics passed in.
 */
#include "app/logic/zones.h"

#include <algorithm>
#include <cmath>

namespace sortie::app {

namespace {

constexpr float kStripWidth = 10.0f;
constexpr float kMarginWidth = 200.0f;
constexpr int kAircraftRows = 8;
constexpr double kCellHeight = 1200.0;
constexpr double kOptionCellHeight = 800.0;

// Rounds down even below zero, where a plain cast would turn -0.5 into 0. The divisor must not be
// 0.
int floorQuotient(double value, int divisor) {
    return static_cast<int>(std::floor(value / divisor));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Zone& zone) {
    switch (zone.kind) {
        case ZoneKind::RightEdgeStrip:
            return out << "right-edge strip";
        case ZoneKind::Margin:
            return out << "margin";
        case ZoneKind::AircraftCell:
            return out << "aircraft cell " << zone.index;
        case ZoneKind::OptionRow:
            return out << "option row " << zone.index;
    }
    // Reached only for a value outside the enumerators; nothing is printed then.
    return out;
}

Zone ZoneAt(const ZoneMetrics& m, float x, float y) {
    // Tested first because the strip lies within the right margin. With W = 11580, x = 11575 is
    // strip and x = 11500 is margin. Here y plays no part.
    if (x > m.W - kStripWidth) {
        return {ZoneKind::RightEdgeStrip, 0};
    }
    // Written as "not inside" so that a position that is not a number falls
    // in the margin and never reaches the divisions.
    bool inside = x >= kMarginWidth && y >= kMarginWidth && x <= m.W - kMarginWidth &&
                  y <= m.H - kMarginWidth;
    if (!inside) {
        return {ZoneKind::Margin, 0};
    }
    // Inside the margin W and H are at least 400, so no metric is 0, and the
    // floors keep col <= 4, row <= 7 and m <= 10; the clamps only guard that.
    int col = floorQuotient(x, m.ZoneColWidth);
    if (col < kAircraftColumns) {
        int row = std::min(floorQuotient(y, m.ZoneRowHeight), kAircraftRows - 1);
        return {ZoneKind::AircraftCell, col + kAircraftColumns * row};
    }
    return {ZoneKind::OptionRow, std::min(floorQuotient(y, m.OptionRowHeight), kOptionRows - 1)};
}

CellRect ZoneRect(const ZoneMetrics& m, Zone zone) {
    // The grid cell's sides, then the margin's; the last row of each column
    // reaches down to the margin, as ZoneAt clamps it.
    double left = 0, top = 0, right = 0, bottom = 0;
    // The index is checked as well as the kind, so a cell 32 or an option row 11 gets the empty
    // rectangle.
    if (zone.kind == ZoneKind::AircraftCell && zone.index >= 0 &&
        zone.index < kAircraftColumns * kAircraftRows) {
        const int col = zone.index % kAircraftColumns;
        const int row = zone.index / kAircraftColumns;
        left = static_cast<double>(m.ZoneColWidth) * col;
        right = left + m.ZoneColWidth;
        top = static_cast<double>(m.ZoneRowHeight) * row;
        bottom = row == kAircraftRows - 1 ? m.H : top + m.ZoneRowHeight;
    } else if (zone.kind == ZoneKind::OptionRow && zone.index >= 0 && zone.index < kOptionRows) {
        left = static_cast<double>(m.ZoneColWidth) * kAircraftColumns;
        right = m.W;
        top = static_cast<double>(m.OptionRowHeight) * zone.index;
        bottom = zone.index == kOptionRows - 1 ? m.H : top + m.OptionRowHeight;
    } else {
        return {};
    }
    // Cell 0 spans 0 to 2316 by 0 to 1338 in the grid. The margin moves its left and top to 200,
    // leaving 2116 by 1138.
    left = std::max(left, static_cast<double>(kMarginWidth));
    top = std::max(top, static_cast<double>(kMarginWidth));
    right = std::min(right, static_cast<double>(m.W - kMarginWidth));
    bottom = std::min(bottom, static_cast<double>(m.H - kMarginWidth));
    // A picture too small for the zone gives an empty rectangle and not a negative size; callers
    // test for that.
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

// For cell 0 the centre is (1258, 769). It is taken after the margin cut, so it lies inside the
// visible part of an edge cell.
ZonePoint ZoneCentre(const ZoneMetrics& m, Zone zone) {
    const CellRect r = ZoneRect(m, zone);
    if (r.width <= 0 || r.height <= 0) {
        return {};
    }
    return {static_cast<float>(r.left + r.width / 2), static_cast<float>(r.top + r.height / 2)};
}

Zone NextCursorZone(const ZoneMetrics& m, Zone from, CursorKey key) {
    // Turns away the strip, the margin, indexes out of range and pictures too small for zones.
    // What remains has an area, so the metrics divided by below are not 0.
    if (ZoneRect(m, from).width <= 0) {
        return kCursorStart;
    }
    const int n = from.index;
    if (from.kind == ZoneKind::AircraftCell) {
        const int col = n % kAircraftColumns;
        const int row = n / kAircraftColumns;
        switch (key) {
            case CursorKey::Up:
                return {ZoneKind::AircraftCell, row > 0 ? n - kAircraftColumns : n};
            case CursorKey::Down:
                return {ZoneKind::AircraftCell, row < kAircraftRows - 1 ? n + kAircraftColumns : n};
            case CursorKey::Left:
                return {ZoneKind::AircraftCell, col > 0 ? n - 1 : n};
            case CursorKey::Right:
                if (col < kAircraftColumns - 1) {
                    return {ZoneKind::AircraftCell, n + 1};
                }
                // Matches by height, since 8 cell rows stand beside 11 option rows. Cell 7 has its
                // centre at y = 2007, and 2007 / 973 gives option row 2.
                return {ZoneKind::OptionRow,
                        std::clamp(floorQuotient(ZoneCentre(m, from).y, m.OptionRowHeight), 0,
                                   kOptionRows - 1)};
        }
        return from;
    }
    switch (key) {
        case CursorKey::Up:
            return {ZoneKind::OptionRow, n > 0 ? n - 1 : n};
        case CursorKey::Down:
            return {ZoneKind::OptionRow, n < kOptionRows - 1 ? n + 1 : n};
        case CursorKey::Left: {
            // The way back need not return to the row it came from: option row 1 has its centre at
            // 1459.5 and leads to cell 7, from which Right goes to row 2.
            const int row = std::clamp(floorQuotient(ZoneCentre(m, from).y, m.ZoneRowHeight), 0,
                                       kAircraftRows - 1);
            return {ZoneKind::AircraftCell, kAircraftColumns - 1 + kAircraftColumns * row};
        }
        case CursorKey::Right:
            return from;
    }
    return from;
}

// The place of the caption, not of the zone: it is not cut by the margin, and i is not checked.
// For i = 5, column 1 and row 1, left is about 2547.6 and top 1438.1.
CellRect AircraftCellRect(const ZoneMetrics& m, int i) {
    return {m.ZoneColWidth * ((i % kAircraftColumns) + 0.1),
            100 + (0.1 + static_cast<double>(m.ZoneRowHeight) * (i / kAircraftColumns)),
            static_cast<double>(m.ZoneColWidth), kCellHeight};
}

// Starts exactly at the option column, without the tenth of a column that shifts the aircraft
// captions. Row 10 has its top at 9830.1.
CellRect OptionCellRect(const ZoneMetrics& m, int row) {
    return {static_cast<double>(m.ZoneColWidth) * kAircraftColumns,
            100 + (0.1 + static_cast<double>(m.OptionRowHeight) * row),
            static_cast<double>(m.ZoneColWidth), kOptionCellHeight};
}

}  // namespace sortie::app
