#include "app/widgets/page_style.h"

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
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

}  // namespace sortie::app
