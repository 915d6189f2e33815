#pragma once

#include <QColor>
#include <QFont>
#include <optional>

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

}  // namespace sortie::app
