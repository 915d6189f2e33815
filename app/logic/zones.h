#pragma once

#include <ostream>

namespace sortie::app {

// The aircraft page's picture Image2 as laid out, in form units (1/1440 inch),
// and its place in the page Frame2.
inline constexpr float kAircraftPictureWidth = 11580.0f;
inline constexpr float kAircraftPictureHeight = 10710.0f;
inline constexpr double kAircraftPictureLeft = 90.0;
inline constexpr double kAircraftPictureTop = 30.0;

inline constexpr int kOptionRows = 11;
inline constexpr int kAircraftColumns = 4;

// The zone metrics, taken once from the size of Image2 (W, H): whole numbers,
// each the floor of its quotient. Image2 has a fixed size, so the defaults are
// the page's metrics; a picture too small for any zone (under 400 units a
// side) would be all margin.
struct ZoneMetrics {
    float W = kAircraftPictureWidth;
    float H = kAircraftPictureHeight;
    int ZoneColWidth = static_cast<int>(kAircraftPictureWidth) / 5;                // floor(W / 5)
    int ZoneRowHeight = static_cast<int>(kAircraftPictureHeight) / 8;              // floor(H / 8)
    int OptionRowHeight = static_cast<int>(kAircraftPictureHeight) / kOptionRows;  // floor(H / 11)
};

enum class ZoneKind { RightEdgeStrip, Margin, AircraftCell, OptionRow };

// What lies under a pointer position: for an aircraft cell index is the cell
// n (0 to 31), for an option row the row m (0 to 10), else 0.
struct Zone {
    ZoneKind kind = ZoneKind::Margin;
    int index = 0;

    friend bool operator==(const Zone&, const Zone&) = default;
};
std::ostream& operator<<(std::ostream& out, const Zone& zone);

// Classifies a pointer position relative to Image2's top-left corner, in
// single-precision form units. The tests run in this order: right-edge strip
// (x > W - 10), margin (x > W - 200, y > H - 200, x < 200 or y < 200; the
// bounds themselves are inside), aircraft cell col + 4 * row for col < 4, else
// option row floor(y / OptionRowHeight). A position that is not a number is
// margin.
Zone ZoneAt(const ZoneMetrics& metrics, float x, float y);

// A text cell's place in page (Frame2) coordinates, form units.
struct CellRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The part of Image2 that ZoneAt gives as an aircraft cell or an option row,
// relative to Image2's corner in form units: the zone's grid cell cut by the
// margin. The pictures frame their cells here, so a frame lies exactly where
// hovering shows that cell. Other kinds of zone have an empty rectangle.
CellRect ZoneRect(const ZoneMetrics& metrics, Zone zone);

// Aircraft cell Label18(i): left ZoneColWidth * ((i mod 4) + 0.1), top
// 100 + (0.1 + ZoneRowHeight * floor(i / 4)), ZoneColWidth wide, 1200 high.
CellRect AircraftCellRect(const ZoneMetrics& metrics, int i);

// --- The keyboard cursor over Image2 ---
// It stands on one of the 32 aircraft cells or the 11 option rows.

enum class CursorKey { Up, Down, Left, Right };

// Where the cursor stands when the picture first has the keyboard.
inline constexpr Zone kCursorStart{ZoneKind::AircraftCell, 0};

// A position in Image2, form units from its corner.
struct ZonePoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const ZonePoint&, const ZonePoint&) = default;
};

// The centre of ZoneRect, a position that ZoneAt gives as that zone: the
// cursor on a zone is the pointer resting there. {0, 0} for other zones.
ZonePoint ZoneCentre(const ZoneMetrics& metrics, Zone zone);

// The zone a key moves the cursor to. Up and Down stay in the grid column or
// in the option column; Left and Right go between the grid's columns, and from
// its last column to the option row level with the cell's centre and back to
// the cell level with the row's centre. At an edge the cursor stays. From a
// zone the cursor cannot stand on, every key gives kCursorStart.
Zone NextCursorZone(const ZoneMetrics& metrics, Zone from, CursorKey key);

// Option cell Label21(m): left ZoneColWidth * 4, top
// 100 + (0.1 + OptionRowHeight * m), ZoneColWidth wide, 800 high.
CellRect OptionCellRect(const ZoneMetrics& metrics, int m);

}  // namespace sortie::app
