#pragma once

#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>

namespace sortie::app {

// Draws a table's cell with no more than the tables need: the selection's
// highlight, the text from a shaped QStaticText kept for each text and width
// (the cells are mostly the same few texts, "0" to "255", and shaping text is
// what a scrolled view or a moved current row spends its time on), the
// current cell's focus frame, and a line at the cell's right and foot in
// place of the view's grid, which the view then leaves out. The view's font
// and palette are read on each paint; its grid colour once.
class CellPictureDelegate : public QStyledItemDelegate {
public:
    explicit CellPictureDelegate(QTableView* view) : QStyledItemDelegate(view) {
        view->setShowGrid(false);
        QStyleOptionViewItem option;
        option.initFrom(view);
        grid_ = QColor::fromRgba(static_cast<QRgb>(
            view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect cell = option.rect;
        const QPalette::ColorGroup group =
            !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (option.state & QStyle::State_Active) ? QPalette::Active
                                                    : QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
        const QRect room = cell.adjusted(kMargin, 0, -kMargin - 1, -1);
        const QStaticText& text = shaped(index.data(Qt::DisplayRole).toString(), room.width(),
                                         option.font, option.fontMetrics);
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const int top = room.top() + (room.height() - qRound(text.size().height())) / 2;
        painter->drawStaticText(room.left(), top, text);
        if (option.state & QStyle::State_HasFocus) {
            QPen dotted(
                option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text),
                1, Qt::DotLine);
            painter->setPen(dotted);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(0, 0, -2, -2));
        }
        // Filled, not stroked: no pen to set up for one-pixel lines.
        painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), grid_);
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width() - 1, 1), grid_);
    }

private:
    static constexpr int kMargin = 3;
    static constexpr qsizetype kMostTexts = 4096;

    struct Key {
        QString text;
        int width = 0;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.width);
        }
    };

    // The text shaped once, cut with an ellipsis where it is wider than the room.
    const QStaticText& shaped(const QString& text, int width, const QFont& font,
                              const QFontMetrics& metrics) const {
        if (font != font_) {
            texts_.clear();
            font_ = font;
        }
        const Key key{text, width};
        auto found = texts_.constFind(key);
        if (found != texts_.cend())
            return *found;
        if (texts_.size() >= kMostTexts)
            texts_.clear();  // a bound on the memory, rarely reached
        QStaticText made(metrics.elidedText(text, Qt::ElideRight, width));
        made.setTextFormat(Qt::PlainText);
        made.setPerformanceHint(QStaticText::AggressiveCaching);
        made.prepare(QTransform(), font);
        return *texts_.insert(key, made);
    }

    QColor grid_;
    mutable QFont font_;
    mutable QHash<Key, QStaticText> texts_;
};

}  // namespace sortie::app
