#pragma once

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>
#include <vector>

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
    // The frames of the cells the hover shows, in the panel's pixels: the
    // aircraft cells' in red, the option rows' in blue.
    struct CellFrame {
        QRect place;
        QColor colour;
        friend bool operator==(const CellFrame&, const CellFrame&) = default;
    };
    void setCellFrames(std::vector<CellFrame> frames);
    const std::vector<CellFrame>& cellFrames() const { return cellFrames_; }
    // Labels over the panel, siblings of it, whose captions the panel paints
    // in its own paint: each line shaped once, centred in the label's place,
    // in the label's font and text colour. The labels stay what takes the
    // clicks and what a screen reader reads; they paint nothing themselves,
    // and their updates are off.
    void paintCaptionsOf(const std::vector<QLabel*>& labels);
    // The text of such a label was set: its place is painted anew.
    void captionChanged(const QLabel* label);
    // A caption that a label will show, shaped and drawn now for a place of
    // that size in that colour, off the pointer's path.
    void shapeAhead(const QString& text, const QFont& font, QSize place, const QColor& ink);

signals:
    // Once, after the panel's first paint.
    void firstPainted();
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap picture_;
    QRect cursorFrame_;
    std::vector<CellFrame> cellFrames_;
    struct Shaped {
        int lineHeight = 0;
        std::vector<QStaticText> lines;
        // The lines drawn once, in their colour and place, over nothing: a
        // paint blends this in one go.
        QImage ink;
        QColor inkColour;
        // The place it was drawn for, and where in it the inked part lies.
        QSize inkPlace;
        QPoint inkAt;
    };
    static Shaped Shape(const QString& text, const QFont& font);
    static void Ink(Shaped& shaped, const QFont& font, QSize place, const QColor& colour);
    static QRect InkedPart(const QImage& ink);
    struct Caption {
        QLabel* label = nullptr;
        // What the lines were shaped from.
        QString text;
        QFont font;
        Shaped shaped;
    };
    void paintCaption(QPainter& painter, Caption& caption, const QRect& dirty);
    QRect captionPlace(const QLabel* label) const;
    void updatePlace(const QRect& place);
    std::vector<Caption> captions_;
    // Shaped ahead, by text and font key, until a caption takes it.
    QHash<QString, Shaped> ahead_;
    bool painted_ = false;
    // A repaint of the whole panel is asked for and not yet done.
    bool wholePending_ = false;
};

}  // namespace sortie::app
