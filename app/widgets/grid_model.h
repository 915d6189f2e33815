#pragma once

#include <QAbstractTableModel>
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

}  // namespace sortie::app
