/*
 * Turns the core list's paired change notices into Qt's begin and end row signals. RowsChanging
 * must come before the list changes and RowsChanged after, with the same change. For a reorder,
 * the persistent indexes and their rows' identities are saved between the two calls, then remapped
 * to their rows' new places.
 */
#include "ui/ObservedTableModel.h"

#include <unordered_map>

namespace kelvane::ui {

void ObservedTableModel::RowsChanging(const ListChange& change)
{
    const auto first = static_cast<int>(change.First);
    const int last = first + static_cast<int>(change.Count) - 1;
    switch (change.What) {
    case ListChange::Kind::Insert:
        beginInsertRows({}, first, last);
        break;
    case ListChange::Kind::Remove:
        beginRemoveRows({}, first, last);
        break;
    case ListChange::Kind::Move: {
        // Qt names the destination as the position before which the row goes, counted before the move.
        const auto to = static_cast<int>(change.To);
        // For one row moved down from 2 to 5, Qt gets 6: counted before the move, the row must go
        // in front of old row 6.
        beginMoveRows({}, first, last, {}, to > first ? to + 1 : to);
        break;
    }
    case ListChange::Kind::Reorder:
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Identities are read here, before the list changes, while each kept index still points at
        // its old row.
        m_reordered = persistentIndexList();
        m_reorderedRows.clear();
        for (const QModelIndex& kept : m_reordered) {
            m_reorderedRows.push_back(RowIdentity(kept.row()));
        }
        break;
    case ListChange::Kind::Update:
        break;
    }
}

void ObservedTableModel::RowsChanged(const ListChange& change)
{
    switch (change.What) {
    case ListChange::Kind::Insert:
        endInsertRows();
        break;
    case ListChange::Kind::Remove:
        endRemoveRows();
        break;
    case ListChange::Kind::Move:
        endMoveRows();
        break;
    case ListChange::Kind::Reorder: {
        // Only the rows of the reordered range can have moved: their new places, by identity.
        const auto first = static_cast<int>(change.First);
        const int end = first + static_cast<int>(change.Count);
        std::unordered_map<qint64, int> placeOf;
        placeOf.reserve(change.Count);
        for (int row = first; row < end; ++row) {
            // With equal identities, only the first row in the range is kept, as emplace ignores
            // later ones.
            placeOf.emplace(RowIdentity(row), row);
        }
        QModelIndexList now;
        now.reserve(m_reordered.size());
        for (qsizetype i = 0; i < m_reordered.size(); ++i) {
            const QModelIndex& kept = m_reordered[i];
            const auto found = kept.row() >= first && kept.row() < end
                                   ? placeOf.find(m_reorderedRows[static_cast<size_t>(i)])
                                   : placeOf.end();
            // Indexes outside the range, or whose identity is no longer found, stay where they
            // were; the rest keep their column in their new row.
            now.push_back(found == placeOf.end() ? kept : index(found->second, kept.column()));
        }
        changePersistentIndexList(m_reordered, now);
        m_reordered.clear();
        m_reorderedRows.clear();
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        break;
    }
    case ListChange::Kind::Update:
        // An empty update emits nothing; otherwise every column of the rows is reported changed.
        if (change.Count > 0) {
            const auto first = static_cast<int>(change.First);
            Q_EMIT dataChanged(index(first, 0), index(first + static_cast<int>(change.Count) - 1, columnCount() - 1));
        }
        break;
    }
}

} // namespace kelvane::ui
