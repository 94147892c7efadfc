/*
 * Table model over a list of upcoming runs. SetRuns replaces the whole list under a model reset
 * and formats the time column's texts once, so data() only looks them up. Rows are flat: any valid
 * parent has no rows and no columns.
 */
#include "ui/scheduler/UpcomingRunsModel.h"

#include "common/EventDateTimeText.h"
#include "platform/qt/QtText.h"
#include "ui/ShownText.h"

namespace kelvane::ui {
namespace {

// Captions in column order; the array's size is tied to ColumnCount.
const char* const kCaptions[UpcomingRunsModel::ColumnCount] = {"Time", "Name", "Action", "Screensaver"};

} // namespace

void UpcomingRunsModel::SetRuns(std::vector<UpcomingRun> runs, DateTime now, const RegionalFormats& formats)
{
    beginResetModel();
    m_runs = std::move(runs);
    m_times.clear();
    for (const UpcomingRun& run : m_runs) {
        const std::string scheduled = FormatEventDateTime(run.ScheduledTime, formats);
        // A run scheduled before `now` is a late pass making up for it. It shows the pass time
        // followed by "(made up for <scheduled time>)", and any other run shows only its scheduled
        // time.
        m_times.push_back(run.ScheduledTime >= now ? platform::FromUtf8(scheduled)
                                                   : platform::FromUtf8(FormatEventDateTime(run.PassTime, formats) +
                                                                        " (made up for " + scheduled + ")"));
    }
    endResetModel();
}

int UpcomingRunsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_runs.size());
}

int UpcomingRunsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UpcomingRunsModel::data(const QModelIndex& index, int role) const
{
    // Only display and tooltip roles answer, so a cell's tooltip is its own text.
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_runs.size() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const auto row = static_cast<size_t>(index.row());
    const UpcomingRun& run = m_runs[row];
    switch (index.column()) {
    case 0:
        return m_times[row];
    case 1:
        return ShownText(run.Name);
    case 2:
        return platform::FromUtf8(run.Action);
    case 3:
        return ShownText(run.Screensaver);
    default:
        return {};
    }
}

QVariant UpcomingRunsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // There are no row headers, and out-of-range sections get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) {
        return {};
    }
    return QString::fromLatin1(kCaptions[section]);
}

} // namespace kelvane::ui
