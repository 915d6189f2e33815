#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <vector>

namespace sortie::pictures {

// The program's own pictures, painted in code. Every picture is 640 x 480 and
// is shown stretched over the aircraft page's picture, so each one carries
// the page's layout: a 4 x 8 grid of aircraft zones in the left four fifths
// and a column of 11 option rows in the right fifth.
struct Picture {
    QString fileName;  // as named in ZotPic.txt
    QString key;       // the key of its ZotPic.txt line
    QImage image;
};

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

// The title picture of the splash window and of the page before any zone is
// hovered.
QImage PaintTitlePicture();

// Entry 0 (aircraft grid), entries 1 to 11 (option rows 0 to 10) and the
// default picture VogPic, in that order.
std::vector<Picture> PaintPagePictures();

// The program's icon: an aircraft seen from above over a roundel. Both forms
// are drawn from one list of shapes, so the SVG and every PNG size agree.
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
QImage PaintIcon(int size);
QString IconSvg();

}  // namespace sortie::pictures
