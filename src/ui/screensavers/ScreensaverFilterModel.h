#pragma once

#include "library/ScreensaverList.h"
#include "library/TextFilter.h"

#include <QSortFilterProxyModel>

#include <vector>

namespace kelvane::platform {
class ScreensaverCatalogue;
}

namespace kelvane::ui {

// The list as "Find" shows it: the rows whose path, or label for one of the desktop's own programs,
// holds the typed text. The list itself, its order and its file stay as they are; a drop between two
// shown rows lands between the same two rows of the whole list.
class ScreensaverFilterModel final : public QSortFilterProxyModel
{
public:
    ScreensaverFilterModel(const ScreensaverList& list, const platform::ScreensaverCatalogue* programs,
                           QObject* parent = nullptr);

    void SetFindText(const QString& text);
    bool IsFiltering() const { return !m_filter.Empty(); }
    // The list's positions of the shown rows, in order.
    std::vector<size_t> ShownListRows() const;

    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The list's position where a drop at the shown `row` (or on `parent`) lands.
    int ListRowOfDrop(int row, const QModelIndex& parent) const;

    const ScreensaverList& m_list;
    const platform::ScreensaverCatalogue* m_programs;
    TextFilter m_filter;
};

} // namespace kelvane::ui
