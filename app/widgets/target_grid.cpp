#include "app/widgets/target_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionSlider>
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

PictureScrollBar::PictureScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // Its ground is its own (the page's colour, which shows through it
    // anyway): the table and the bar's holder are not repainted beneath it.
    setAutoFillBackground(true);
}

void PictureScrollBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Hovered or pressed parts are drawn as the style draws them, from what
    // only the bar itself knows; and so is a bar drawn scaled (the pages in
    // a scaled view), whose picture would be blurred.
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton ||
        painter.deviceTransform().type() > QTransform::TxTranslate) {
        painter.end();
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const Key key{
        size(),
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        static_cast<int>(option.state),
        option.sliderValue == option.minimum,
        option.sliderValue == option.maximum,
        palette().cacheKey(),
        devicePixelRatio()};
    auto found = pictures_.constFind(key);
    if (found == pictures_.cend()) {
        // The bar's places are few: the slider's pixels along the groove.
        constexpr qsizetype kMostPictures = 64;
        if (pictures_.size() >= kMostPictures)
            pictures_.clear();
        QPixmap picture(size() * devicePixelRatio());
        picture.setDevicePixelRatio(devicePixelRatio());
        {
            QPainter drawn(&picture);
            drawn.fillRect(rect(), palette().brush(backgroundRole()));
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &drawn, this);
        }
        found = pictures_.insert(key, picture);
    }
    painter.drawPixmap(0, 0, *found);
}

void PictureScrollBar::changeEvent(QEvent* event) {
    // A new style draws other pictures.
    if (event->type() == QEvent::StyleChange)
        pictures_.clear();
    QScrollBar::changeEvent(event);
}

TargetGrid::TargetGrid(QWidget* parent) : QTableView(parent) {
    setVerticalScrollBar(new PictureScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new PictureScrollBar(Qt::Horizontal, this));
}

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
