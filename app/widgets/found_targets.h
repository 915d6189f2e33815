#pragma once

#include <QAbstractListModel>
#include <vector>

#include "app/logic/map_page.h"

namespace sortie::app {

// The targets a search finds, one a line as the list below the search box
// shows them: the name, then "airfield" where an airfield names the target,
// then its record number. Row k of the map page model is target k - 1.
class FoundTargets : public QAbstractListModel {
    Q_OBJECT

public:
    explicit FoundTargets(const TargetMapPage& page, QObject* parent = nullptr)
        : QAbstractListModel(parent), page_(page) {}

    // The rows of the map page to show, in order.
    void showRows(const std::vector<int>& rows);
    // The map page's row that a line shows.
    int pageRow(int line) const { return rows_[static_cast<std::size_t>(line)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TargetMapPage& page_;
    std::vector<int> rows_;
};

}  // namespace sortie::app
