#pragma once

#include <QHash>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

namespace sortie::app {

// A scroll bar that keeps its pictures: while no pointer is on it, the
// style's drawing of each place of its slider is kept and copied, as a
// hover that scrolls the table moves the slider on every move.
class PictureScrollBar : public QScrollBar {
public:
    PictureScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Key {
        QSize size;
        QRect slider;
        int state = 0;
        bool atMinimum = false;
        bool atMaximum = false;
        qint64 palette = 0;
        qreal ratio = 1;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.size.width(), key.size.height(), key.slider.x(),
                              key.slider.y(), key.slider.width(), key.slider.height(), key.state,
                              key.atMinimum, key.atMaximum, key.palette);
        }
    };
    QHash<Key, QPixmap> pictures_;
};

// Tg: the target table, whose keys say which row the keyboard moved to and
// which pick Enter asks for.
class TargetGrid : public QTableView {
    Q_OBJECT

public:
    // With PictureScrollBar for its scroll bars.
    explicit TargetGrid(QWidget* parent = nullptr);
    // True while a key of the table is handled: a current row taken then is
    // the keyboard's.
    bool keyMoving() const { return keyMoving_; }

signals:
    // Return or Enter: the current row is to be picked.
    void entered();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // The viewport's cells in one pass of the cell painter, where it is the
    // table's: a scroll repaints every cell in sight, and the view's own
    // paint asks the style to draw each first.
    void paintEvent(QPaintEvent* event) override;

private:
    bool keyMoving_ = false;
};

}  // namespace sortie::app
