#include "app/widgets/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace sortie::app {

FocusFrame::FocusFrame(QObject* owner) : QWidget(nullptr) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    // Owned by owner, though a child of whichever window has the focus.
    connect(owner, &QObject::destroyed, this, [this] { delete this; });
    follow(QApplication::focusWidget());
}

void FocusFrame::follow(QWidget* now) {
    if (framed_)
        framed_->removeEventFilter(this);
    framed_ = now;
    // A window of its own (a popup list, a dialog with the focus on itself)
    // has no room around it for a frame.
    if (!now || now->isWindow() || !now->parentWidget()) {
        hide();
        return;
    }
    setParent(now->parentWidget());
    now->installEventFilter(this);
    fit();
}

void FocusFrame::fit() {
    if (!framed_ || !framed_->isVisible()) {
        hide();
        return;
    }
    setGeometry(framed_->geometry().adjusted(-kOutside, -kOutside, kOutside, kOutside));
    // Only the ring is the frame's: the control inside shows and takes its
    // own paint.
    const QRect inner = rect().adjusted(kWidth, kWidth, -kWidth, -kWidth);
    setMask(QRegion(rect()).subtracted(QRegion(inner)));
    raise();
    show();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == framed_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                fit();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    // Light outside, black inside, each kWidth - 1 and 1 pixels wide.
    painter.fillRect(outer, QColor(0xFF, 0xD7, 0x00));
    painter.fillRect(outer.adjusted(kWidth - 1, kWidth - 1, -(kWidth - 1), -(kWidth - 1)),
                     Qt::black);
}

}  // namespace sortie::app
