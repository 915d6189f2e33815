/*
 * Builds a font, recolours a widget through its palette and paints a one-pixel frame, keeping no
 * state between calls.
 */
#include "app/widgets/page_style.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace sortie::app {

QFont SansSerif(double points, bool bold) {
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void SetColours(QWidget* w, std::optional<QColor> background, QColor text) {
    QPalette p = w->palette();
    if (background) {
        p.setColor(QPalette::Window, *background);
        w->setAutoFillBackground(true);
    }
    // Labels draw with WindowText, entry fields with Text, so both are set.
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

void DrawBox(QPainter& painter, const QRect& box, const QColor& colour) {
    painter.fillRect(box.left(), box.top(), box.width(), 1, colour);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, colour);
    // The sides skip the corner rows, so a translucent colour is not laid twice there: a box 10
    // high gets sides of 8.
    painter.fillRect(box.left(), box.top() + 1, 1, box.height() - 2, colour);
    painter.fillRect(box.right(), box.top() + 1, 1, box.height() - 2, colour);
}

}  // namespace sortie::app
