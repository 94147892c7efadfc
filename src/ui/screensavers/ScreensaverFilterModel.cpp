/*
 * Proxy that hides the list rows the find text does not match, testing each row's path and then
 * its program label. Drops at a shown position are turned into a position in the whole list and
 * handed to the source model with no parent.
 */
#include "ui/screensavers/ScreensaverFilterModel.h"

#include "library/ScreensaverLabel.h"

namespace kelvane::ui {

ScreensaverFilterModel::ScreensaverFilterModel(const ScreensaverList& list,
                                               const platform::ScreensaverCatalogue* programs, QObject* parent)
    : QSortFilterProxyModel(parent), m_list(list), m_programs(programs)
{}

void ScreensaverFilterModel::SetFindText(const QString& text)
{
    // invalidateFilter runs filterAcceptsRow again for every row of the list.
    m_filter = TextFilter(text.toStdString());
    invalidateFilter();
}

std::vector<size_t> ScreensaverFilterModel::ShownListRows() const
{
    std::vector<size_t> rows;
    rows.reserve(static_cast<size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        // Maps each shown row to its list row. For example, with rows 1 and 4 of a six-row list
        // shown, the result is {1, 4}.
        rows.push_back(static_cast<size_t>(mapToSource(index(row, 0)).row()));
    }
    return rows;
}

bool ScreensaverFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const
{
    // An empty find text shows every row.
    if (m_filter.Empty()) {
        return true;
    }
    // A row number outside the list is never shown.
    if (sourceRow < 0 || static_cast<size_t>(sourceRow) >= m_list.Count()) {
        return false;
    }
    const std::string& path = m_list.Rows()[static_cast<size_t>(sourceRow)].Path;
    if (m_filter.Matches(path)) {
        return true;
    }
    // Any other row's label is its file name, which the path holds already.
    const std::optional<std::string> label = ProgramLabel(path, m_programs);
    return label && m_filter.Matches(*label);
}

int ScreensaverFilterModel::ListRowOfDrop(int row, const QModelIndex& parent) const
{
    const int shown = rowCount();
    // A drop onto a row (row -1 with a valid parent) lands at that row's position.
    if (row < 0 && parent.isValid()) {
        row = parent.row();
    }
    if (row >= 0 && row < shown) {
        return mapToSource(index(row, 0)).row();
    }
    // Below the last shown row: right after it, not after the rows hidden further down.
    return shown > 0 ? mapToSource(index(shown - 1, 0)).row() + 1 : sourceModel()->rowCount();
}

bool ScreensaverFilterModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                             const QModelIndex& parent) const
{
    // The position is already a gap in the whole list, so the source gets no parent.
    return sourceModel()->canDropMimeData(data, action, ListRowOfDrop(row, parent), column, {});
}

bool ScreensaverFilterModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                          const QModelIndex& parent)
{
    return sourceModel()->dropMimeData(data, action, ListRowOfDrop(row, parent), column, {});
}

} // namespace kelvane::ui
