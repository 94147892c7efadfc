#pragma once

#include "common/ListChange.h"

#include <QAbstractTableModel>

#include <vector>

namespace kelvane::ui {

// A table model over one of the core's tables: the table's change notices become the model's own row
// insertions, removals, moves and data changes, so a view keeps its selection and scroll position.
class ObservedTableModel : public QAbstractTableModel, public ListObserver
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void RowsChanging(const ListChange& change) override;
    void RowsChanged(const ListChange& change) override;

protected:
    // What tells a row apart from the others through a reorder, so that the indexes a view keeps (its
    // selection, its current row) follow their rows; a table that never reorders needs none.
    virtual qint64 RowIdentity(int row) const { return row; }

private:
    // Through a reorder: the indexes that were kept, and the identities of their rows.
    QModelIndexList m_reordered;
    std::vector<qint64> m_reorderedRows;
};

} // namespace kelvane::ui
