#pragma once

#include <QModelIndex>
#include <QObject>
#include <QRect>
#include <QString>

class QAbstractItemView;

namespace kelvane::ui {

// A tip of its own over the check boxes of a view's column, which have no caption to say what they
// mean; elsewhere in the cells their own tips show.
class CheckBoxToolTip final : public QObject
{
public:
    CheckBoxToolTip(QAbstractItemView* view, int column, QString tip);

    // Where the view's style draws the check box of the cell.
    static QRect BoxOf(const QAbstractItemView* view, const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
    int m_column;
    QString m_tip;
};

} // namespace kelvane::ui
