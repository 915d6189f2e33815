#pragma once

#include <QAbstractTableModel>
#include <algorithm>

#include "gamedata/grid.h"

namespace sortie::app {

// A read-only table over one of the core's grids: row 0 of the grid becomes
// the header, so view row v shows grid row v + 1 (the record of a target
// table). A cell's text is asked of the core only when the view draws it.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const gamedata::Grid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::max(0, grid_.rows() - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_.columns();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QString::fromStdString(grid_.cellText(index.row() + 1, index.column()));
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
};

}  // namespace sortie::app
