#include "ui/scheduler/EventSchedulerTab.h"

#include "common/Clock.h"
#include "common/StatusBarText.h"
#include "platform/RegionalSettings.h"
#include "platform/qt/QtText.h"
#include "program/ProgramData.h"
#include "scheduler/EventEditor.h"
#include "scheduler/EventsTransfer.h"
#include "scheduler/NextEvent.h"
#include "ui/FileDialogs.h"
#include "ui/UserMessages.h"
#include "ui/Widgets.h"
#include "ui/scheduler/EventListModel.h"
#include "ui/scheduler/EventRowDrops.h"
#include "ui/scheduler/ScheduledEventEditor.h"
#include "ui/scheduler/UpcomingRunsDialog.h"
#include "ui/scheduler/addEventU.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

namespace kelvane::ui {
namespace {

using platform::FromUtf8;

// The room a column's caption takes in the face the list is drawn in. The design widths were chosen
// for one small face; in a wider one they would cut the captions ("Close Cn"), so a column is at
// least this wide until the user or the settings make it otherwise.
int CaptionWidth(const QHeaderView& header, int column)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = column;
    option.text = header.model()->headerData(column, Qt::Horizontal).toString();
    return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
}

// "1 event", "2 events".
QString EventCount(size_t count)
{
    return count == 1 ? QStringLiteral("1 event") : QStringLiteral("%1 events").arg(count);
}

} // namespace

TEventSchedulerTab::TEventSchedulerTab(const EventSchedulerTabContext& context, QWidget* parent)
    : QWidget(parent),
      m_context(context), m_eventActions{context.Data.Log(), context.Active, &context.Data.Screensavers()},
      m_engine(context.Data.Events(), context.Data.Log(), {context.LocalClock, context.Zone, context.Regional},
               m_eventActions, [this](const std::string& problem) { ReportProblem(problem); })
{
    BuildControls();
    m_model = new EventListModel(m_context.Data.Events(), this);
    m_controls.eventListViewII->setModel(m_model);
    QHeaderView* header = m_controls.eventListViewII->header();
    for (int column = 0; column < EventListModel::ColumnCount; ++column) {
        // A hidden column stays at no width.
        const int width = EventColumnWidths[column];
        header->resizeSection(column, width > 0 ? std::max(width, CaptionWidth(*header, column)) : 0);
    }
    m_controls.eventListViewII->setColumnHidden(8, true); // "Minutes"
    m_context.Data.Log().OnLineAdded = [this](size_t dropped, const std::string& line) { ShowLogLine(dropped, line); };
    m_evtTimer = new QTimer(this);
    m_evtTimer->setObjectName(QStringLiteral("evtTimer"));
    m_evtTimer->setInterval(5000);
    connect(m_evtTimer, &QTimer::timeout, this, &TEventSchedulerTab::evtTimerTimer);
    m_engine.SetProgressSaver([this](const std::vector<size_t>& rows) { SaveProgress(rows); });
    ConnectEventList();
    ConnectEditor();
    // The "Upcoming" view follows the list's changes by itself.
    m_upcoming = new UpcomingRunsDialog({m_context.Data.Events(), m_context.Data.Settings(), *m_evtTimer, *m_model,
                                         m_context.LocalClock, m_context.Zone, m_context.Regional},
                                        this);
    connect(m_controls.UpcomingBtn, &QPushButton::clicked, m_upcoming, &UpcomingRunsDialog::ShowUpcoming);
    connect(m_upcoming, &UpcomingRunsDialog::eventChosen, this, &TEventSchedulerTab::ShowEventOfRun);
}

TEventSchedulerTab::~TEventSchedulerTab()
{
    // The table and the log outlive the tab.
    m_context.Data.Log().OnLineAdded = nullptr;
    m_controls.eventListViewII->setModel(nullptr);
    delete m_model;
}

void TEventSchedulerTab::BuildControls()
{
    EventSchedulerControls& c = m_controls;
    auto* row = new QHBoxLayout(this);
    auto* events = new QGroupBox(QStringLiteral("Scheduled Events"), this);
    auto* eventsLayout = new QVBoxLayout(events);
    c.eventListViewII = ReportView(events);
    // Several rows for the commands that take them (export, delete, duplicate); the editor shows one.
    c.eventListViewII->setSelectionMode(QAbstractItemView::ExtendedSelection);
    eventsLayout->addWidget(c.eventListViewII);
    c.UpcomingBtn = new QPushButton(QStringLiteral("&Upcoming"), events);
    eventsLayout->addWidget(c.UpcomingBtn, 0, Qt::AlignLeft);
    row->addWidget(events, 1);

    c.editor = new TScheduledEventEditor(m_context.LocalClock, m_context.Regional, this);
    row->addWidget(c.editor);

    c.logPanel = new QGroupBox(QStringLiteral("Event Log"), this);
    c.logPanel->setMinimumWidth(258);
    auto* logLayout = new QVBoxLayout(c.logPanel);
    c.logMemo = new QPlainTextEdit(c.logPanel);
    c.logMemo->setReadOnly(true);
    c.logMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    logLayout->addWidget(c.logMemo);
    row->addWidget(c.logPanel);

    c.EventPopupMenu = new QMenu(this);
    c.EventFileItems = AddScreensaverFileItems(c.EventPopupMenu, QStringLiteral("&Run Event Screensaver"),
                                               QStringLiteral("Set Screensaver &Active"));
    c.EventPopupMenu->addSeparator();
    c.DuplicateEvent = c.EventPopupMenu->addAction(QStringLiteral("&Duplicate Event"));
    c.ExportEvents = c.EventPopupMenu->addAction(QStringLiteral("&Export Events…"));
    c.ImportEvents = c.EventPopupMenu->addAction(QStringLiteral("&Import Events…"));
}

void TEventSchedulerTab::ConnectEventList()
{
    QTreeView* list = m_controls.eventListViewII;
    // The popup's screensaver items work on the current event's screensaver, the one right-clicked.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_controls.DuplicateEvent->setEnabled(SelectedEventRow() >= 0);
        m_controls.EventPopupMenu->popup(m_controls.eventListViewII->viewport()->mapToGlobal(at));
    });
    connect(m_controls.DuplicateEvent, &QAction::triggered, this, &TEventSchedulerTab::DuplicateEventClick);
    connect(m_controls.ExportEvents, &QAction::triggered, this, &TEventSchedulerTab::ExportEventsClick);
    connect(m_controls.ImportEvents, &QAction::triggered, this, &TEventSchedulerTab::ImportEventsClick);
    ConnectScreensaverFileItems(
        this, m_controls.EventFileItems,
        [this]() -> std::optional<std::string> {
            const int row = CurrentEventRow();
            if (row < 0) {
                return std::nullopt;
            }
            return m_context.Data.Events().Rows.at(static_cast<size_t>(row)).Screensaver();
        },
        m_context.DesktopShell, m_context.Active);
}

void TEventSchedulerTab::ShowLoadedEvents()
{
    // The first row is selected, which shows it in the editor.
    if (m_context.Data.Events().SelectedIndex == 0) {
        m_controls.eventListViewII->setCurrentIndex(m_model->index(0, 0));
    }
}

void TEventSchedulerTab::ApplySettings()
{
    const ProgramSettings& settings = m_context.Data.Settings();
    m_evtTimer->setInterval(EventTimerPeriodMs(settings.ToleranceSeconds));
    settings.EventTimerEnabled ? m_evtTimer->start() : m_evtTimer->stop();
    m_controls.editor->Panel().allEventsOffCheckBox->setChecked(!settings.EventTimerEnabled);
    const EventLog& log = m_context.Data.Log();
    m_controls.logPanel->setVisible(log.LogIsOn);
    m_controls.logMemo->setPlainText(JoinLines(log.Lines()));
}

void TEventSchedulerTab::SetTolerance(int32_t seconds)
{
    m_context.Data.Settings().ToleranceSeconds = seconds;
    m_evtTimer->setInterval(EventTimerPeriodMs(seconds));
    m_upcoming->Refresh(); // the tolerance moves the passes
}

void TEventSchedulerTab::ShowLogPanel(bool shown)
{
    m_controls.logPanel->setVisible(shown);
}

std::string TEventSchedulerTab::SchedulingStatus() const
{
    return SchedulingStatusText(
        m_evtTimer->isActive(),
        GetNextEventText(m_context.Data.Events().Rows, m_context.LocalClock, m_context.Regional.Read()));
}

std::vector<int32_t> TEventSchedulerTab::ColumnWidths() const
{
    std::vector<int32_t> widths;
    for (int column = 0; column < EventListModel::ColumnCount; ++column) {
        widths.push_back(m_controls.eventListViewII->header()->sectionSize(column));
    }
    return widths;
}

void TEventSchedulerTab::SetColumnWidths(const std::vector<int32_t>& widths)
{
    for (size_t column = 0; column < widths.size() && column < EventListModel::ColumnCount; ++column) {
        m_controls.eventListViewII->header()->resizeSection(static_cast<int>(column), widths[column]);
    }
}

void TEventSchedulerTab::PrepareForExit()
{
    // Nothing more may be scheduled while the files are written; what is saved is the user's choice,
    // not whether the timer happens to run.
    m_exiting = true;
    m_evtTimer->stop();
}

void TEventSchedulerTab::evtTimerTimer()
{
    m_evtTimer->stop();
    // A one-time event that ran was unticked: the editor's check box follows, as for a click.
    for (const size_t row : m_engine.Tick(m_context.Data.Settings().ToleranceSeconds).Unticked) {
        eventListViewItemChecked(static_cast<int>(row));
    }
    TellProgressFailure();
    // A message box during the tick may have let the user switch scheduling off, or an exit begin.
    if (m_context.Data.Settings().EventTimerEnabled && !m_exiting) {
        m_evtTimer->start();
    }
}

void TEventSchedulerTab::allEventsOffCheckBoxClick()
{
    bool& enabled = m_context.Data.Settings().EventTimerEnabled;
    enabled = !m_controls.editor->Panel().allEventsOffCheckBox->isChecked();
    enabled ? m_evtTimer->start() : m_evtTimer->stop();
    m_context.Data.Log().AddLogLine(m_evtTimer->isActive() ? "Event Schedules are ON" : "Event Schedules are OFF");
    m_upcoming->Refresh();
}

void TEventSchedulerTab::ShowLogLine(size_t dropped, const std::string& line)
{
    QPlainTextEdit* memo = m_controls.logMemo;
    if (dropped > 0) {
        // The oldest lines went: the text is shown afresh, still scrolled to its newest line.
        memo->setPlainText(JoinLines(m_context.Data.Log().Lines()));
        memo->moveCursor(QTextCursor::End);
        memo->ensureCursorVisible();
        return;
    }
    memo->appendPlainText(QString::fromStdString(line));
}

void TEventSchedulerTab::SaveProgress(const std::vector<size_t>& rows)
{
    // From the table as it is: edits still in the editor panel are not in it and stay unsaved.
    const Status saved = m_context.Data.SaveEventProgress(rows);
    if (saved) {
        m_progressNotSaved.clear();
        return;
    }
    // Told after the pass, so that its actions' own messages do not hide it; and only when the reason is
    // new, as it may fail again at every pass.
    if (saved.message() != m_progressNotSaved) {
        m_progressNotSaved = saved.message();
        m_progressFailureToTell = true;
    }
}

void TEventSchedulerTab::TellProgressFailure()
{
    // In the status bar, not in a box: a box would stop the scheduling until someone closes it.
    if (m_progressFailureToTell && m_context.ShowMessage) {
        m_context.ShowMessage(QString::fromStdString(m_progressNotSaved), MessageWeight::Warning);
    }
    m_progressFailureToTell = false;
}

void TEventSchedulerTab::ReportProblem(const std::string& problem)
{
    m_context.Messages.ShowError(this, QString::fromStdString(problem));
}

void TEventSchedulerTab::ConnectEditor()
{
    TScheduledEventEditor* editor = m_controls.editor;
    QTreeView* list = m_controls.eventListViewII;
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                m_lastSelected = selected;
                m_lastDeselected = deselected;
                eventListViewIISelectItem();
                // Held no longer than needed: the model keeps every index of them up to date.
                m_lastSelected.clear();
                m_lastDeselected.clear();
            });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                if (roles.contains(Qt::CheckStateRole)) {
                    eventListViewItemChecked(first.row()); // a click on a row's check box
                    return;
                }
                // The table changed rows itself: the scheduler, or a save.
                const std::vector<ScheduledEvent>& rows = m_context.Data.Events().Rows;
                for (int row = first.row(); row <= last.row() && static_cast<size_t>(row) < rows.size(); ++row) {
                    m_controls.editor->ShowChangesOf(rows[static_cast<size_t>(row)]);
                }
            });
    connect(editor, &TScheduledEventEditor::newEventRequested, this, &TEventSchedulerTab::NewEventBtnClick);
    connect(editor, &TScheduledEventEditor::saveRequested, this, &TEventSchedulerTab::saveChangesBtnClick);
    connect(editor, &TScheduledEventEditor::deleteRequested, this, &TEventSchedulerTab::delEventButtonClick);
    connect(editor, &TScheduledEventEditor::nextEventRequested, this, &TEventSchedulerTab::ShowNextEvent);
    connect(editor, &TScheduledEventEditor::allEventsOffClicked, this, &TEventSchedulerTab::allEventsOffCheckBoxClick);

    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::CopyAction);
    list->viewport()->setAcceptDrops(true);
    new EventRowDrops(list, [this](int targetRow) { eventListViewIIDragDrop(targetRow); });
}

int TEventSchedulerTab::SelectedEventRow() const
{
    const QModelIndexList selected = m_controls.eventListViewII->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::vector<size_t> TEventSchedulerTab::SelectedEventRows() const
{
    std::vector<size_t> rows;
    for (const QModelIndex& index : m_controls.eventListViewII->selectionModel()->selectedRows()) {
        rows.push_back(static_cast<size_t>(index.row()));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TEventSchedulerTab::CurrentEventRow() const
{
    const QItemSelectionModel* selection = m_controls.eventListViewII->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row())) {
        return current.row();
    }
    // A row selected without being made current, as a program does; a Ctrl+click that takes the current
    // row out of a larger selection leaves no row to follow.
    const QModelIndexList selected = selection->selectedRows();
    return selected.size() == 1 ? selected.front().row() : -1;
}

void TEventSchedulerTab::SelectEventRow(int row)
{
    QItemSelectionModel* selection = m_controls.eventListViewII->selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_controls.eventListViewII->scrollTo(index);
}

void TEventSchedulerTab::SelectEventRows(const std::vector<size_t>& rows, size_t current)
{
    QItemSelection selection;
    for (const size_t row : rows) {
        const QModelIndex index = m_model->index(static_cast<int>(row), 0);
        selection.select(index, index);
    }
    QItemSelectionModel* model = m_controls.eventListViewII->selectionModel();
    // Current first, so that the selection's change finds the row the editor is to show.
    const QModelIndex currentIndex = m_model->index(static_cast<int>(current), 0);
    model->setCurrentIndex(currentIndex, QItemSelectionModel::NoUpdate);
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_controls.eventListViewII->scrollTo(currentIndex);
}

void TEventSchedulerTab::eventListViewIISelectItem()
{
    if (m_selectingShownRow || m_changingRows) {
        return; // the list only goes back to what the editor shows, or follows rows on their way
    }
    EventTable& events = m_context.Data.Events();
    const int row = CurrentEventRow();
    events.SelectedIndex = row;
    if (row < 0) {
        return; // the editor keeps what it shows, and goes on editing that row
    }
    TScheduledEventEditor& editor = *m_controls.editor;
    if (events.Rows[static_cast<size_t>(row)].Serial() == editor.ShownRow() && HasUnsavedEdits()) {
        return; // the row being edited, selected again or moved: its edits stay
    }
    if (!SettleUnsavedEdits()) {
        SelectShownRow();
        return;
    }
    const ScheduledEvent& event = events.Rows[static_cast<size_t>(row)];
    // A row that cannot be read leaves the whole editor as it was, still editing the row it showed.
    if (const Status shown = editor.ShowEvent(event); !shown) {
        m_context.Messages.ShowError(this, QStringLiteral("Event %1 (\"%2\"): %3")
                                               .arg(row + 1)
                                               .arg(FromUtf8(event.Name()), FromUtf8(shown.message())));
    }
}

bool TEventSchedulerTab::HasUnsavedEdits() const
{
    return !m_controls.editor->EditedFields().Empty() &&
           m_context.Data.Events().IndexOf(m_controls.editor->ShownRow()).has_value();
}

bool TEventSchedulerTab::SettleUnsavedEdits()
{
    if (!HasUnsavedEdits()) {
        return true;
    }
    const EventTable& events = m_context.Data.Events();
    const std::string name = events.Rows[*events.IndexOf(m_controls.editor->ShownRow())].Name();
    switch (m_context.Messages.AskAboutUnsavedEdits(this, FromUtf8(UnsavedEditsQuestion(name)))) {
    case UnsavedEditsAnswer::Save:
        saveChangesBtnClick(); // a file that cannot be written is told; the edits are in the table all the same
        return true;
    case UnsavedEditsAnswer::Discard:
        // Found again: the timer may have moved on while the question was out.
        if (const auto shown = events.IndexOf(m_controls.editor->ShownRow())) {
            m_controls.editor->DiscardEdits(&events.Rows[*shown]);
        } else {
            m_controls.editor->DiscardEdits(nullptr);
        }
        return true;
    case UnsavedEditsAnswer::Cancel:
        break;
    }
    return false;
}

void TEventSchedulerTab::SelectShownRow()
{
    EventTable& events = m_context.Data.Events();
    const auto shown = events.IndexOf(m_controls.editor->ShownRow());
    m_selectingShownRow = true;
    if (shown) {
        // The selection as it was before the change, the shown row current again: other rows selected
        // with it stay selected.
        // Copies: each step is a change of its own.
        const QItemSelection selected = m_lastSelected;
        const QItemSelection deselected = m_lastDeselected;
        QItemSelectionModel* selection = m_controls.eventListViewII->selectionModel();
        selection->select(deselected, QItemSelectionModel::Select);
        selection->select(selected, QItemSelectionModel::Deselect);
        const QModelIndex index = m_model->index(static_cast<int>(*shown), 0);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_controls.eventListViewII->scrollTo(index);
    } else {
        SelectEventRow(-1);
    }
    m_selectingShownRow = false;
    events.SelectedIndex = CurrentEventRow();
}

void TEventSchedulerTab::eventListViewItemChecked(int row)
{
    const std::vector<ScheduledEvent>& rows = m_context.Data.Events().Rows;
    if (row >= 0 && static_cast<size_t>(row) < rows.size()) {
        m_controls.editor->ShowEnabledOf(rows[static_cast<size_t>(row)]);
    }
}

void TEventSchedulerTab::saveChangesBtnClick()
{
    EventTable& events = m_context.Data.Events();
    TScheduledEventEditor& editor = *m_controls.editor;
    const RowSerial shownRow = editor.ShownRow();
    const EditorFieldSet edited = editor.EditedFields();
    if (const auto row = UpdateSelectedEvent(events, shownRow, edited, editor.Fields(), m_context.Regional)) {
        events.RowsUpdated(*row);
        editor.EditsSaved(); // what the editor shows is now the row's
    } else if (shownRow != 0 || !edited.Empty()) {
        // The edits went nowhere: the user must know.
        m_context.Messages.ShowWarning(
            this,
            FromUtf8(EditorNotSavedMessage(shownRow != 0 ? std::optional(editor.LoadedFields().Name) : std::nullopt)));
    }
    // The edits stay in the table when the file cannot be written; the user learns what failed.
    if (const Status saved = m_context.Data.SaveEventTable(); !saved) {
        m_context.Messages.ShowError(this, FromUtf8(saved.message()));
    }
}

void TEventSchedulerTab::NewEventBtnClick()
{
    if (!SettleUnsavedEdits()) {
        return;
    }
    const std::vector<std::string> paths = m_context.Data.Screensavers().Paths();
    const int picked = m_context.PickScreensaverRow();
    TaddEvtFrm dialog(paths, picked, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    m_context.Data.Events().AppendRows(
        {NewEventRow(dialog.EventName(), dialog.Screensaver(), m_controls.editor->Panel().closeSSCheckBox->isChecked(),
                     m_context.LocalClock, m_context.Regional.Read())});
    m_controls.editor->ResetSelectors();
    SelectEventRow(static_cast<int>(m_context.Data.Events().Rows.size()) - 1);
}

void TEventSchedulerTab::delEventButtonClick()
{
    if (const std::vector<size_t> rows = SelectedEventRows(); rows.size() > 1) {
        DeleteSelectedEvents(rows);
        return;
    }
    const int row = SelectedEventRow();
    m_context.Data.Events().SelectedIndex = row;
    const std::optional<std::string> name =
        row >= 0 ? std::optional<std::string>(m_context.Data.Events().Rows[static_cast<size_t>(row)].Name())
                 : std::nullopt;
    // Deleting another row than the one edited moves the editor on: the edits are settled first. The
    // edited row's own edits go with it.
    if (row >= 0 && m_context.Data.Events().Rows[static_cast<size_t>(row)].Serial() != m_controls.editor->ShownRow() &&
        !SettleUnsavedEdits()) {
        return;
    }
    if (!m_context.Messages.Confirm(this, QStringLiteral("Confirm"), FromUtf8(DeleteEventQuestion(name))) || row < 0) {
        return;
    }
    if (m_context.Data.Events().Rows[static_cast<size_t>(row)].Serial() == m_controls.editor->ShownRow()) {
        m_controls.editor->DiscardEdits(nullptr); // before the list moves on, while the row is still there
    }
    EraseRowsAndMoveOn({static_cast<size_t>(row)});
}

void TEventSchedulerTab::DeleteSelectedEvents(const std::vector<size_t>& rows)
{
    EventTable& events = m_context.Data.Events();
    TScheduledEventEditor& editor = *m_controls.editor;
    // By serial: the timer may run while the questions are out.
    std::vector<RowSerial> going;
    for (const size_t row : rows) {
        going.push_back(events.Rows[row].Serial());
    }
    const bool shownGoes = std::find(going.begin(), going.end(), editor.ShownRow()) != going.end();
    // As for one row: the edited row's own edits go with it; otherwise the editor moves on, so they are
    // settled first.
    if (!shownGoes && !SettleUnsavedEdits()) {
        return;
    }
    if (!m_context.Messages.Confirm(this, QStringLiteral("Confirm"), FromUtf8(DeleteEventsQuestion(going.size())))) {
        return;
    }
    if (shownGoes) {
        editor.DiscardEdits(nullptr);
    }
    // Found again in one pass over the table, however many they are.
    const std::unordered_set<RowSerial> goingSet(going.begin(), going.end());
    std::vector<size_t> positions;
    for (size_t row = 0; row < events.Rows.size(); ++row) {
        if (goingSet.count(events.Rows[row].Serial()) > 0) {
            positions.push_back(row);
        }
    }
    EraseRowsAndMoveOn(positions);
}

void TEventSchedulerTab::EraseRowsAndMoveOn(const std::vector<size_t>& positions)
{
    EventTable& events = m_context.Data.Events();
    // Bottom up, each run of neighbours at once, while the editor follows none of the rows that the
    // list's selection passes through. The selection goes first, as its rows do.
    m_changingRows = true;
    m_controls.eventListViewII->selectionModel()->clearSelection();
    for (size_t end = positions.size(); end > 0;) {
        size_t first = end - 1;
        while (first > 0 && positions[first - 1] + 1 == positions[first]) {
            --first;
        }
        events.EraseRows(positions[first], end - first);
        end = first;
    }
    m_changingRows = false;
    // The list moves on to the row that took the first deleted one's place (the last row when none did),
    // which the editor then shows; with no row left the editor keeps what it shows.
    m_controls.eventListViewII->selectionModel()->clearSelection();
    if (!events.Rows.empty() && !positions.empty()) {
        SelectEventRow(static_cast<int>(std::min(positions.front(), events.Rows.size() - 1)));
    }
    events.SelectedIndex = CurrentEventRow();
}

void TEventSchedulerTab::eventListViewIIDragDrop(int targetRow)
{
    const std::vector<size_t> selected = SelectedEventRows();
    if (selected.size() != 1 || targetRow < 0) {
        return; // nothing selected, several rows, or dropped below the last row
    }
    const auto dragged = static_cast<int>(selected.front());
    if (const auto landed =
            MoveRowOnto(m_context.Data.Events(), static_cast<size_t>(dragged), static_cast<size_t>(targetRow))) {
        SelectEventRow(static_cast<int>(*landed));
    }
}

void TEventSchedulerTab::ShowNextEvent()
{
    m_context.Messages.ShowMessage(this, FromUtf8(NextEventMessage(m_context.Data.Events().Rows, m_context.LocalClock,
                                                                   m_context.Regional.Read())));
}

void TEventSchedulerTab::DuplicateEventClick()
{
    const std::vector<size_t> rows = SelectedEventRows();
    // Settled first, so that a copy of the edited row has what the user chose to save.
    if (rows.empty() || !SettleUnsavedEdits()) {
        return;
    }
    const int current = CurrentEventRow();
    EventTable& events = m_context.Data.Events();
    const RegionalFormats formats = m_context.Regional.Read();
    // Bottom up, so that the rows above keep their places until their own copies come. The selection is
    // let go first: the list would carry it, index by index, through every single insertion.
    m_changingRows = true;
    m_controls.eventListViewII->selectionModel()->clearSelection();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        events.InsertRows(*row + 1, {DuplicateEventRow(events.Rows[*row], formats)});
    }
    m_changingRows = false;
    // The copies are selected to be set up; the editor shows the copy of the row it followed.
    std::vector<size_t> copies;
    size_t currentCopy = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        copies.push_back(rows[i] + i + 1); // below its original, with the copies of the rows above it
        if (static_cast<int>(rows[i]) == current || (current < 0 && i == 0)) {
            currentCopy = copies.back();
        }
    }
    SelectEventRows(copies, currentCopy);
}

void TEventSchedulerTab::ExportEventsClick()
{
    // Qt's dialogs answer with forward slashes; the messages show the path as the system writes it.
    const QString file =
        QDir::toNativeSeparators(m_context.Files->SaveFileName(this, QStringLiteral("Scheduled events (*.dat)")));
    if (file.isEmpty()) {
        return;
    }
    const EventTable& events = m_context.Data.Events();
    std::vector<ScheduledEvent> selected;
    for (const size_t row : SelectedEventRows()) {
        selected.push_back(events.Rows[row]);
    }
    const std::vector<ScheduledEvent>& rows = selected.empty() ? events.Rows : selected;
    if (const Status saved = ExportEvents(file.toStdString(), rows, m_context.Zone, m_context.Regional.Read());
        !saved) {
        m_context.Messages.ShowError(this, FromUtf8(saved.message()));
        return;
    }
    Tell(EventCount(rows.size()) + QStringLiteral(" exported to ") + file);
}

void TEventSchedulerTab::ImportEventsClick()
{
    const QString file = QDir::toNativeSeparators(
        m_context.Files->OpenFileName(this, QStringLiteral("Scheduled events (*.dat);;All files (*)")));
    if (file.isEmpty()) {
        return;
    }
    Result<std::vector<ScheduledEvent>> rows =
        ImportEvents(file.toStdString(), m_context.Zone, m_context.Regional.Read());
    if (!rows) {
        m_context.Messages.ShowError(this, FromUtf8(rows.message()));
        return;
    }
    // A file imported before would add every event a second time: the user says whether to skip those.
    EventsImport import = CompareWithTable(std::move(rows).value(), m_context.Data.Events().Rows);
    IdenticalEventsAnswer answer = IdenticalEventsAnswer::ImportAll;
    if (const auto question = IdenticalEventsQuestion(import, file.toStdString())) {
        switch (m_context.Messages.AskYesNoCancel(this, FromUtf8(*question))) {
        case YesNoCancelAnswer::Yes:
            answer = IdenticalEventsAnswer::Skip;
            break;
        case YesNoCancelAnswer::No:
            break;
        case YesNoCancelAnswer::Cancel:
            return;
        }
    }
    const size_t skipped = answer == IdenticalEventsAnswer::Skip ? import.IdenticalCount : 0;
    std::vector<ScheduledEvent> added = RowsToImport(std::move(import), answer);
    const size_t count = added.size();
    // Like a new event, they reach the file with the next "Save Changes" or the exit.
    if (!added.empty()) {
        m_context.Data.Events().AppendRows(std::move(added));
        m_controls.eventListViewII->scrollToBottom();
    }
    Tell(FromUtf8(ImportedEventsMessage(count, skipped, file.toStdString())));
}

void TEventSchedulerTab::ShowEventOfRun(RowSerial serial)
{
    const auto row = m_context.Data.Events().IndexOf(serial);
    if (!row) {
        return; // deleted since the view was worked out; it follows by itself
    }
    // In front first, so that a question about edits not saved comes up where they are.
    Q_EMIT bringToFrontRequested();
    SelectEventRow(static_cast<int>(*row));
    m_controls.eventListViewII->setFocus();
}

void TEventSchedulerTab::Tell(const QString& text)
{
    if (m_context.ShowMessage) {
        m_context.ShowMessage(text, MessageWeight::Routine);
    }
}

} // namespace kelvane::ui
