#pragma once

#include "common/Status.h"
#include "scheduler/EventsFile.h"
#include "scheduler/ScheduledEvent.h"
#include "ui/scheduler/EventEditPanel.h"

#include <QGroupBox>

namespace kelvane {
class Clock;
class RegionalSettings;
} // namespace kelvane

namespace kelvane::ui {

// "Scheduled Event Settings": the fields of one event, as the user edits them. It knows which row it shows
// and which fields the user edited since; what the user asks of the events (save, create, delete...) it
// only signals, as the table is the tab's.
class TScheduledEventEditor final : public QGroupBox
{
    Q_OBJECT

public:
    TScheduledEventEditor(const Clock& localClock, const RegionalSettings& regional, QWidget* parent = nullptr);

    const EventEditPanel& Panel() const { return m_panel; }

    // The row the editor shows (0: none yet), whatever its position now.
    RowSerial ShownRow() const { return m_shownRow; }
    // What the panel shows, and the fields in which it differs from what was loaded: the user's edits.
    EventEditorFields Fields() const;
    EditorFieldSet EditedFields() const;
    // The fields as loaded (or last saved), before the user's edits.
    const EventEditorFields& LoadedFields() const { return m_loadedFields; }

    // Shows the row; one that cannot be read leaves the whole panel as it was, and says why.
    Status ShowEvent(const ScheduledEvent& event);
    // The row changed in the table: when it is the one shown, the fields the user has not edited show its
    // new values.
    void ShowChangesOf(const ScheduledEvent& event);
    // The row's box was ticked or unticked: when it is the one shown, "Enable Event" takes its state.
    void ShowEnabledOf(const ScheduledEvent& event);
    // What the panel shows is now the row's: nothing is edited any more.
    void EditsSaved();
    // Drops the user's edits: the shown row's fields come back as the table has them; with no row (one about
    // to go), the panel stays as it is.
    void DiscardEdits(const ScheduledEvent* shown);
    // A new event starts from the first action and event type; this is no edit of the row shown.
    void ResetSelectors();

    void evtTypeComboBoxSelect(int index);

Q_SIGNALS:
    void saveRequested();       // "Save Changes"
    void newEventRequested();   // "Create New Event"
    void deleteRequested();     // "Delete Event"
    void nextEventRequested();  // "Get Next Event Time"
    void allEventsOffClicked(); // "Disable All Events"

private:
    void ConnectControls();
    void ShowFields(const EventEditorFields& fields, EditorFieldSet which);
    void ShowPickers(DateTime moment);
    DateTime PickersMoment() const;
    void DateTimePickersChange();
    void minutesSpinChange();

    const Clock& m_clock;
    const RegionalSettings& m_regional;
    EventEditPanel m_panel;
    RowSerial m_shownRow = 0;
    // The fields as the panel showed them when loaded: a field that differs from them now is one the user
    // edited.
    EventEditorFields m_loadedFields;
};

} // namespace kelvane::ui
