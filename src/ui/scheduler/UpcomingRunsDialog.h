#pragma once

#include "scheduler/ScheduledEvent.h"

#include <QDialog>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QTimer;

namespace kelvane {
class Clock;
class RegionalSettings;
class TimeZone;
struct EventTable;
struct ProgramSettings;
} // namespace kelvane

namespace kelvane::ui {

class UpcomingRunsModel;

// What the view looks at: the events, how the scheduler is set, and its timer.
struct UpcomingRunsContext
{
    const EventTable& Events;
    const ProgramSettings& Settings; // the tolerance, and whether scheduling is on
    const QTimer& EventTimer;        // when its next pass comes
    // The events list: each of its changes (an event saved, deleted, moved, ticked or run) shows anew.
    const QAbstractItemModel& EventList;
    const Clock& LocalClock;
    const TimeZone& Zone;
    const RegionalSettings& Regional;
};

// "Upcoming": the next runs of the scheduler, beside the main window while the user works on the events.
// A window of its own rather than a panel of the tab, which has no room to spare beside the list, the
// editor and the log, and can be left open while events are edited. It follows the events itself and
// works out the list only while it is shown, once for a burst of changes.
class UpcomingRunsDialog final : public QDialog
{
    Q_OBJECT

public:
    static constexpr size_t MaxRuns = 50;
    static constexpr int Days = 366;

    UpcomingRunsDialog(const UpcomingRunsContext& context, QWidget* parent = nullptr);

    // The button's work: shows the window, up to date, in front.
    void ShowUpcoming();
    // Works the list out now.
    void Refresh();

    const UpcomingRunsModel& Model() const { return *m_model; }
    QLabel* Note() const { return m_note; }
    QTableView* RunsView() const { return m_view; }

Q_SIGNALS:
    // A run was chosen (double-click or Enter): the user wants to see its event.
    void eventChosen(RowSerial serial);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshSoon();

    UpcomingRunsContext m_context;
    UpcomingRunsModel* m_model = nullptr;
    QLabel* m_note = nullptr;
    QTableView* m_view = nullptr;
    QTimer* m_refreshSoon = nullptr;
    QTimer* m_clockRefresh = nullptr;
};

} // namespace kelvane::ui
