#pragma once

#include "common/RegionalFormats.h"
#include "scheduler/UpcomingRuns.h"

#include <QAbstractTableModel>

#include <vector>

namespace kelvane::ui {

// The "Upcoming" list: time, name, action and screensaver of each run, in the order of the runs. The time
// is the event's own; a run that makes up for a missed time shows when it comes, and what it makes up for.
class UpcomingRunsModel final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The runs as computed at `now` (local), shown afresh.
    void SetRuns(std::vector<UpcomingRun> runs, DateTime now, const RegionalFormats& formats);
    const std::vector<UpcomingRun>& Runs() const { return m_runs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int ColumnCount = 4;

private:
    std::vector<UpcomingRun> m_runs;
    std::vector<QString> m_times; // the time column's texts, made once per list
};

} // namespace kelvane::ui
