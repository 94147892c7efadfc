/*
 * Presents an EventTable's rows as a flat eleven-column Qt table model. Column 0 shows a row's
 * caption, with its Enabled flag as a check box; later columns show SubItem(column - 1) as both
 * text and tooltip. The model sets itself as the table's observer on construction and clears that
 * on destruction, so the table must outlive it. Only the check state can be changed through
 * setData.
 */
#include "ui/scheduler/EventListModel.h"

#include "ui/ShownText.h"

namespace kelvane::ui {

const char* const EventColumnCaptions[EventListModel::ColumnCount] = {
    "Active",     "Name",     "Event Time", "Close Cmd", "Action Type", "Screensaver",
    "Event Type", "Last Run", "Minutes",    "Has Run",   "Run Count",
};
// Same order as the captions; the zero is "Minutes", which is laid out at no width.
const int EventColumnWidths[EventListModel::ColumnCount] = {48, 80, 159, 53, 63, 45, 90, 89, 0, 61, 45};

EventListModel::EventListModel(EventTable& table, QObject* parent) : ObservedTableModel(parent), m_table(table)
{
    m_table.SetObserver(this);
}

int EventListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent would be a cell, and cells have no children: the table is flat.
    return parent.isValid() ? 0 : static_cast<int>(m_table.Rows.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EventListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the table's end get no data.
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_table.Rows.size()) {
        return {};
    }
    const ScheduledEvent& row = m_table.Rows[static_cast<size_t>(index.row())];
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole) {
            return row.Enabled ? Qt::Checked : Qt::Unchecked;
        }
        return role == Qt::DisplayRole ? QVariant(ShownText(row.Caption())) : QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // Shifted by one, as column 0 is the caption: column 3 reads SubItem(2).
        return ShownText(row.SubItem(static_cast<size_t>(index.column() - 1)));
    }
    return {};
}

bool EventListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole ||
        static_cast<size_t>(index.row()) >= m_table.Rows.size()) {
        return false;
    }
    // Only Qt::Checked (2) enables; a partially checked value counts as unchecked.
    m_table.Rows[static_cast<size_t>(index.row())].Enabled = value.toInt() == Qt::Checked;
    // Only CheckStateRole is reported, which lets a listener tell a check-box click from other row
    // changes.
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags EventListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid()) {
        flags |= Qt::ItemIsDragEnabled; // rows are reordered by dragging them
    }
    if (index.isValid() && index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
        return QString::fromUtf8(EventColumnCaptions[section]);
    }
    return {};
}

EventListModel::~EventListModel()
{
    // Cleared so the table no longer calls back into a destroyed model.
    m_table.SetObserver(nullptr);
}

} // namespace kelvane::ui
