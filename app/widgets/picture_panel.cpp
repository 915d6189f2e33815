#include "app/widgets/picture_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/widgets/form_units.h"
#include "app/widgets/page_buttons.h"

namespace sortie::app {

PicturePanel::PicturePanel(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // By Tab only: a click on the picture must not move the cursor's hover
    // under the pointer's.
    setFocusPolicy(Qt::TabFocus);
    // The picture covers the whole panel: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePanel::setPicture(const QPixmap& picture) {
    // PicShow runs on every move inside a zone; the same picture again needs
    // no repaint of the whole panel.
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    update();
}

void PicturePanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRect dirty = event->rect();
    if (picture_.size() == size()) {
        painter.drawPixmap(dirty, picture_, dirty);
    } else if (!picture_.isNull()) {
        painter.drawPixmap(rect(), picture_);
    } else {
        painter.fillRect(dirty, palette().color(QPalette::Window));
    }
    if (hasFocus() && !cursorFrame_.isEmpty()) {
        // Yellow and dashed: not the cells' own black box.
        painter.setPen(QPen(Qt::yellow, 3, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cursorFrame_.adjusted(1, 1, -2, -2));
    }
}

void PicturePanel::setCursorFrame(const QRect& frame) {
    if (frame == cursorFrame_)
        return;
    if (hasFocus()) {
        update(cursorFrame_);
        update(frame);
    }
    cursorFrame_ = frame;
}

void PicturePanel::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (mods == Qt::NoModifier) {
                const int key = event->key();
                emit cursorMoved(key == Qt::Key_Up     ? CursorKey::Up
                                 : key == Qt::Key_Down ? CursorKey::Down
                                 : key == Qt::Key_Left ? CursorKey::Left
                                                       : CursorKey::Right);
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (mods == Qt::NoModifier || mods == Qt::ShiftModifier ||
                mods == Qt::ControlModifier) {
                // A key held down is one click, as with the buttons.
                if (!event->isAutoRepeat())
                    emit cursorClicked(mods == Qt::ShiftModifier     ? Button::Right
                                       : mods == Qt::ControlModifier ? Button::Middle
                                                                     : Button::Left);
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void PicturePanel::focusInEvent(QFocusEvent* event) {
    update(cursorFrame_);
    // A window coming back to the front hands the focus back: the hover
    // stays the pointer's.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focused();
}

void PicturePanel::focusOutEvent(QFocusEvent*) {
    update(cursorFrame_);
}

void PicturePanel::mouseMoveEvent(QMouseEvent* event) {
    QPointF at = event->position();
    emit moved(static_cast<float>(ToFormUnits(at.x())), static_cast<float>(ToFormUnits(at.y())));
}

void PicturePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (IsPageButton(event->button()))
        emit released(event->button());
}

}  // namespace sortie::app
