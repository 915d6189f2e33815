#pragma once

#include <QTableView>

namespace sortie::app {

// Tg: the target table, whose keys say which row the keyboard moved to and
// which pick Enter asks for.
class TargetGrid : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;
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
