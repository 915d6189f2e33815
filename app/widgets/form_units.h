#pragma once

#include <QColor>
#include <QRect>
#include <cmath>

namespace sortie::app {

// The page layouts are given in form units of 1/1440 inch: 15 a logical
// pixel at 96 dpi. Qt scales logical pixels on high-DPI screens.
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

// A colour value as the window designer writes it, &H00BBGGRR.
inline QColor DesignColour(unsigned value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace sortie::app
