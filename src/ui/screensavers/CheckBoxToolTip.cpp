/*
 * Watches a view's viewport as an event filter, parented to the view. A tooltip event over the
 * check box of a checkable cell in the chosen column shows the fixed tip. Every other event, and
 * any tooltip elsewhere, goes on unchanged, so the cells keep their own tips.
 */
#include "ui/screensavers/CheckBoxToolTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <utility>

namespace kelvane::ui {

CheckBoxToolTip::CheckBoxToolTip(QAbstractItemView* view, int column, QString tip)
    : QObject(view), m_view(view), m_column(column), m_tip(std::move(tip))
{
    m_view->viewport()->installEventFilter(this);
}

QRect CheckBoxToolTip::BoxOf(const QAbstractItemView* view, const QModelIndex& index)
{
    // The option describes a checkable item with text at the cell's rect, so the style places the
    // indicator as it does for such a cell.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.widget = view;
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
}

bool CheckBoxToolTip::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the viewport still sends events while the view is being destroyed, when the view
    // can no longer be asked anything.
    if (event->type() != QEvent::ToolTip || m_tip.isEmpty() || watched != m_view->viewport()) {
        return QObject::eventFilter(watched, event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    // Cells of other columns, and cells with no check box, keep their own tooltips.
    if (!index.isValid() || index.column() != m_column || !(index.flags() & Qt::ItemIsUserCheckable)) {
        return QObject::eventFilter(watched, event);
    }
    const QRect box = BoxOf(m_view, index);
    if (!box.contains(help->pos())) {
        return QObject::eventFilter(watched, event);
    }
    // Passing the box as the area hides the tip once the mouse leaves it. Returning true stops the
    // cell's own tip from replacing it.
    QToolTip::showText(help->globalPos(), m_tip, m_view->viewport(), box);
    return true;
}

} // namespace kelvane::ui
