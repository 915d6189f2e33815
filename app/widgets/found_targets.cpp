/*
 * Serves the map page's targets as lines of text, by way of the list of page rows that showRows
 * sets.
 */
#include "app/widgets/found_targets.h"

namespace sortie::app {

void FoundTargets::showRows(const std::vector<int>& rows) {
    // A reset, so an attached view drops its selection and current line.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

QVariant FoundTargets::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // Page rows count from 1, targets and records from 0: page row 5 shows targets()[4] as "record
    // 4".
    const int row = pageRow(index.row());
    const MapTarget& target = page_.targets()[static_cast<std::size_t>(row - 1)];
    const QString name =
        QString::fromUtf8(target.name.data(), static_cast<qsizetype>(target.name.size()));
    const QString record = tr("record %1").arg(row - 1);
    return target.airfield ? tr("%1 \u00B7 airfield \u00B7 %2").arg(name, record)
                           : tr("%1 \u00B7 %2").arg(name, record);
}

}  // namespace sortie::app
