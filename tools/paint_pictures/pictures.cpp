/*
 * Paints the title picture, the thirteen page pictures and the program's icon with QPainter, all
 * from shapes and colours held in code. A page picture is built from back to front: sky, clouds,
 * then the grid of cells and option rows, whose places come from app::ZoneRect. The icon comes
 * from one table of circles and one half outline, which both the raster and the SVG form read. The
 * painting helpers share the caller's painter and leave their pen, brush and font set on it, so
 * each drawing step sets what it needs first. Cloud places come from fixed seeds, so they repeat
 * from run to run. Text is drawn with QFont, so a QGuiApplication must exist before these pictures
 * are painted.
 */
#include "tools/paint_pictures/pictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "app/logic/zones.h"
#include "gamedata/game_data.h"
#include "mission/mission_selections.h"
#include "mission/option_groups.h"
#include "tools/demo_game/demo_game.h"

namespace sortie::pictures {

namespace {

// The colours of one picture: the two ends of the sky's gradient, and the accent that frames the
// lit option row. The title picture has no rows and leaves the accent unset.
struct Theme {
    QColor skyTop;
    QColor skyBottom;
    QColor accent;
};

// A simple fighter seen from above, nose up, in a box of size s.
QPainterPath planeShape(QPointF c, double s) {
    // The points run clockwise from the nose down the right side, and the left side repeats them
    // in reverse with x negated; a change to one side needs the same change on the other. With s =
    // 70 the nose lies 33.6 above c and each wing tip 35 to its side.
    QPainterPath p;
    double w = s / 2;
    p.moveTo(c.x(), c.y() - 0.48 * s);  // nose
    p.cubicTo(c.x() + 0.06 * s, c.y() - 0.45 * s, c.x() + 0.07 * s, c.y() - 0.2 * s,
              c.x() + 0.07 * s, c.y() - 0.12 * s);
    p.lineTo(c.x() + w, c.y() - 0.02 * s);  // right wing
    p.lineTo(c.x() + w, c.y() + 0.08 * s);
    p.lineTo(c.x() + 0.06 * s, c.y() + 0.06 * s);
    p.lineTo(c.x() + 0.04 * s, c.y() + 0.32 * s);
    p.lineTo(c.x() + 0.2 * s, c.y() + 0.38 * s);  // tailplane
    p.lineTo(c.x() + 0.2 * s, c.y() + 0.44 * s);
    p.lineTo(c.x(), c.y() + 0.44 * s);
    p.lineTo(c.x() - 0.2 * s, c.y() + 0.44 * s);
    p.lineTo(c.x() - 0.2 * s, c.y() + 0.38 * s);
    p.lineTo(c.x() - 0.04 * s, c.y() + 0.32 * s);
    p.lineTo(c.x() - 0.06 * s, c.y() + 0.06 * s);
    p.lineTo(c.x() - w, c.y() + 0.08 * s);
    p.lineTo(c.x() - w, c.y() - 0.02 * s);
    p.lineTo(c.x() - 0.07 * s, c.y() - 0.12 * s);
    p.cubicTo(c.x() - 0.07 * s, c.y() - 0.2 * s, c.x() - 0.06 * s, c.y() - 0.45 * s, c.x(),
              c.y() - 0.48 * s);
    return p;
}

// The national marking of aircraft entry i: US 0-8, British 9-15, German 16-29.
void paintMarking(QPainter& g, int i, QPointF c, double r) {
    // The marking depends on the entry number alone, not on the aircraft's name or role, so a list
    // of aircraft has to keep the order US, British, German. Entries from 30 up draw nothing.
    g.setPen(Qt::NoPen);
    if (i < 9) {
        g.setBrush(QColor(20, 40, 120));
        g.drawEllipse(c, r, r);
        QPainterPath star;
        // Ten points 36 degrees apart, alternately outer (0.9 r) and inner (0.38 r), make the
        // five-pointed star. The first angle is -90 degrees, which points up because y grows
        // downwards.
        for (int k = 0; k < 10; ++k) {
            double a = -M_PI / 2 + k * M_PI / 5;
            double rr = (k % 2 == 0) ? r * 0.9 : r * 0.38;
            QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
            k == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        g.setBrush(Qt::white);
        g.drawPath(star);
    } else if (i < 16) {
        g.setBrush(QColor(20, 40, 120));
        g.drawEllipse(c, r, r);
        g.setBrush(Qt::white);
        g.drawEllipse(c, r * 0.66, r * 0.66);
        g.setBrush(QColor(190, 20, 30));
        g.drawEllipse(c, r * 0.33, r * 0.33);
    } else if (i < 30) {
        // The white cross goes down first and the smaller black one on top, which leaves a white
        // border 0.15 r wide along the bars and 0.2 r at their ends.
        g.setBrush(Qt::white);
        g.drawRect(QRectF(c.x() - r, c.y() - r * 0.3, 2 * r, r * 0.6));
        g.drawRect(QRectF(c.x() - r * 0.3, c.y() - r, r * 0.6, 2 * r));
        g.setBrush(Qt::black);
        g.drawRect(QRectF(c.x() - r * 0.8, c.y() - r * 0.15, 1.6 * r, r * 0.3));
        g.drawRect(QRectF(c.x() - r * 0.15, c.y() - r * 0.8, r * 0.3, 1.6 * r));
    }
}

// Fills the whole picture, so it has to come before anything else is painted.
void paintSky(QPainter& g, QSize size, const Theme& t) {
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, t.skyTop);
    sky.setColorAt(1, t.skyBottom);
    g.fillRect(QRect(QPoint(0, 0), size), sky);
}

// Scatters count soft puffs at places that depend only on the seed and the picture's size. The
// height must be more than 80, since y is drawn from a range of height - 80.
void paintClouds(QPainter& g, QSize size, int seed, int count, QColor colour) {
    g.setPen(Qt::NoPen);
    unsigned state = 2654435761u * static_cast<unsigned>(seed + 1);
    auto next = [&] {
        // A linear congruential step; unsigned overflow wraps by definition. The low bits of such
        // a generator repeat after short periods, so the lowest eight are dropped and the next
        // sixteen used.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) & 0xFFFF;
    };
    for (int k = 0; k < count; ++k) {
        double x = next() % size.width();
        // Keeps the centres at least 40 pixels from the top and bottom: for a height of 714, y
        // runs from 40 to 673. The width w runs from 60 to 179.
        double y = 40 + next() % (size.height() - 80);
        double w = 60 + next() % 120;
        QRadialGradient puff(QPointF(x, y), w / 2);
        // The rim has the same colour with no opacity, so a puff fades out sideways. The ellipse
        // is only half as high as the round gradient, so at its top and bottom the puff still has
        // about half its opacity.
        QColor edge = colour;
        edge.setAlpha(0);
        puff.setColorAt(0, colour);
        puff.setColorAt(1, edge);
        g.setBrush(puff);
        g.drawEllipse(QPointF(x, y), w / 2, w / 4);
    }
}

// The outline of a twin-engined heavy fighter seen from above, nose up, in a
// box of size s: a slim body, two engines forward of the wing, a small tail.
QPainterPath heavyFighterShape(QPointF c, double s) {
    QPainterPath p;
    // The body, wing and engines overlap, and the default odd-even rule would leave holes there.
    // Winding fill joins them as long as all parts run the same way round, so the wing's points
    // are listed clockwise, as Qt adds rectangles and ellipses.
    p.setFillRule(Qt::WindingFill);
    // Takes a top left corner and a size as fractions of s, measured from c. With s = 100 the body
    // starts 5 left of c and 46 above it, and is 10 wide and 86 high.
    auto box = [&](double x, double y, double w, double h) {
        return QRectF(c.x() + x * s, c.y() + y * s, w * s, h * s);
    };
    p.addRoundedRect(box(-0.05, -0.46, 0.10, 0.86), 0.05 * s, 0.05 * s);  // body
    // The wing spans 1.1 s, a little more than s itself, so a caller has to leave room at the
    // sides.
    QPolygonF wing;
    for (auto [x, y] : {std::pair{-0.55, -0.05}, {0.55, -0.05}, {0.50, 0.10}, {-0.50, 0.10}})
        wing << QPointF(c.x() + x * s, c.y() + y * s);
    p.addPolygon(wing);
    p.addEllipse(box(-0.31, -0.25, 0.14, 0.38));  // engines
    p.addEllipse(box(0.17, -0.25, 0.14, 0.38));
    p.addRect(box(-0.20, 0.34, 0.40, 0.07));  // tailplane
    return p;
}

// A bomber seen from above, nose up, in a box of size s: a long body, a wide
// deep wing with four engines, a broad tail.
QPainterPath bomberShape(QPointF c, double s) {
    QPainterPath p;
    // Winding fill again, for the same overlaps as in heavyFighterShape; the wing's points must
    // stay clockwise.
    p.setFillRule(Qt::WindingFill);
    auto box = [&](double x, double y, double w, double h) {
        return QRectF(c.x() + x * s, c.y() + y * s, w * s, h * s);
    };
    p.addRoundedRect(box(-0.07, -0.48, 0.14, 0.94), 0.07 * s, 0.07 * s);  // body
    // The wing spans 1.44 s, well beyond s on both sides, and its trailing edge is deepest at the
    // body.
    QPolygonF wing;
    for (auto [x, y] : {std::pair{-0.72, -0.06},
                        {0.72, -0.06},
                        {0.66, 0.07},
                        {0.08, 0.14},
                        {-0.08, 0.14},
                        {-0.66, 0.07}})
        wing << QPointF(c.x() + x * s, c.y() + y * s);
    p.addPolygon(wing);
    // These are left edges, not centres, which is why the numbers look uneven: with a width of
    // 0.08 the engines cover 0.22 to 0.30 and 0.42 to 0.50 on either side of the body.
    for (double x : {-0.50, -0.30, 0.22, 0.42})  // engines
        p.addEllipse(box(x, -0.20, 0.08, 0.24));
    p.addRect(box(-0.28, 0.36, 0.56, 0.08));  // tailplane
    return p;
}

QPainterPath outline(AircraftRole role, QPointF c, double s) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // role added without a case. Until it gets one, such a role is drawn as a fighter.
    switch (role) {
        case AircraftRole::HeavyFighter:
            return heavyFighterShape(c, s);
        case AircraftRole::Bomber:
            return bomberShape(c, s);
        case AircraftRole::Fighter:
            break;
    }
    return planeShape(c, s);
}

// A zone of Image2, in form units from its corner, as the page picture's
// pixels.
QRectF pictureRect(const app::CellRect& r, const app::ZoneMetrics& m) {
    // Pixels for one form unit. For a zone width of 11580 units this is 772 / 11580 = 1/15, so a
    // cell 150 units from the left starts at pixel 10.
    const double sx = kPageWidth / static_cast<double>(m.W);
    const double sy = kPageHeight / static_cast<double>(m.H);
    return QRectF(r.left * sx, r.top * sy, r.width * sx, r.height * sy);
}

// text in one line inside room: the font made smaller down to a legible
// size, and cut with "…" past that.
void drawFitted(QPainter& g, const QRectF& room, int flags, const QString& text, int pixels) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    // Tries each size from pixels down to 9 and stops at the first that fits; 8 is the floor and
    // is taken unmeasured. A start of 8 or less is used as it is.
    for (; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(text) <= room.width())
            break;
    }
    // Needed when the loop runs out: pixels is then 8, but the font still has size 9.
    font.setPixelSize(pixels);
    g.setFont(font);
    // Text that fits comes back unchanged, so only text too wide even at the final size is cut.
    // The colour is the pen the caller has set.
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, room.width());
    g.drawText(room, flags | Qt::TextSingleLine, shown);
}

// The aircraft cells and the option column, with option row highlighted (-1
// for none) and the aircraft grid highlighted when asked. The frames lie on
// the zones that hovering tells apart. The page prints a hovered cell's
// caption in red across its middle and an option's in blue: a cell's name
// stands at its foot and its outline at its top, an option's caption at the
// top of its row, and the lit row has none of its own.
void paintLayout(QPainter& g, int highlightedRow, bool gridHighlighted, QColor accent,
                 const std::vector<CellAircraft>& aircraft) {
    const app::ZoneMetrics m;
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(25, 32, 48);
    for (int i = 0; i < 32; ++i) {
        // A one-pixel pen is centred on the rectangle's edge, so moving the edge in by half a
        // pixel keeps the frame within its own cell.
        QRectF cell = pictureRect(app::ZoneRect(m, {app::ZoneKind::AircraftCell, i}), m)
                          .adjusted(0.5, 0.5, -0.5, -0.5);
        g.setPen(QPen(QColor(255, 255, 255, gridHighlighted ? 230 : 170), 1));
        g.setBrush(QColor(245, 245, 240, gridHighlighted ? 190 : 150));
        g.drawRect(cell);
        const QRectF foot(cell.left() + 3, cell.bottom() - 0.26 * cell.height(), cell.width() - 6,
                          0.24 * cell.height());
        g.setPen(ink);
        if (i >= mission::kNoneEntry) {
            // "None" and "Random" stand at these places in every game's list.
            drawFitted(g, foot, Qt::AlignCenter,
                       i == mission::kNoneEntry ? gamedata::kNoneName : gamedata::kRandomName, 13);
            // These entries are no aircraft: they get no outline or marking, and the aircraft list
            // is not read for them even if it is longer.
            continue;
        }
        // The list may be empty or shorter than the grid. A cell past its end gets a smaller,
        // paler fighter and no name, and the list is not indexed for it.
        const bool named = static_cast<std::size_t>(i) < aircraft.size();
        const AircraftRole role =
            named ? aircraft[static_cast<std::size_t>(i)].role : AircraftRole::Fighter;
        const double s = cell.height() * (named ? 0.5 : 0.3);
        // Puts the top of the outline's box 4 pixels below the cell's top. In a cell 80 high a
        // named aircraft has s = 40 and ends about 42 down, while the name begins near 59, so the
        // middle stays free for the page's caption.
        const QPointF c(cell.center().x(), cell.top() + 4 + s / 2);
        g.setPen(Qt::NoPen);
        g.setBrush(named ? QColor(45, 52, 64, 215) : QColor(120, 125, 130, 170));
        g.drawPath(outline(role, c, s));
        paintMarking(g, i, QPointF(cell.right() - s * 0.3, cell.top() + 4 + s * 0.3), s * 0.17);
        if (named) {
            // paintMarking has left its own brush on the painter, so it is set again for the light
            // plate that goes under the name.
            g.setPen(Qt::NoPen);
            g.setBrush(QColor(250, 250, 246, 215));
            g.drawRoundedRect(foot, 3, 3);
            g.setPen(ink);
            drawFitted(g, foot, Qt::AlignCenter, aircraft[static_cast<std::size_t>(i)].name, 13);
        }
    }
    for (int row = 0; row < app::kOptionRows; ++row) {
        QRectF cell = pictureRect(app::ZoneRect(m, {app::ZoneKind::OptionRow, row}), m)
                          .adjusted(0.5, 0.5, -0.5, -0.5);
        // With highlightedRow at -1 no row matches, so every row is plain and carries its caption.
        bool lit = row == highlightedRow;
        g.setPen(QPen(lit ? accent.lighter(160) : QColor(255, 255, 255, 170), lit ? 2 : 1));
        g.setBrush(lit ? QColor(255, 250, 235, 220) : QColor(245, 245, 240, 170));
        g.drawRect(cell);
        if (!lit) {
            // A string_view need not end in a zero byte, so its size is handed on with its data
            // below.
            const std::string_view caption = mission::OptionRowCategory(row);
            g.setPen(ink);
            drawFitted(g, QRectF(cell.left() + 3, cell.top() + 2, cell.width() - 6, 16),
                       Qt::AlignHCenter | Qt::AlignTop,
                       QString::fromUtf8(caption.data(), static_cast<int>(caption.size())), 13);
        }
    }
}

// A new QImage has undefined contents, so it is filled before use. The format has no alpha
// channel, and JPEG stores none either.
QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Rows are numbered as in the files list of PaintPagePictures. Rows not named here share the
// default sky, as does -1, which stands for no lit row.
Theme themeForRow(int row) {
    switch (row) {
        case 2:  // time of day: dusk into night
            return {QColor(10, 14, 40), QColor(200, 110, 60), QColor(230, 140, 60)};
        case 3:  // weather
            return {QColor(90, 100, 115), QColor(170, 175, 185), QColor(80, 120, 170)};
        case 5:  // altitude
            return {QColor(10, 40, 110), QColor(120, 170, 230), QColor(60, 120, 220)};
        case 8:
        case 10:  // enemy activity, AAA
            return {QColor(60, 20, 20), QColor(150, 90, 60), QColor(200, 60, 40)};
        default:
            return {QColor(30, 70, 130), QColor(160, 190, 210), QColor(200, 150, 40)};
    }
}

}  // namespace

QImage PaintTitlePicture() {
    constexpr int kWidth = kTitleWidth;
    const QSize size(kTitleWidth, kTitleHeight);
    QImage image = blank(size);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    paintSky(g, size, {QColor(12, 30, 70), QColor(230, 150, 80), QColor()});
    paintClouds(g, size, 7, 14, QColor(255, 230, 210, 120));
    // The sea and a coast far below.
    g.fillRect(QRect(0, 380, kWidth, 100), QColor(20, 50, 70));
    // The shore waves between y 377 and 393 and the land is filled from there to the bottom edge,
    // so the sea shows only as a thin strip above it, 13 pixels high at most. The step of 20
    // divides 640, so the last point falls on the right edge.
    QPainterPath coast;
    coast.moveTo(0, 392);
    for (int x = 0; x <= kWidth; x += 20)
        coast.lineTo(x, 385 + 8 * std::sin(x / 45.0));
    coast.lineTo(kWidth, 480);
    coast.lineTo(0, 480);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 60, 40));
    g.drawPath(coast);
    // A flight of four climbing to the right.
    g.setBrush(QColor(25, 25, 30));
    const QPointF at[] = {{430, 190}, {360, 240}, {500, 250}, {290, 290}};
    for (int k = 0; k < 4; ++k) {
        // Each aircraft is drawn around the origin, so it turns about its own centre; 60 degrees
        // clockwise from nose up leaves it pointing right and 30 degrees above level. Without save
        // and restore the moves and turns would add up. The sizes are 70, 62, 54 and 46.
        g.save();
        g.translate(at[k]);
        g.rotate(60);
        g.drawPath(planeShape(QPointF(0, 0), 70 - 8 * k));
        g.restore();
    }
    QFont title("DejaVu Sans", 64, QFont::Black);
    g.setFont(title);
    // The half-transparent dark copy, 6 pixels right and down, is drawn first so that it lies
    // behind the light text as a shadow. The hint below does the same with 2 pixels.
    g.setPen(QColor(0, 0, 0, 120));
    g.drawText(QRect(6, 46, kWidth, 100), Qt::AlignHCenter, "SORTIE");
    g.setPen(QColor(255, 240, 200));
    g.drawText(QRect(0, 40, kWidth, 100), Qt::AlignHCenter, "SORTIE");
    QFont sub("DejaVu Sans", 16, QFont::Bold);
    g.setFont(sub);
    g.drawText(QRect(0, 130, kWidth, 40), Qt::AlignHCenter, "Single missions over the Channel");
    // What the page, which shows this picture until the pointer is on it,
    // asks of the user.
    QFont hint("DejaVu Sans", 15, QFont::Bold);
    g.setFont(hint);
    // Ends at y = 370, just above the sea, which starts at 380.
    const QRect hintRect(0, 334, kWidth, 36);
    const QString hintText = "Point at the picture to choose; click to pick";
    g.setPen(QColor(0, 0, 0, 150));
    g.drawText(hintRect.translated(2, 2), Qt::AlignHCenter, hintText);
    g.setPen(QColor(255, 240, 200));
    g.drawText(hintRect, Qt::AlignHCenter, hintText);
    return image;
}

std::vector<CellAircraft> DemoCellAircraft() {
    const std::vector<std::string> names = tools::DemoAircraftNames();
    const std::vector<tools::DemoAircraftRole> roles = tools::DemoAircraftRoles();
    std::vector<CellAircraft> aircraft;
    // Name and role are paired by index, and stopping at the shorter list keeps both lookups in
    // range.
    for (std::size_t i = 0; i < names.size() && i < roles.size(); ++i) {
        const AircraftRole role =
            roles[i] == tools::DemoAircraftRole::HeavyFighter ? AircraftRole::HeavyFighter
            : roles[i] == tools::DemoAircraftRole::Bomber     ? AircraftRole::Bomber
                                                              : AircraftRole::Fighter;
        // The demo's names are ASCII, a part of Windows-1252 and of Latin-1 alike.
        aircraft.push_back(
            {QString::fromLatin1(names[i].data(), static_cast<qsizetype>(names[i].size())), role});
    }
    return aircraft;
}

std::vector<Picture> PaintPagePictures(const std::vector<CellAircraft>& aircraft) {
    // Ties the picture's size to the page's at 15 form units a pixel: 11580 / 15 = 772 and 10710 /
    // 15 = 714. A change on one side alone then fails to compile instead of shifting the frames
    // off their zones.
    static_assert(kPageWidth == static_cast<int>(app::kAircraftPictureWidth) / 15 &&
                  kPageHeight == static_cast<int>(app::kAircraftPictureHeight) / 15);
    std::vector<Picture> pictures;
    // The row picks the theme, the clouds and the lit row together. Weather and time of day have
    // clouds of their own; the others use seed row + 11, from 10 for row -1 to 21 for row 10, so
    // the two pictures with no lit row share one sky.
    auto paint = [&aircraft](int row, bool grid) {
        const QSize size(kPageWidth, kPageHeight);
        QImage image = blank(size);
        QPainter g(&image);
        Theme t = themeForRow(row);
        paintSky(g, size, t);
        if (row == 3)
            paintClouds(g, size, 3, 40, QColor(240, 240, 245, 170));
        if (row == 2)
            paintClouds(g, size, 5, 8, QColor(255, 200, 150, 90));
        if (row != 2 && row != 3)
            paintClouds(g, size, row + 11, 10, QColor(255, 255, 255, 90));
        paintLayout(g, row, grid, t.accent, aircraft);
        return image;
    };
    pictures.push_back({"aircraft.jpg", "Aircraft", paint(-1, true)});
    // files and keys run in parallel, and the index is also the option row to light. Reordering
    // means changing both lists and the row numbers in themeForRow and in paint.
    const std::array<const char*, 11> files = {
        "planes.jpg",        "year.jpg",       "timeofday.jpg", "weather.jpg",
        "missiontype.jpg",   "altitude.jpg",   "formation.jpg", "friendlyskill.jpg",
        "enemyactivity.jpg", "enemyskill.jpg", "aaa.jpg"};
    const std::array<const char*, 11> keys = {
        "Planes",        "Year",          "TimeOfDay",     "Weather",    "MissionType", "Altitude",
        "FormationSize", "FriendlySkill", "EnemyActivity", "EnemySkill", "AAA"};
    for (int m = 0; m < 11; ++m)
        pictures.push_back({files[m], keys[m], paint(m, false)});
    // The name has no extension; the program that saves it names the JPEG format itself, so none
    // is needed. Nothing is highlighted in this picture.
    pictures.push_back({"VogPic", "Default", paint(-1, false)});
    return pictures;
}

namespace {

// The icon's shapes in a 256 x 256 box, drawn in this order.
constexpr double kIconBox = 256;

// One disc of the roundel, centred in the icon's box, with its radius in box units.
struct IconCircle {
    double radius;
    QColor fill;
};

// Largest first, because each disc covers the middle of the one before. What stays visible is a
// blue ring 36 wide, a white ring 40 wide and a red disc of radius 44.
const std::array<IconCircle, 3> kRoundel = {{
    {120, QColor(0x1f, 0x3a, 0x6e)},
    {84, QColor(0xf2, 0xf2, 0xf2)},
    {44, QColor(0xc8, 0x10, 0x2e)},
}};

// The right half of the aircraft, nose to tail; the left half mirrors it.
constexpr std::array<std::array<double, 2>, 10> kPlaneRightHalf = {{
    {128, 20},
    {137, 34},
    {141, 98},
    {238, 116},
    {238, 140},
    {141, 150},
    {136, 196},
    {180, 206},
    {180, 222},
    {128, 228},
}};

const QColor kPlaneFill(0x26, 0x26, 0x26);
const QColor kPlaneEdge(0xf2, 0xf2, 0xf2);
// In box units, so it shrinks with the icon. Half of it lies outside the outline: the wing tip at
// 238 reaches 241, still inside the box.
constexpr double kPlaneEdgeWidth = 6;

// Goes down the right half and back up the left, giving one loop of 10 + 8 = 18 points. The first
// and last points of the table must stay on the centre line x = 128, since they get no mirrored
// twin.
std::vector<QPointF> planeOutline() {
    std::vector<QPointF> points;
    for (const auto& p : kPlaneRightHalf) {
        points.emplace_back(p[0], p[1]);
    }
    // The points on the centre line are not repeated.
    for (auto it = kPlaneRightHalf.rbegin() + 1; it + 1 != kPlaneRightHalf.rend(); ++it) {
        // Mirrors about x = 128: the tail point (180, 222) becomes (76, 222).
        points.emplace_back(kIconBox - (*it)[0], (*it)[1]);
    }
    return points;
}

}  // namespace

QImage PaintIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new image's pixels are undefined; clearing them also leaves everything outside the roundel
    // see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all drawing is in box units, the pen's width included. At size 32 the scale is
    // 0.125, so the aircraft's edge comes out 0.75 pixels wide.
    p.scale(size / kIconBox, size / kIconBox);
    p.setPen(Qt::NoPen);
    const QPointF centre(kIconBox / 2, kIconBox / 2);
    for (const IconCircle& c : kRoundel) {
        p.setBrush(c.fill);
        p.drawEllipse(centre, c.radius, c.radius);
    }
    const std::vector<QPointF> outline = planeOutline();
    // Set only after the discs, which have no edge; IconSvg likewise gives a stroke to the polygon
    // alone.
    p.setPen(QPen(kPlaneEdge, kPlaneEdgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kPlaneFill);
    p.drawPolygon(outline.data(), static_cast<int>(outline.size()));
    p.end();
    return image;
}

// Writes the steps of PaintIcon as SVG elements in the same order. A change to the tables reaches
// both forms, but a change to the steps themselves, such as the order or the kind of join, has to
// be made in both.
QString IconSvg() {
    const QString box = QString::number(kIconBox);
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n")
                      .arg(box);
    const QString half = QString::number(kIconBox / 2);
    for (const IconCircle& c : kRoundel) {
        // The centre is the same in x and y, so one argument fills both places. QColor::name gives
        // #rrggbb without alpha, which is enough as the icon's colours are all opaque.
        svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"%3\"/>\n")
                   .arg(half, QString::number(c.radius), c.fill.name());
    }
    QStringList points;
    for (const QPointF& point : planeOutline()) {
        // QString::number writes a decimal point whatever the locale, so the comma can only
        // separate x from y. A polygon closes itself, so the first point is not repeated.
        points << QString::number(point.x()) + "," + QString::number(point.y());
    }
    svg += QStringLiteral(
               "  <polygon points=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\" "
               "stroke-linejoin=\"round\"/>\n")
               .arg(points.join(' '), kPlaneFill.name(), kPlaneEdge.name(),
                    QString::number(kPlaneEdgeWidth));
    svg += "</svg>\n";
    return svg;
}

}  // namespace sortie::pictures
