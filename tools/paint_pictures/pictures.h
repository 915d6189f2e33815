#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <vector>

namespace sortie::pictures {

// The program's own pictures, painted in code. The page pictures are shown
// over the aircraft page's picture Image2, at its size, so each one carries
// the page's layout: a 4 x 8 grid of aircraft zones in the left four fifths
// and a column of 11 option rows in the right fifth, each cell framed where
// hovering tells it apart.
struct Picture {
    QString fileName;  // as named in ZotPic.txt
    QString key;       // the key of its ZotPic.txt line
    QImage image;
};

// The title picture, also the splash window's.
inline constexpr int kTitleWidth = 640;
inline constexpr int kTitleHeight = 480;
// Image2 at 96 dpi (11580 x 10710 form units, 15 a pixel): shown 1:1 there.
inline constexpr int kPageWidth = 772;
inline constexpr int kPageHeight = 714;

// What a cell's outline shows an aircraft was built for.
enum class AircraftRole { Fighter, HeavyFighter, Bomber };

// An aircraft that a cell of the page pictures names.
struct CellAircraft {
    QString name;
    AircraftRole role = AircraftRole::Fighter;
};

// The title picture of the splash window and of the page before any zone is
// hovered.
QImage PaintTitlePicture();

// The demo game folder's 30 aircraft, names and roles.
std::vector<CellAircraft> DemoCellAircraft();

// Entry 0 (aircraft grid), entries 1 to 11 (option rows 0 to 10) and the
// default picture VogPic, in that order. Each option row carries its caption
// (but the lit row of its own picture, where the page shows it), and cells 30
// and 31 "None" and "Random". The aircraft cells 0 to 29 carry the names and
// outlines of aircraft when given, one a cell; without them (the pictures
// that serve any game folder, whose names are its own) a fighter's outline.
std::vector<Picture> PaintPagePictures(const std::vector<CellAircraft>& aircraft = {});

// The program's icon: an aircraft seen from above over a roundel. Both forms
// are drawn from one list of shapes, so the SVG and every PNG size agree.
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
QImage PaintIcon(int size);
QString IconSvg();

}  // namespace sortie::pictures
