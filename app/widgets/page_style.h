#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <optional>

class QPainter;
class QWidget;

namespace sortie::app {

// A colour value as the window designer writes it, &H00BBGGRR.
inline QColor DesignColour(unsigned value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// "MS Sans Serif" where the system has it, else its sans-serif.
QFont SansSerif(double points, bool bold);

// The text colour, and the background when one is given (else the widget
// stays transparent).
void SetColours(QWidget* w, std::optional<QColor> background, QColor text);

// A line a pixel wide just inside box, as a plain box frame: four filled
// spans, where a stroked rectangle takes the path of any outline.
void DrawBox(QPainter& painter, const QRect& box, const QColor& colour);

}  // namespace sortie::app
