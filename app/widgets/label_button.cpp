#include "app/widgets/label_button.h"

#include <QMouseEvent>

namespace sortie::app {

LabelButton::LabelButton(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void LabelButton::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button());
    event->accept();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    event->accept();
}

}  // namespace sortie::app
