#pragma once

#include "common/MessagePriority.h"
#include "scheduler/EventActions.h"
#include "scheduler/EventEngine.h"
#include "scheduler/EventsFile.h"
#include "ui/screensavers/ScreensaverFilePopup.h"

#include <QItemSelection>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QPlainTextEdit;
class QTimer;
class QTreeView;

namespace kelvane {
class Clock;
class ProgramData;
class RegionalSettings;
class TimeZone;
} // namespace kelvane

namespace kelvane::ui {

class EventListModel;
class FileDialogs;
class TScheduledEventEditor;
class UpcomingRunsDialog;
class UserMessages;

// The "Event Scheduler" tab's controls, named by their role.
struct EventSchedulerControls
{
    QTreeView* eventListViewII = nullptr;
    TScheduledEventEditor* editor = nullptr;
    QGroupBox* logPanel = nullptr;
    QPlainTextEdit* logMemo = nullptr;

    // The list's popup menu: each item works on the current event's screensaver.
    QMenu* EventPopupMenu = nullptr;
    ScreensaverFileItems EventFileItems; // "Run Event Screensaver", "Set Screensaver Active", ...
    // Then the items that work on the events themselves.
    QAction* DuplicateEvent = nullptr;
    QAction* ExportEvents = nullptr;
    QAction* ImportEvents = nullptr;

    QPushButton* UpcomingBtn = nullptr; // opens the "Upcoming" view
};

// What the tab works with.
struct EventSchedulerTabContext
{
    ProgramData& Data;
    ActiveScreensaverControl& Active;
    platform::Shell& DesktopShell;
    UserMessages& Messages;
    const Clock& LocalClock;
    const TimeZone& Zone;
    const RegionalSettings& Regional;
    // The screensaver list's row a new event offers first (-1: the list is empty).
    std::function<int()> PickScreensaverRow;
    // Shows a text in the status bar's message panel.
    std::function<void(const QString&, MessageWeight)> ShowMessage = {};
    // Asks for the files of "Export Events…" and "Import Events…".
    FileDialogs* Files = nullptr;
};

// "Event Scheduler": the scheduled events with their editor, the timer that runs them, and the event
// log.
class TEventSchedulerTab final : public QWidget
{
    Q_OBJECT

public:
    explicit TEventSchedulerTab(const EventSchedulerTabContext& context, QWidget* parent = nullptr);
    ~TEventSchedulerTab() override;

    const EventSchedulerControls& Controls() const { return m_controls; }
    QTimer* evtTimer() const { return m_evtTimer; }

    // After the events are read: the first row is selected and shown in the editor.
    void ShowLoadedEvents();
    // After the settings are read: the timer's period and state, "Disable All Events" and the log.
    void ApplySettings();
    // The tolerance of the "Options" tab changed.
    void SetTolerance(int32_t seconds);
    // "Enabled" of the Event Logging menu.
    void ShowLogPanel(bool shown);
    // The second status panel's text.
    std::string SchedulingStatus() const;
    std::vector<int32_t> ColumnWidths() const;
    void SetColumnWidths(const std::vector<int32_t>& widths);
    // The program is about to end: nothing more is scheduled.
    void PrepareForExit();

    // One tick of the event timer: the timer is off while the events are checked.
    void evtTimerTimer();

    // The event list and what the editor asks of it.
    void eventListViewIISelectItem();
    void eventListViewItemChecked(int row);
    void NewEventBtnClick();
    void saveChangesBtnClick();
    // Deletes the selected rows, after one question.
    void delEventButtonClick();
    // A drop of the one selected row onto the row at that position (-1: below the last row).
    void eventListViewIIDragDrop(int targetRow);
    void ShowNextEvent();
    void allEventsOffCheckBoxClick();

    // Whether the editor holds edits, not saved yet, of a row that is still in the table.
    bool HasUnsavedEdits() const;
    // Before the editor moves on, asks what becomes of such edits: saved as by "Save Changes", or dropped.
    // False when the user cancels: then nothing may change.
    bool SettleUnsavedEdits();

    // The event list's menu: a copy of each selected event below it; the selected events (all of them
    // when none is selected) written to a file; the events of such a file added at the end.
    void DuplicateEventClick();
    void ExportEventsClick();
    void ImportEventsClick();

    // A run chosen in the "Upcoming" view: its event is selected, and so shown in the editor.
    void ShowEventOfRun(RowSerial serial);

Q_SIGNALS:
    // The tab wants to be seen: the main window shows it in front.
    void bringToFrontRequested();

private:
    void BuildControls();
    void ConnectEventList();
    void ConnectEditor();
    int SelectedEventRow() const;
    // The selected rows, top to bottom.
    std::vector<size_t> SelectedEventRows() const;
    // The row the editor follows: the list's current row while it is selected, else the one selected row
    // (-1: neither).
    int CurrentEventRow() const;
    void SelectEventRow(int row);
    // Selects exactly these rows, `current` among them.
    void SelectEventRows(const std::vector<size_t>& rows, size_t current);
    void DeleteSelectedEvents(const std::vector<size_t>& rows);
    // Deletes the rows at these positions (in order), then selects the row that took the first one's place.
    void EraseRowsAndMoveOn(const std::vector<size_t>& positions);
    // The list's last change of selection is taken back, the row the editor shows current again; nothing
    // is loaded.
    void SelectShownRow();
    void Tell(const QString& text);
    void ShowLogLine(size_t dropped, const std::string& line);
    void ReportProblem(const std::string& problem);
    // Saves what a pass changed in these rows before its actions start; a failure is told once, not at
    // every pass.
    void SaveProgress(const std::vector<size_t>& rows);
    void TellProgressFailure();

    EventSchedulerTabContext m_context;
    EventSchedulerControls m_controls;
    EventListModel* m_model = nullptr;
    bool m_selectingShownRow = false;
    // The list's last change of selection, to be taken back when the user cancels it.
    QItemSelection m_lastSelected;
    QItemSelection m_lastDeselected;
    bool m_changingRows = false; // the selection follows rows that are being added or deleted
    QTimer* m_evtTimer = nullptr;
    bool m_exiting = false;
    std::string m_progressNotSaved; // why the last pass's changes could not be saved
    bool m_progressFailureToTell = false;
    EventActionContext m_eventActions;
    EventEngine m_engine;
    UpcomingRunsDialog* m_upcoming = nullptr;
};

} // namespace kelvane::ui
