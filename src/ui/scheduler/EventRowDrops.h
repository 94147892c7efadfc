#pragma once

#include <QObject>

#include <functional>

class QTreeView;

namespace kelvane::ui {

// Only drags of one row that start in the list itself may drop there, and only onto a row: the drop is handed on as
// the position of the row it landed on (-1: below the last row), and the list itself moves nothing.
class EventRowDrops final : public QObject
{
public:
    // Watches the list's viewport; lives as long as the list.
    EventRowDrops(QTreeView* list, std::function<void(int targetRow)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* m_list;
    QObject* m_viewport;
    std::function<void(int)> m_dropped;
};

} // namespace kelvane::ui
