#include "app/widgets/target_grid.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <algorithm>

#include "app/widgets/cell_picture_delegate.h"

namespace sortie::app {

namespace {

// Return or Enter, also from the keypad, without a modifier.
bool IsEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

bool TargetGrid::event(QEvent* event) {
    // Enter belongs to the table while it has the focus, whatever shortcut
    // the window holds for it.
    if (event->type() == QEvent::ShortcutOverride && IsEnter(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TargetGrid::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        event->accept();
        emit entered();
        return;
    }
    const QScopedValueRollback moving(keyMoving_, true);
    QTableView::keyPressEvent(event);
}

QModelIndex TargetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Home and End go to the first and the last row, as in a list: the rows
    // are what the table is for. The column stays, and the names with it.
    if ((action == MoveHome || action == MoveEnd) && model()) {
        const int rows = model()->rowCount(rootIndex());
        if (rows == 0)
            return {};
        const int column =
            currentIndex().isValid() ? currentIndex().column() : std::max(0, columnAt(0));
        return model()->index(action == MoveHome ? 0 : rows - 1, column, rootIndex());
    }
    return QTableView::moveCursor(action, modifiers);
}

void TargetGrid::paintEvent(QPaintEvent* event) {
    const auto* cells = dynamic_cast<const CellPictureDelegate*>(itemDelegate());
    if (!cells || showGrid() || alternatingRowColors() || isRightToLeft()) {
        QTableView::paintEvent(event);
        return;
    }
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    QPainter painter(viewport());
    cells->paintCells(&painter, base, *this, event->region());
}

}  // namespace sortie::app
