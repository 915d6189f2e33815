#pragma once

#include <QPixmap>
#include <QWidget>

#include "app/logic/aircraft_page.h"

namespace sortie::app {

// Image2: shows one picture stretched to its size and hands pointer moves and
// button releases, in form units relative to its corner, to the page. It
// takes the keyboard by Tab: the arrows move the page's cursor, whose zone it
// frames while it has the focus, and Enter or Space clicks there (Shift for
// the right button, Ctrl for the middle one).
class PicturePanel : public QWidget {
    Q_OBJECT

public:
    explicit PicturePanel(QWidget* parent);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // The cursor's frame, in the panel's pixels; empty for none.
    void setCursorFrame(const QRect& frame);
    QRect cursorFrame() const { return cursorFrame_; }

signals:
    void moved(float x, float y);
    void released(Qt::MouseButton button);
    void focused();
    void cursorMoved(CursorKey key);
    void cursorClicked(Button button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPixmap picture_;
    QRect cursorFrame_;
};

}  // namespace sortie::app
