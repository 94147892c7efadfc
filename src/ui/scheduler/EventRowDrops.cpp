#include "ui/scheduler/EventRowDrops.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QTreeView>

#include <utility>

namespace kelvane::ui {

EventRowDrops::EventRowDrops(QTreeView* list, std::function<void(int targetRow)> dropped)
    : QObject(list), m_list(list), m_viewport(list->viewport()), m_dropped(std::move(dropped))
{
    m_viewport->installEventFilter(this);
}

bool EventRowDrops::eventFilter(QObject* watched, QEvent* event)
{
    // The kind of event first: the viewport also reports its own destruction, when nothing of the list
    // may be touched any more.
    const QEvent::Type type = event->type();
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || watched != m_viewport) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (type != QEvent::Drop) {
        // One row moves at a time: a drag of several rows is refused without a word.
        if (drop->source() == m_list && m_list->selectionModel()->selectedRows().size() == 1) {
            drop->acceptProposedAction();
        } else {
            drop->ignore();
        }
        return true;
    }
    if (drop->source() == m_list) {
        m_dropped(m_list->indexAt(drop->position().toPoint()).row());
    }
    // Told as a copy, so that the list does not remove the dragged row on its own afterwards.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    return true;
}

} // namespace kelvane::ui
