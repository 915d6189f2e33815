#include "app/widgets/picture_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/widgets/form_units.h"
#include "app/widgets/page_buttons.h"
#include "app/widgets/page_style.h"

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
    wholePending_ = true;
}

void PicturePanel::updatePlace(const QRect& place) {
    // Within a repaint of the whole panel already asked for, a part adds
    // nothing but Qt's work on its regions.
    if (!wholePending_)
        update(place);
}

void PicturePanel::paintEvent(QPaintEvent* event) {
    if (!painted_) {
        painted_ = true;
        // Told after the whole frame is painted and shown.
        QMetaObject::invokeMethod(this, &PicturePanel::firstPainted, Qt::QueuedConnection);
    }
    wholePending_ = false;
    QPainter painter(this);
    QRect dirty = event->rect();
    if (picture_.size() == size()) {
        painter.drawPixmap(dirty, picture_, dirty);
    } else if (!picture_.isNull()) {
        painter.drawPixmap(rect(), picture_);
    } else {
        painter.fillRect(dirty, palette().color(QPalette::Window));
    }
    for (const CellFrame& frame : cellFrames_) {
        if (!frame.place.intersects(dirty))
            continue;
        DrawBox(painter, frame.place, frame.colour);
    }
    for (Caption& caption : captions_)
        paintCaption(painter, caption, dirty);
    if (hasFocus() && !cursorFrame_.isEmpty()) {
        // Yellow and dashed: not the cells' own black box.
        painter.setPen(QPen(Qt::yellow, 3, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cursorFrame_.adjusted(1, 1, -2, -2));
    }
}

void PicturePanel::paintCaptionsOf(const std::vector<QLabel*>& labels) {
    for (QLabel* label : labels) {
        Caption& caption = captions_.emplace_back();
        caption.label = label;
        // Never painted, so never repainted: a label shown or hidden over a
        // new picture adds nothing to Qt's work on the panel's paint. What
        // changes on it repaints its place on the panel instead (below, and
        // captionChanged).
        label->setUpdatesEnabled(false);
        label->installEventFilter(this);
    }
}

void PicturePanel::captionChanged(const QLabel* label) {
    if (label->isVisible())
        updatePlace(captionPlace(label));
}

QRect PicturePanel::captionPlace(const QLabel* label) const {
    return label->geometry().translated(-pos());
}

bool PicturePanel::eventFilter(QObject* watched, QEvent* event) {
    const auto caption = std::find_if(captions_.begin(), captions_.end(),
                                      [&](const Caption& c) { return c.label == watched; });
    if (caption == captions_.end())
        return QWidget::eventFilter(watched, event);
    const QLabel* label = caption->label;
    switch (event->type()) {
        case QEvent::Paint:
            return true;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::ContentsRectChange:
            updatePlace(captionPlace(label));
            break;
        case QEvent::Move:
            updatePlace(QRect(static_cast<QMoveEvent*>(event)->oldPos() - pos(), label->size()));
            updatePlace(captionPlace(label));
            break;
        case QEvent::Resize:
            updatePlace(QRect(label->pos() - pos(), static_cast<QResizeEvent*>(event)->oldSize()));
            updatePlace(captionPlace(label));
            break;
        default:
            break;
    }
    return false;
}

PicturePanel::Shaped PicturePanel::Shape(const QString& text, const QFont& font) {
    Shaped shaped;
    shaped.lineHeight = QFontMetrics(font).height();
    for (const QString& line : text.split('\n')) {
        QStaticText& one = shaped.lines.emplace_back(line);
        one.setTextFormat(Qt::PlainText);
        one.prepare(QTransform(), font);
    }
    return shaped;
}

void PicturePanel::Ink(Shaped& shaped, const QFont& font, QSize place, const QColor& colour) {
    shaped.inkColour = colour;
    shaped.ink = QImage(place, QImage::Format_ARGB32_Premultiplied);
    shaped.ink.fill(Qt::transparent);
    QPainter painter(&shaped.ink);
    painter.setFont(font);
    painter.setPen(colour);
    // As the label would: each line centred, the block in the middle.
    const int lineHeight = shaped.lineHeight;
    const int block = lineHeight * static_cast<int>(shaped.lines.size());
    int top = (place.height() - block) / 2;
    QRect inked;
    for (const QStaticText& line : shaped.lines) {
        const int width = static_cast<int>(std::ceil(line.size().width()));
        const int height = static_cast<int>(std::ceil(line.size().height()));
        const int lineTop = top + (lineHeight - height) / 2;
        const int left = (place.width() - width) / 2;
        painter.drawStaticText(left, lineTop, line);
        inked |= QRect(left, lineTop, width, height);
        top += lineHeight;
    }
    painter.end();
    // Only the part with ink is kept and blended, the cell being mostly
    // empty: the lines' boxes, with room for a glyph that reaches past its
    // box.
    const int reach = lineHeight / 2;
    inked = inked.adjusted(-reach, -reach, reach, reach) & shaped.ink.rect();
    shaped.inkPlace = place;
    shaped.inkAt = inked.topLeft();
    if (inked != shaped.ink.rect())
        shaped.ink = shaped.ink.copy(inked);
}

void PicturePanel::shapeAhead(const QString& text, const QFont& font, QSize place,
                              const QColor& ink) {
    constexpr qsizetype kMostAhead = 64;
    if (ahead_.size() >= kMostAhead)
        ahead_.clear();  // a bound on the memory; what is shown is shaped at its paint
    Shaped shaped = Shape(text, font);
    Ink(shaped, font, place, ink);
    ahead_.insert(text + QChar(0) + font.key(), std::move(shaped));
}

void PicturePanel::paintCaption(QPainter& painter, Caption& caption, const QRect& dirty) {
    QLabel* label = caption.label;
    if (label->isHidden() || label->parentWidget() != parentWidget())
        return;
    const QRect place = label->contentsRect().translated(label->pos() - pos());
    if (!place.intersects(dirty))
        return;
    if (caption.text != label->text() || caption.font != label->font()) {
        caption.text = label->text();
        caption.font = label->font();
        const auto ahead = ahead_.constFind(caption.text + QChar(0) + caption.font.key());
        caption.shaped = ahead != ahead_.cend() ? *ahead : Shape(caption.text, caption.font);
    }
    const QColor colour = label->palette().color(label->foregroundRole());
    if (caption.shaped.inkPlace != place.size() || caption.shaped.inkColour != colour)
        Ink(caption.shaped, caption.font, place.size(), colour);
    if (!caption.shaped.ink.isNull())
        painter.drawImage(place.topLeft() + caption.shaped.inkAt, caption.shaped.ink);
}

void PicturePanel::setCellFrames(std::vector<CellFrame> frames) {
    if (frames == cellFrames_)
        return;
    // A frame is a line around its place: only the places left and taken.
    for (const CellFrame& old : cellFrames_)
        updatePlace(old.place);
    cellFrames_ = std::move(frames);
    for (const CellFrame& now : cellFrames_)
        updatePlace(now.place);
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
