#pragma once

#include <QRect>
#include <cmath>

#include "app/logic/zones.h"

namespace sortie::app {

// The aircraft page's zones and the tables' column widths are given in form
// units of 1/1440 inch: 15 a logical pixel at 96 dpi. Qt scales logical
// pixels on high-DPI screens. Everything else is placed in pixels.
inline constexpr double kFormUnitsPerPixel = 15.0;

inline int Px(double formUnits) {
    return static_cast<int>(std::lround(formUnits / kFormUnitsPerPixel));
}
inline double ToFormUnits(double pixels) {
    return pixels * kFormUnitsPerPixel;
}

inline QRect PxRect(double left, double top, double width, double height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
// A zone's or cell's place, in pixels.
inline QRect PxRect(const CellRect& r) {
    return PxRect(r.left, r.top, r.width, r.height);
}

}  // namespace sortie::app
