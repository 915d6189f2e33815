#include "app/widgets/label_button.h"

#include <QMouseEvent>

namespace sortie::app {

LabelButton::LabelButton(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void LabelButton::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button());
    event->accept();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (doublePress_) {
        doublePress_ = false;
        event->accept();
        return;
    }
    emit released(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    event->accept();
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent* event) {
    doublePress_ = true;
    event->accept();
}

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

LabelButton* MakeButton(const QString& text, QWidget* parent, QRect place,
                        std::optional<QColor> background, QColor textColour, double points) {
    auto* label = new LabelButton(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFont(SansSerif(points, true));
    label->setCursor(Qt::PointingHandCursor);
    SetColours(label, background, textColour);
    return label;
}

}  // namespace sortie::app
