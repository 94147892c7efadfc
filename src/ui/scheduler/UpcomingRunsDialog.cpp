/*
 * Builds a non-modal window that lists the scheduler's next runs, worked out from the context's
 * events, settings and event timer. Every change signal of the events list only queues a refresh
 * on a zero-interval single-shot timer, so a burst of changes is worked out once, and a 30-second
 * timer recomputes as the clock moves on. Both paths do nothing while the window is hidden.
 * Showing the window recomputes and starts the clock timer, and a refresh that finds the window
 * hidden stops it. Activating a row emits eventChosen with that run's serial.
 */
#include "ui/scheduler/UpcomingRunsDialog.h"

#include "common/Clock.h"
#include "platform/RegionalSettings.h"
#include "scheduler/ScheduledEvent.h"
#include "scheduler/UpcomingRuns.h"
#include "settings/SettingsFile.h"
#include "ui/scheduler/UpcomingRunsModel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvane::ui {

UpcomingRunsDialog::UpcomingRunsDialog(const UpcomingRunsContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("UpcomingRuns"));
    setWindowTitle(QStringLiteral("Upcoming"));
    setModal(false);
    resize(720, 420);
    auto* layout = new QVBoxLayout(this);
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    m_model = new UpcomingRunsModel(this);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6); // one line a run
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setWordWrap(false);
    layout->addWidget(m_view, 1);
    // The row is checked against the model's current runs, so an index past the end gives no
    // signal.
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        const std::vector<UpcomingRun>& runs = m_model->Runs();
        if (index.isValid() && static_cast<size_t>(index.row()) < runs.size()) {
            Q_EMIT eventChosen(runs[static_cast<size_t>(index.row())].Serial);
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter belongs to the runs: it shows a run's event, and the window stays open (Esc closes it).
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    layout->addWidget(buttons);

    // start() on a running single-shot timer restarts it, so any number of change signals before
    // the event loop runs again give one Refresh.
    m_refreshSoon = new QTimer(this);
    m_refreshSoon->setSingleShot(true);
    m_refreshSoon->setInterval(0);
    connect(m_refreshSoon, &QTimer::timeout, this, &UpcomingRunsDialog::Refresh);
    // The clock moves on: what was ahead comes nearer, and a change of the tolerance or of "Disable All
    // Events" shows without a change of the events.
    m_clockRefresh = new QTimer(this);
    // Not single-shot: it fires every 30 seconds until Refresh stops it.
    m_clockRefresh->setInterval(30000);
    connect(m_clockRefresh, &QTimer::timeout, this, &UpcomingRunsDialog::Refresh);

    // Between them, these signals cover any change to the list's rows or their order, and each one
    // only queues a refresh.
    const QAbstractItemModel* list = &m_context.EventList;
    connect(list, &QAbstractItemModel::dataChanged, this, &UpcomingRunsDialog::RefreshSoon);
    connect(list, &QAbstractItemModel::rowsInserted, this, &UpcomingRunsDialog::RefreshSoon);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &UpcomingRunsDialog::RefreshSoon);
    connect(list, &QAbstractItemModel::rowsMoved, this, &UpcomingRunsDialog::RefreshSoon);
    connect(list, &QAbstractItemModel::modelReset, this, &UpcomingRunsDialog::RefreshSoon);
    connect(list, &QAbstractItemModel::layoutChanged, this, &UpcomingRunsDialog::RefreshSoon);
}

void UpcomingRunsDialog::ShowUpcoming()
{
    show();
    raise();
    activateWindow();
}

// The list is worked out each time the window is shown, because changes that came while it was
// hidden were ignored.
void UpcomingRunsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Refresh();
    m_clockRefresh->start();
}

// Called for the list's change signals.
void UpcomingRunsDialog::RefreshSoon()
{
    // A hidden window works nothing out: it does when it is shown.
    if (isVisible()) {
        m_refreshSoon->start();
    }
}

void UpcomingRunsDialog::Refresh()
{
    // A pending queued refresh is covered by this one and would only repeat it.
    m_refreshSoon->stop();
    if (!isVisible()) {
        // The clock timer runs only while the window is shown: the first tick after closing stops
        // it.
        m_clockRefresh->stop();
        return;
    }
    const ProgramSettings& settings = m_context.Settings;
    const int32_t period = EventTimerPeriodMs(settings.ToleranceSeconds);
    const QTimer& timer = m_context.EventTimer;
    const DateTime now = m_context.LocalClock.Now();
    // The next pass comes when the running timer says; a timer that is off starts afresh when switched on.
    const int64_t firstPass = timer.isActive() && timer.remainingTime() >= 0 ? timer.remainingTime() : period;
    const RegionalFormats formats = m_context.Regional.Read();
    // The runs are capped by MaxRuns and Days, and the model keeps `now` to tell runs that make up
    // for a missed time.
    m_model->SetRuns(ComputeUpcomingRuns(m_context.Events.Rows,
                                         {now, firstPass, period, settings.ToleranceSeconds, MaxRuns, Days},
                                         m_context.Zone, formats),
                     now, formats);
    // Only columns 0 to 2 fit their contents; the last one stretches to fill the view, as set in
    // the constructor.
    for (int column = 0; column + 1 < UpcomingRunsModel::ColumnCount; ++column) {
        m_view->resizeColumnToContents(column);
    }

    const int runs = m_model->rowCount();
    // The wording follows the count: 0 says none, 1 is singular, and, for example, 7 gives "The
    // next 7 runs ... within 366 days".
    QString note = runs == 0   ? QStringLiteral("No checked event runs within the next %1 days.").arg(Days)
                   : runs == 1 ? QStringLiteral("The next run of the checked events within %1 days, as the "
                                                "scheduler will make it if nothing changes.")
                                     .arg(Days)
                               : QStringLiteral("The next %1 runs of the checked events within %2 days, as the "
                                                "scheduler will make them if nothing changes.")
                                     .arg(runs)
                                     .arg(Days);
    // The runs are still listed when scheduling is off, and the note says nothing of them will
    // happen.
    if (!settings.EventTimerEnabled) {
        note += QStringLiteral(" Scheduling is off (\"Disable All Events\"): nothing runs until it is switched on.");
    }
    m_note->setText(note);
}

} // namespace kelvane::ui
