#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <algorithm>
#include <optional>
#include <vector>

#include "gamedata/grid.h"

namespace sortie::app {

// A read-only table over one of the core's grids: row 0 of the grid becomes
// the header, so view row v shows grid row v + 1 (the record of a target
// table), or the v-th of the rows the core chose to show. A cell's text is
// asked of the core only when the view draws it.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const gamedata::Grid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid) {}

    // Only these grid rows, in this (rising) order; nothing for every row.
    // Told as rows removed and rows inserted, not as a reset, which would
    // set the view's column widths back.
    void showRows(std::optional<std::vector<int>> rows) {
        if (const int old = rowCount(); old > 0) {
            beginRemoveRows({}, 0, old - 1);
            rows_ = std::vector<int>();
            endRemoveRows();
        }
        const int count = rows ? static_cast<int>(rows->size()) : std::max(0, grid_.rows() - 1);
        if (count > 0) {
            beginInsertRows({}, 0, count - 1);
        }
        rows_ = std::move(rows);
        if (count > 0) {
            endInsertRows();
        }
    }
    // The grid row a view row shows.
    int gridRow(int viewRow) const { return rows_ ? (*rows_)[viewRow] : viewRow + 1; }
    // The view row that shows a grid row, -1 when none does.
    int viewRow(int gridRow) const {
        if (!rows_) {
            return gridRow >= 1 && gridRow < grid_.rows() ? gridRow - 1 : -1;
        }
        const auto at = std::lower_bound(rows_->begin(), rows_->end(), gridRow);
        return at != rows_->end() && *at == gridRow ? static_cast<int>(at - rows_->begin()) : -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) {
            return 0;
        }
        return rows_ ? static_cast<int>(rows_->size()) : std::max(0, grid_.rows() - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_.columns();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QString::fromStdString(grid_.cellText(gridRow(index.row()), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
            section >= grid_.columns()) {
            return {};
        }
        return QString::fromStdString(grid_.cellText(0, section));
    }

private:
    const gamedata::Grid& grid_;
    std::optional<std::vector<int>> rows_;
};

// Draws each cell as the style draws it, but lays out each text only once per
// cell size and state: the tables' cells are mostly the same few texts ("0"
// to "255"), and laying out text is what a scrolled view spends its time on.
// The view's font, palette and style are taken as fixed once it is shown.
class CellPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const Key key{index.data(Qt::DisplayRole).toString(), option.rect.size(),
                      static_cast<int>(option.state & kDrawnStates), static_cast<int>(ratio * 100)};
        auto picture = pictures_.constFind(key);
        if (picture == pictures_.cend()) {
            if (pictures_.size() >= kMostPictures)
                pictures_.clear();  // a bound on the memory, rarely reached
            picture = pictures_.insert(key, draw(option, index, ratio));
        }
        painter->drawPixmap(option.rect.topLeft(), *picture);
    }

private:
    static constexpr QStyle::State kDrawnStates = QStyle::State_Selected | QStyle::State_HasFocus |
                                                  QStyle::State_Active | QStyle::State_Enabled |
                                                  QStyle::State_MouseOver;
    static constexpr qsizetype kMostPictures = 2048;

    struct Key {
        QString text;
        QSize size;
        int state = 0;
        int ratio = 100;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.state,
                              key.ratio);
        }
    };

    QPixmap draw(const QStyleOptionViewItem& option, const QModelIndex& index, qreal ratio) const {
        QPixmap picture(option.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QStyleOptionViewItem at = option;
        at.rect = QRect(QPoint(0, 0), option.rect.size());
        QStyledItemDelegate::paint(&painter, at, index);
        return picture;
    }

    mutable QHash<Key, QPixmap> pictures_;
};

}  // namespace sortie::app
