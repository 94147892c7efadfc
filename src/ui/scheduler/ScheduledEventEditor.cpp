/*
 * The editor panel of one scheduled event: it fills its controls from a row, reads them back as
 * `EventEditorFields`, and passes its buttons on as signals for the tab to handle.
 * `m_loadedFields` holds the fields as last loaded or saved, and comparing it with `Fields()`
 * tells which fields the user has edited. `ShowChangesOf` uses that comparison to refresh only the
 * unedited fields when the shown row changes underneath. `m_shownRow` names the row the fields
 * belong to, so updates for any other row are ignored.
 */
#include "ui/scheduler/ScheduledEventEditor.h"

#include "common/Clock.h"
#include "common/DateTime.h"
#include "common/EventDateTimeText.h"
#include "platform/RegionalSettings.h"
#include "platform/qt/QtText.h"
#include "scheduler/EventEditor.h"
#include "scheduler/EventTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

namespace kelvane::ui {
namespace {

using platform::FromUtf8;

// Selects the entry equal to the text; a text no entry equals leaves the selector as it is.
void SelectEqualEntry(QComboBox* box, const std::string& text)
{
    // `findText` gives -1 when nothing matches exactly, with case counted, so such a text changes
    // nothing.
    if (const int index = box->findText(FromUtf8(text), Qt::MatchExactly | Qt::MatchCaseSensitive); index >= 0) {
        box->setCurrentIndex(index);
    }
}

} // namespace

TScheduledEventEditor::TScheduledEventEditor(const Clock& localClock, const RegionalSettings& regional, QWidget* parent)
    : QGroupBox(QStringLiteral("Scheduled Event Settings"), parent), m_clock(localClock), m_regional(regional)
{
    setMinimumWidth(258);
    m_panel = BuildEventEditPanel(this);
    // Needs the panel built first, since every connection uses its control pointers.
    ConnectControls();
    m_loadedFields = Fields(); // an untouched panel edits nothing
}

void TScheduledEventEditor::ConnectControls()
{
    const EventEditPanel& p = m_panel;
    // `activated` fires only on the user's own choice, so the `setCurrentIndex` calls in
    // `ShowFields` and `ResetSelectors` never preset the date and time.
    connect(p.evtTypeComboBox, &QComboBox::activated, this, &TScheduledEventEditor::evtTypeComboBoxSelect);
    // Every picker change rewrites the `timeEdit` text; code that sets the pickers itself blocks
    // these signals and writes that text on its own.
    connect(p.DatePicker1, &QDateEdit::dateChanged, this, [this] { DateTimePickersChange(); });
    connect(p.TimePicker1, &QTimeEdit::timeChanged, this, [this] { DateTimePickersChange(); });
    // `textChanged` fires at each keystroke, so a cleared or unreadable entry is handled at once.
    connect(p.minutesSpin, &QSpinBox::textChanged, this, [this] { minutesSpinChange(); });
    connect(p.NewEventBtn, &QPushButton::clicked, this, &TScheduledEventEditor::newEventRequested);
    connect(p.saveChangesBtn, &QPushButton::clicked, this, &TScheduledEventEditor::saveRequested);
    connect(p.delEventButton, &QPushButton::clicked, this, &TScheduledEventEditor::deleteRequested);
    connect(p.Button1, &QPushButton::clicked, this, &TScheduledEventEditor::nextEventRequested);
    connect(p.allEventsOffCheckBox, &QCheckBox::clicked, this, &TScheduledEventEditor::allEventsOffClicked);
    connect(p.AddSSBtn, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Screensaver files (*.scr)"));
        // A cancelled dialog returns an empty name and leaves the screensaver field as it was.
        if (!file.isEmpty()) {
            m_panel.SSEdit->setText(QDir::toNativeSeparators(file));
        }
    });
}

// Signals are blocked so `DateTimePickersChange` does not also rewrite `timeEdit`; the caller sets
// that text itself.
void TScheduledEventEditor::ShowPickers(DateTime moment)
{
    const CivilDateTime civil = DecodeDateTime(moment);
    const QSignalBlocker dateQuiet(m_panel.DatePicker1);
    const QSignalBlocker timeQuiet(m_panel.TimePicker1);
    m_panel.DatePicker1->setDate(QDate(civil.Date.Year, civil.Date.Month, civil.Date.Day));
    m_panel.TimePicker1->setTime(QTime(civil.Time.Hour, civil.Time.Minute, civil.Time.Second, civil.Time.Millisecond));
}

DateTime TScheduledEventEditor::PickersMoment() const
{
    const QDate date = m_panel.DatePicker1->date();
    const QTime time = m_panel.TimePicker1->time();
    return EncodeDateTime(
        {{date.year(), date.month(), date.day()}, {time.hour(), time.minute(), time.second(), time.msec()}});
}

// On a row that cannot be read, the error is returned and the panel is left untouched. Otherwise
// `timeEdit` gets the row's stored time text as it is, not reformatted, and the new baseline means
// no field counts as edited.
Status TScheduledEventEditor::ShowEvent(const ScheduledEvent& event)
{
    const Result<EventEditorFields> fields = EditorFieldsOfRow(event, Fields(), m_regional.Read());
    if (!fields) {
        return Status::Error(fields.message());
    }
    ShowFields(fields.value(), EditorFieldSet::All());
    m_panel.timeEdit->setText(FromUtf8(event.EventTime()));
    m_shownRow = event.Serial();
    m_loadedFields = Fields();
    return Status::Ok();
}

void TScheduledEventEditor::ShowFields(const EventEditorFields& fields, EditorFieldSet which)
{
    // A control is set only when its value changes, so that one the user is typing into keeps its cursor.
    using enum EditorField;
    const EventEditPanel& p = m_panel;
    const auto setText = [](QLineEdit* edit, const std::string& text) {
        if (const QString shown = FromUtf8(text); edit->text() != shown) {
            edit->setText(shown);
        }
    };
    {
        const QSignalBlocker dateQuiet(p.DatePicker1); // `timeEdit` is the caller's
        const QSignalBlocker timeQuiet(p.TimePicker1);
        // The date is set only when its field is asked for and its value differs from the
        // picker's.
        if (const QDate date(fields.Year, fields.Month, fields.Day); which.Has(Date) && p.DatePicker1->date() != date) {
            p.DatePicker1->setDate(date);
        }
        if (const QTime time(fields.Hour, fields.Minute, fields.Second, fields.Millisecond);
            which.Has(Time) && p.TimePicker1->time() != time) {
            p.TimePicker1->setTime(time);
        }
    }
    if (which.Has(Enabled)) {
        p.enabledCheckBox->setChecked(fields.Enabled);
    }
    if (which.Has(Name)) {
        setText(p.nameEdit, fields.Name);
    }
    if (which.Has(CloseCommand)) {
        p.closeSSCheckBox->setChecked(fields.SendCloseCommand);
    }
    if (which.Has(Action)) {
        SelectEqualEntry(p.actTypeComboBox, fields.Action);
    }
    if (which.Has(EventType)) {
        SelectEqualEntry(p.evtTypeComboBox, fields.EventType);
    }
    if (which.Has(Screensaver)) {
        setText(p.SSEdit, fields.Screensaver);
    }
    // Recomputed from the selector as it now stands, whether or not `EventType` was among the
    // fields set, so the minutes controls always follow the shown type.
    const bool minuteBased = p.evtTypeComboBox->currentText() == FromUtf8(std::string(MinuteBasedEvents));
    p.minutesLabel->setEnabled(minuteBased);
    p.minutesSpin->setEnabled(minuteBased);
    if (which.Has(Minutes) && p.minutesSpin->value() != fields.Minutes) {
        p.minutesSpin->setValue(fields.Minutes);
    }
}

void TScheduledEventEditor::ShowChangesOf(const ScheduledEvent& event)
{
    if (event.Serial() != m_shownRow) {
        return; // another row: the editor's fields are not its
    }
    const RegionalFormats formats = m_regional.Read();
    const EventEditorFields shown = Fields();
    const Result<EventEditorFields> now = EditorFieldsOfRow(event, shown, formats);
    if (!now) {
        return; // a row that can no longer be read: the editor keeps what it shows
    }
    // What the user edited stays as they set it; every other field shows the row as it is now.
    const EditorFieldSet edited = kelvane::EditedFields(m_loadedFields, shown);
    // Only the fields the user has not edited take the row's new values.
    ShowFields(now.value(), edited.Others());
    // With the date or time edited, `timeEdit` shows the pickers' moment in the regional format
    // rather than the row's stored text.
    const bool timeEdited = edited.Has(EditorField::Date) || edited.Has(EditorField::Time);
    m_panel.timeEdit->setText(timeEdited ? FromUtf8(FormatEventDateTime(PickersMoment(), formats))
                                         : FromUtf8(event.EventTime()));
    // The baseline is rebuilt from the old baseline and the panel's current fields, chosen field
    // by field through `edited`, so fields just refreshed from the row do not count as edits.
    m_loadedFields = CombineEditorFields(edited, m_loadedFields, Fields());
}

void TScheduledEventEditor::ShowEnabledOf(const ScheduledEvent& event)
{
    // Only the shown row's own box is "Enable Event"; it takes the box's newest state, as the user or the
    // scheduler set it.
    if (event.Serial() == m_shownRow) {
        m_panel.enabledCheckBox->setChecked(event.Enabled);
        // Updating the baseline as well keeps this change from counting as an edit.
        m_loadedFields.Enabled = event.Enabled;
    }
}

void TScheduledEventEditor::EditsSaved()
{
    m_loadedFields = Fields();
}

// A null row also falls through to `EditsSaved`, so whatever the panel shows becomes the new
// baseline.
void TScheduledEventEditor::DiscardEdits(const ScheduledEvent* shown)
{
    // A row that cannot be read again keeps what the panel shows, no longer counted as edited.
    if (shown == nullptr || !ShowEvent(*shown)) {
        EditsSaved();
    }
}

void TScheduledEventEditor::ResetSelectors()
{
    // The program's choice, not the user's: no edit of the row shown.
    m_panel.actTypeComboBox->setCurrentIndex(0);
    // Being set by the program, neither change fires `activated`, so the pickers keep their date
    // and time.
    m_panel.evtTypeComboBox->setCurrentIndex(0);
    // Both selectors go into the baseline, so the reset does not count as an edit.
    m_loadedFields.Action = m_panel.actTypeComboBox->currentText().toStdString();
    m_loadedFields.EventType = m_panel.evtTypeComboBox->currentText().toStdString();
}

void TScheduledEventEditor::evtTypeComboBoxSelect(int index)
{
    const EventEditPanel& p = m_panel;
    const std::string type = p.evtTypeComboBox->itemText(index).toStdString();
    // The minutes controls are usable only for minute-based events.
    const bool minuteBased = type == MinuteBasedEvents;
    p.minutesLabel->setEnabled(minuteBased);
    p.minutesSpin->setEnabled(minuteBased);
    // The chosen type's preset moment, taken from the clock, fills the pickers quietly, and then
    // `timeEdit` shows it in the regional format.
    const DateTime preset = TypePresetDateTime(type, m_clock);
    ShowPickers(preset);
    p.timeEdit->setText(FromUtf8(FormatEventDateTime(preset, m_regional.Read())));
}

void TScheduledEventEditor::DateTimePickersChange()
{
    // Keeps `timeEdit` showing the pickers' moment after any change the user makes to them.
    m_panel.timeEdit->setText(FromUtf8(FormatEventDateTime(PickersMoment(), m_regional.Read())));
}

void TScheduledEventEditor::minutesSpinChange()
{
    QSpinBox* minutes = m_panel.minutesSpin;
    const std::string text = minutes->cleanText().toStdString();
    // Example: a field cleared to "" reads as 0 without being "0", so it is set back to 0. The
    // deferred call runs after the keystroke's handling is done, and it is dropped if the spin box
    // is destroyed first.
    if (MinutesFieldValue(text) == 0 && text != "0") {
        QTimer::singleShot(0, minutes, [minutes] { minutes->setValue(0); }); // after the keystroke is done
    }
}

EventEditorFields TScheduledEventEditor::Fields() const
{
    const EventEditPanel& p = m_panel;
    EventEditorFields fields;
    // The moment comes from the pickers, not from `timeEdit`, whose text is not among the fields.
    fields.SetMoment(DecodeDateTime(PickersMoment()));
    fields.Enabled = p.enabledCheckBox->isChecked();
    fields.Name = p.nameEdit->text().toStdString();
    fields.SendCloseCommand = p.closeSSCheckBox->isChecked();
    fields.Action = p.actTypeComboBox->currentText().toStdString();
    fields.Screensaver = p.SSEdit->text().toStdString();
    fields.EventType = p.evtTypeComboBox->currentText().toStdString();
    fields.Minutes = p.minutesSpin->value();
    return fields;
}

EditorFieldSet TScheduledEventEditor::EditedFields() const
{
    // The same comparison `ShowChangesOf` uses, between the last loaded or saved fields and the
    // panel now.
    return kelvane::EditedFields(m_loadedFields, Fields());
}

} // namespace kelvane::ui
