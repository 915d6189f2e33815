#pragma once

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStaticText>
#include <cmath>

#include "app/widgets/page_style.h"

namespace sortie::app {

// A one-line label whose text is shaped once, when it is set: its size and
// its painting both come from that shaping. For the names the pointer
// changes on every move onto a target.
class ShapedLabel : public QLabel {
public:
    using QLabel::QLabel;

    void setShapedText(const QString& text) {
        if (text == QLabel::text())
            return;
        shaped_.setText(text);
        shaped_.setTextFormat(Qt::PlainText);
        shaped_.prepare(QTransform(), font());
        setText(text);
    }

    QSize sizeHint() const override {
        const QSizeF text = shaped_.size();
        const QMargins margins = contentsMargins();
        return QSize(static_cast<int>(std::ceil(text.width())) + margins.left() + margins.right(),
                     std::max(static_cast<int>(std::ceil(text.height())), fontMetrics().height()) +
                         margins.top() + margins.bottom());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (frameShape() == QFrame::Box && frameShadow() == QFrame::Plain && lineWidth() == 1) {
            // The plain box as the style draws it, without the style's work.
            DrawBox(painter, frameRect(), palette().color(QPalette::WindowText));
        } else {
            drawFrame(&painter);
        }
        const QRect room = contentsRect();
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        const int top =
            room.top() + (room.height() - static_cast<int>(std::ceil(shaped_.size().height()))) / 2;
        painter.drawStaticText(room.left(), top, shaped_);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            shaped_.prepare(QTransform(), font());
        QLabel::changeEvent(event);
    }

private:
    QStaticText shaped_;
};

}  // namespace sortie::app
