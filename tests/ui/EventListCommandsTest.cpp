// What the user asks of the events beyond the editor's own fields: the question about edits not saved,
// the list menu's duplicate, export and import, and what several selected rows do.
#include "scheduler/EventsFile.h"
#include "support/EventsFixture.h"
#include "ui/EventEditorFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvane::ui {
namespace {

using test::EventEditorTest;
using Answer = UnsavedEditsAnswer;

// The exact wording of the unsaved-edits question about row A, with a CR LF line break; every case
// below expects this one question and no other.
const QString kQuestionAboutA = QStringLiteral("The event \"A\" has changes that are not saved.\r\nSave them?");

// Each case edits A's name in the editor and then tries one of four steps that move the editor on
// (select, new, delete, exit), answering the question with Save, Discard or Cancel; it checks the
// rows, the editor's name, the stored file and, on Cancel, the selection.
TEST_F(EventEditorTest, AnEditNotSavedIsAskedAboutBeforeTheEditorMovesOn)
{
    const struct
    {
        const char* step;
        Answer answer;
        // The rows' names with nothing between them, e.g. "A editedBCD" for the rows "A edited",
        // B, C and D.
        const char* names;  // the table's rows afterwards
        const char* editor; // the name the editor shows
    } cases[] = {
        {"select", Answer::Save, "A editedBCD", "C"},
        {"select", Answer::Discard, "ABCD", "C"},
        {"select", Answer::Cancel, "ABCD", "A edited"},
        {"new", Answer::Save, "A editedBCDNew Event", "New Event"},
        {"new", Answer::Discard, "ABCDNew Event", "New Event"},
        {"new", Answer::Cancel, "ABCD", "A edited"},
        // B is selected, but could not be shown: the editor still shows A.
        {"delete", Answer::Save, "A editedCD", "C"},
        {"delete", Answer::Discard, "ACD", "C"},
        {"delete", Answer::Cancel, "ABCD", "A edited"},
        {"exit", Answer::Save, "A editedBCD", "A edited"},
        {"exit", Answer::Discard, "ABCD", "A"},
        {"exit", Answer::Cancel, "ABCD", "A edited"},
    };
    // Each case builds a fresh window, so messages and exits are reset first and no count carries
    // over from the case before.
    for (const auto& c : cases) {
        const std::string step = c.step;
        // The answer is printed as its number, so a failure names the step and the answer.
        SCOPED_TRACE(step + " " + std::to_string(static_cast<int>(c.answer)));
        messages = {};
        messages.unsavedEditsAnswer = c.answer;
        exits = 0;
        auto window = CreateWithFourEvents();
        const EventEditPanel& p = window->Scheduler().Controls().editor->Panel();
        // For delete, B's close command is set to "maybe" so that selecting B raises one error: B
        // becomes the selected row while the editor stays on A, and the deletion then acts on B.
        if (step == "delete") {
            window->Data().Events().Rows[1].SetCloseCommand("maybe");
            Select(*window, 1);
            ASSERT_EQ(messages.errors.size(), 1);
        }
        // The edit that makes A's row differ from the table, so that the step below must ask about
        // it.
        p.nameEdit->setText(QStringLiteral("A edited"));

        if (step == "select") {
            Select(*window, 2);
        } else if (step == "new") {
            // The new-event dialog is expected only when the question lets the editor move on, so
            // an accepting answer is set up only then.
            if (c.answer != Answer::Cancel) {
                AnswerDialog([](QDialog& dialog) { dialog.accept(); });
            }
            p.NewEventBtn->click();
        } else if (step == "delete") {
            p.delEventButton->click();
            // The deletion's own confirmation comes after the edits question and is not reached
            // when the edits question is cancelled.
            EXPECT_EQ(messages.questions.size(), c.answer == Answer::Cancel ? 0 : 1)
                << "then the deletion is confirmed";
        } else {
            // The Exit menu action asks the question; only Cancel keeps the program from exiting.
            window->Menus().Exit1->trigger();
            EXPECT_EQ(exits, c.answer == Answer::Cancel ? 0 : 1);
        }
        // Whatever the step and answer, the question is asked exactly once and names A.
        EXPECT_EQ(messages.unsavedEditsQuestions, QStringList{kQuestionAboutA}) << "asked once";
        EXPECT_EQ(Names(*window), c.names);
        EXPECT_EQ(p.nameEdit->text().toStdString(), c.editor);
        // After Save both hold "A edited", which shows that the file was written; after Discard or
        // Cancel both still hold "A".
        EXPECT_EQ(Stored().at(0).Name(), window->Data().Events().Rows.at(0).Name()) << "Save writes the file";
        if (c.answer == Answer::Cancel) {
            // On Cancel the selection stays where it was: row 1 for delete, because B had been
            // selected though not shown, and row 0 otherwise.
            const int selected = step == "delete" ? 1 : 0;
            EXPECT_EQ(window->Data().Events().SelectedIndex, selected) << "the selection as it was";
            EXPECT_EQ(window->Scheduler().Controls().eventListViewII->currentIndex().row(), selected);
            // Save Changes after Cancel writes "A edited" into row 0, which shows the panel kept
            // the edit.
            p.saveChangesBtn->click();
            EXPECT_EQ(window->Data().Events().Rows[0].Name(), "A edited") << "the edits are still the editor's";
        }
    }
}

TEST_F(EventEditorTest, NothingIsAskedWhenNoEditWouldBeLostOrNobodyCouldAnswer)
{
    auto window = CreateWithFourEvents();
    const EventEditPanel& p = window->Scheduler().Controls().editor->Panel();
    p.nameEdit->setText(QStringLiteral("A edited"));
    // Setting the name back to "A" makes the panel match the row again, so selecting B asks
    // nothing.
    p.nameEdit->setText(QStringLiteral("A"));
    Select(*window, 1);
    EXPECT_EQ(p.nameEdit->text(), QStringLiteral("B")) << "an edit undone is no edit";

    p.nameEdit->setText(QStringLiteral("B edited"));
    // Dragging the selected row B to row 0 moves it, and the editor stays on B with its unsaved
    // edit.
    window->Scheduler().eventListViewIIDragDrop(0);
    EXPECT_EQ(Names(*window), "BACD");
    EXPECT_EQ(p.nameEdit->text(), QStringLiteral("B edited")) << "the edited row, moved, keeps its edits";
    // Deleting the edited row asks no unsaved-edits question, as the empty list of questions
    // checked below shows.
    p.delEventButton->click();
    EXPECT_EQ(Names(*window), "ACD") << "the edited row's edits go with it";

    p.nameEdit->setText(QStringLiteral("A edited"));
    // Unlike the Exit menu action in the first test, Exit1Click asks nothing and exits at once.
    window->Exit1Click(); // as a second start's close request or the session's end does
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(messages.unsavedEditsQuestions.isEmpty()) << messages.unsavedEditsQuestions.join(u'|').toStdString();
    // The unsaved "A edited" is not written: the file's first row is still the table's A.
    EXPECT_EQ(Stored().at(0).Name(), "A") << "the table as it is, as before";
}

TEST_F(EventEditorTest, ADuplicateIsAnUntickedCopyBelowTheOriginalSavedLikeAnyChange)
{
    auto window = CreateWithFourEvents(); // A ticked and shown
    const EventSchedulerControls& c = window->Scheduler().Controls();
    c.DuplicateEvent->trigger();
    // The copy is inserted right after its original, with " (copy)" added to the name.
    ASSERT_EQ(Names(*window), "AA (copy)BCD");
    const std::vector<ScheduledEvent>& rows = window->Data().Events().Rows;
    // The original keeps its tick; the copy is unticked, so it cannot run before it is set up.
    EXPECT_TRUE(rows[0].Enabled);
    EXPECT_FALSE(rows[1].Enabled);
    EXPECT_EQ(rows[1].EventType(), rows[0].EventType());
    EXPECT_EQ(window->Data().Events().SelectedIndex, 1) << "the copy is selected to be set up";
    EXPECT_EQ(c.editor->Panel().nameEdit->text(), QStringLiteral("A (copy)"));
    // Duplicating does not write the file; it still holds the four rows it was created with.
    EXPECT_EQ(Stored().size(), 4u) << "the file waits for Save Changes";

    // An edit of the original is asked about first, so that the copy can have it.
    Select(*window, 3); // C
    // Row 3 is C here, because the first copy now sits at row 1.
    c.editor->Panel().nameEdit->setText(QStringLiteral("Evening"));
    messages.unsavedEditsAnswer = Answer::Save;
    c.DuplicateEvent->trigger();
    // With Save, C is first renamed "Evening", and then the copy is made from it and inserted at
    // row 4.
    EXPECT_EQ(Names(*window), "AA (copy)BEveningEvening (copy)D");
    // Five rows: the save wrote the table with the first copy but before the second copy was made.
    EXPECT_EQ(Stored().size(), 5u) << "saved with the edit, before the copy was made";

    // With no row selected, the Duplicate action adds nothing: six rows remain.
    c.eventListViewII->selectionModel()->clearSelection();
    c.DuplicateEvent->trigger();
    EXPECT_EQ(window->Data().Events().Rows.size(), 6u) << "nothing selected: nothing copied";
}

TEST_F(EventEditorTest, ExportedEventsComeBackByImportAtTheEnd)
{
    auto window = CreateWithFourEvents();
    const EventSchedulerControls& c = window->Scheduler().Controls();
    const std::vector<ScheduledEvent> before = window->Data().Events().Rows;

    // With only B selected, the export writes one row, and status panel 2 gives the count and the
    // file's path.
    Select(*window, 1);
    files.saveName = QString::fromStdString(dir.file("one.dat"));
    c.ExportEvents->trigger();
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("1 event exported to ") + files.saveName);
    c.eventListViewII->selectionModel()->clearSelection();
    files.saveName = QString::fromStdString(dir.file("all.dat"));
    c.ExportEvents->trigger();
    // With nothing selected, every row is exported, byte for byte as SerializeEvents writes the
    // events file.
    EXPECT_EQ(dir.read("all.dat"), SerializeEvents(before, zone, regional.formats).value())
        << "none selected: all of them, in the events file's format";

    messages.yesNoCancelAnswer = YesNoCancelAnswer::No; // the rows are the list's own: imported all the same
    files.openName = QString::fromStdString(dir.file("one.dat"));
    // Both files hold rows already in the list, so each import asks a yes/no/cancel question,
    // which makes two questions; No imports them anyway.
    c.ImportEvents->trigger();
    files.openName = QString::fromStdString(dir.file("all.dat"));
    c.ImportEvents->trigger();
    EXPECT_EQ(messages.yesNoCancelQuestions.size(), 2);
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("4 events imported from ") + files.openName);
    // Imports append at the end in file order: the four originals, then B from one.dat, then all
    // four from all.dat, nine rows in all.
    std::vector<ScheduledEvent> expected = before;
    expected.push_back(before[1]);
    expected.insert(expected.end(), before.begin(), before.end());
    EXPECT_EQ(window->Data().Events().Rows, expected);
    // Importing does not write the events file either.
    EXPECT_EQ(Stored(), before) << "the file waits for Save Changes";
    // Each file dialog is recorded as its kind and filter: two saves, then two opens, and only the
    // open dialogs add an All files filter.
    EXPECT_EQ(files.asked, (QStringList{QStringLiteral("save|Scheduled events (*.dat)"),
                                        QStringLiteral("save|Scheduled events (*.dat)"),
                                        QStringLiteral("open|Scheduled events (*.dat);;All files (*)"),
                                        QStringLiteral("open|Scheduled events (*.dat);;All files (*)")}));

    // An empty open name stands for a cancelled dialog: nothing is added and no error is shown.
    files.openName.clear(); // the dialog cancelled
    c.ImportEvents->trigger();
    EXPECT_EQ(window->Data().Events().Rows.size(), 9u);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();
}

// A file imported a second time would double its events: the user is asked, with how many, whether to
// skip those that are already in the list.
TEST_F(EventEditorTest, AnImportAsksWhetherToSkipTheEventsAlreadyInTheList)
{
    // The file holds copies of A and B plus a new row E, so two of its three rows are already in
    // the list.
    const struct
    {
        YesNoCancelAnswer answer;
        const char* added; // the names that join the list
        // "before" means the status bar keeps the message set before the import.
        const char* told;  // the status bar afterwards
    } cases[] = {
        {YesNoCancelAnswer::Yes, "E", "1 event imported from %1; 2 identical events skipped"},
        {YesNoCancelAnswer::No, "ABE", "3 events imported from %1"},
        {YesNoCancelAnswer::Cancel, "", "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        messages = {};
        messages.yesNoCancelAnswer = c.answer;
        auto window = CreateWithFourEvents();
        const std::vector<ScheduledEvent> before = window->Data().Events().Rows;
        // E is D with another name, so it matches no row in the list.
        ScheduledEvent fresh = before[3];
        fresh.SetName("E");
        dir.write("some.dat", SerializeEvents({before[0], before[1], fresh}, zone, regional.formats).value());
        files.openName = QString::fromStdString(dir.file("some.dat"));
        window->ShowMessage(QStringLiteral("before"));

        window->Scheduler().Controls().ImportEvents->trigger();
        // The question gives both counts and the path, and it is asked for every answer, Cancel
        // included.
        EXPECT_EQ(messages.yesNoCancelQuestions,
                  QStringList{QStringLiteral("2 of the 3 events in %1 are identical to events already in the "
                                             "list.\r\nSkip these 2 and import only the other one? (No imports all 3.)")
                                  .arg(files.openName)});
        // Yes adds only E, No adds A, B and E, and Cancel adds nothing.
        EXPECT_EQ(Names(*window), std::string("ABCD") + c.added);
        EXPECT_EQ(window->StatusPanelText(2), QString::fromUtf8(c.told).arg(files.openName));
    }

    // A file with nothing in common with the list asks nothing.
    messages = {};
    auto window = CreateWithFourEvents();
    ScheduledEvent fresh = window->Data().Events().Rows[0];
    fresh.SetName("F");
    dir.write("new.dat", SerializeEvents({fresh}, zone, regional.formats).value());
    files.openName = QString::fromStdString(dir.file("new.dat"));
    window->Scheduler().Controls().ImportEvents->trigger();
    EXPECT_TRUE(messages.yesNoCancelQuestions.isEmpty());
    EXPECT_EQ(Names(*window), "ABCDF");
}

// Ctrl and Shift select several rows; the editor follows the current one, and the popup's screensaver
// items act on it.
TEST_F(EventEditorTest, TheSelectedEventsOfSeveralAreExportedAndComeBackByImport)
{
    auto window = CreateWithFourEvents();
    const EventSchedulerControls& c = window->Scheduler().Controls();
    const std::vector<ScheduledEvent> before = window->Data().Events().Rows;
    // Clicking A and then Shift-clicking C selects rows 0 to 2; C is current, so the editor shows
    // C.
    Click(*window, 0);
    Click(*window, 2, Qt::ShiftModifier);
    ASSERT_EQ(SelectedRows(*window), "0,1,2");
    EXPECT_EQ(c.editor->Panel().nameEdit->text(), QStringLiteral("C")) << "the current row";
    // Ctrl-clicking B takes it out of the selection; the editor stays on C.
    Click(*window, 1, Qt::ControlModifier); // two of the three left
    ASSERT_EQ(SelectedRows(*window), "0,2");
    EXPECT_EQ(c.editor->Panel().nameEdit->text(), QStringLiteral("C")) << "a row taken out moves the editor nowhere";
    // The Run action calls nothing: the current row is not among the selected rows.
    c.EventFileItems.Run->trigger();
    EXPECT_TRUE(platform.calls.empty()) << "the current row is no longer selected";
    c.editor->Panel().nameEdit->setText(QStringLiteral("C edited"));
    messages.unsavedEditsAnswer = Answer::Cancel;
    // Adding D with Ctrl while C's edit is unsaved asks about the edit, and Cancel leaves both the
    // selection and the edit as they were.
    Click(*window, 3, Qt::ControlModifier);
    EXPECT_EQ(messages.unsavedEditsQuestions.size(), 1);
    EXPECT_EQ(SelectedRows(*window), "0,2") << "cancelled: the selection as it was";
    EXPECT_EQ(c.editor->Panel().nameEdit->text(), QStringLiteral("C edited"));
    messages.unsavedEditsAnswer = Answer::Discard;
    // With Discard, D joins the selection and becomes current, so Run starts D's screensaver and
    // SelectedIndex becomes 3.
    Click(*window, 3, Qt::ControlModifier);
    c.EventFileItems.Run->trigger();
    EXPECT_EQ(platform.calls, std::vector<std::string>{"run /s/D.scr"});
    EXPECT_EQ(window->Data().Events().SelectedIndex, 3);
    // A second Ctrl-click on D removes it again, leaving A and C for the export.
    Click(*window, 3, Qt::ControlModifier);
    ASSERT_EQ(SelectedRows(*window), "0,2");

    files.saveName = QString::fromStdString(dir.file("two.dat"));
    c.ExportEvents->trigger();
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("2 events exported to ") + files.saveName);
    // Only the selected rows are exported, in list order: A and then C.
    EXPECT_EQ(dir.read("two.dat"), SerializeEvents({before[0], before[2]}, zone, regional.formats).value());
    files.openName = files.saveName;
    messages.yesNoCancelAnswer = YesNoCancelAnswer::No;
    // Importing them back appends A and C at the end.
    c.ImportEvents->trigger();
    std::vector<ScheduledEvent> expected = before;
    expected.push_back(before[0]);
    expected.push_back(before[2]);
    EXPECT_EQ(window->Data().Events().Rows, expected);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();
}

// One question names how many go. When the row in the editor goes too, its edits go with it; when it stays,
// they are asked about first, as whenever the editor moves on.
TEST_F(EventEditorTest, SeveralEventsAreDeletedAfterOneQuestion)
{
    const struct
    {
        // In every case A, B and C are selected first; when this is set, C is then Ctrl-clicked
        // out of the selection but stays in the editor.
        bool keepShownRow;   // C, in the editor, taken out of the selection A B C
        bool edit;           // C's name edited, not saved
        Answer unsavedEdits; // the answer about those edits, when asked
        bool confirmed;
        const char* names;  // the table's rows afterwards
        const char* editor; // the name the editor shows then
        const char* asked;  // the questions, in order
    } cases[] = {
        {false, false, Answer::Cancel, false, "ABCD", "C", "delete 3"},
        {false, true, Answer::Cancel, true, "D", "D", "delete 3"},
        {true, true, Answer::Cancel, true, "ABCD", "C edited", "edits"},
        {true, true, Answer::Save, false, "ABC editedD", "C edited", "edits|delete 2"},
        {true, true, Answer::Save, true, "C editedD", "C edited", "edits|delete 2"},
        {true, false, Answer::Cancel, true, "CD", "C", "delete 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names) + " " + c.asked + (c.confirmed ? " confirmed" : ""));
        messages = {};
        messages.unsavedEditsAnswer = c.unsavedEdits;
        // The answer to the deletion's confirmation.
        messages.answer = c.confirmed;
        auto window = CreateWithFourEvents();
        const EventEditPanel& p = window->Scheduler().Controls().editor->Panel();
        Click(*window, 0);
        Click(*window, 2, Qt::ShiftModifier);
        if (c.edit) {
            p.nameEdit->setText(QStringLiteral("C edited"));
        }
        if (c.keepShownRow) {
            Click(*window, 2, Qt::ControlModifier);
        }
        // The selection is kept so that it can be compared when nothing is deleted.
        const std::string selected = SelectedRows(*window);
        p.delEventButton->click();

        // The questions are shortened to labels, the unsaved-edits questions first and then the
        // confirmations, so the order compared is set by these loops.
        QStringList asked;
        for (const QString& question : messages.unsavedEditsQuestions) {
            asked << (question.contains(QStringLiteral("\"C\"")) ? QStringLiteral("edits") : question);
        }
        for (const QString& question : messages.questions) {
            asked << (question == QStringLiteral("Confirm|Are you sure you want to Delete these 3 Events?")
                          ? QStringLiteral("delete 3")
                      : question == QStringLiteral("Confirm|Are you sure you want to Delete these 2 Events?")
                          ? QStringLiteral("delete 2")
                          : question);
        }
        EXPECT_EQ(asked.join(u'|').toStdString(), c.asked);
        EXPECT_EQ(Names(*window), c.names);
        EXPECT_EQ(p.nameEdit->text().toStdString(), c.editor);
        // Four rows left means nothing was deleted, and the selection must be unchanged; otherwise
        // the row now at index 0 is selected.
        if (window->Data().Events().Rows.size() == 4) {
            EXPECT_EQ(SelectedRows(*window), selected) << "nothing deleted, nothing changed";
        } else {
            EXPECT_EQ(SelectedRows(*window), "0") << "the row in the first one's place";
            EXPECT_EQ(window->Data().Events().SelectedIndex, 0);
        }
    }
}

TEST_F(EventEditorTest, EachSelectedEventIsDuplicatedBelowItselfAndOnlyOneRowIsDragged)
{
    auto window = CreateWithFourEvents();
    const EventSchedulerControls& c = window->Scheduler().Controls();
    // Clicking D and Ctrl-clicking A and then B selects A, B and D, with B current.
    Click(*window, 3);
    Click(*window, 0, Qt::ControlModifier);
    Click(*window, 1, Qt::ControlModifier); // A, B and D, B current
    c.DuplicateEvent->trigger();
    // Each copy goes right below its own original, so the copies land at rows 1, 3 and 6.
    ASSERT_EQ(Names(*window), "AA (copy)BB (copy)CDD (copy)");
    const std::vector<ScheduledEvent>& rows = window->Data().Events().Rows;
    for (const size_t copy : {1u, 3u, 6u}) {
        EXPECT_FALSE(rows[copy].Enabled) << copy;
        // Each copy is unticked and has the same time as the original just above it.
        EXPECT_EQ(rows[copy].EventTime(), rows[copy - 1].EventTime()) << copy;
    }
    EXPECT_EQ(SelectedRows(*window), "1,3,6") << "the copies, to be set up";
    EXPECT_EQ(c.editor->Panel().nameEdit->text(), QStringLiteral("B (copy)")) << "the copy of the current row";
    // No edit was pending, so no unsaved-edits question was asked.
    EXPECT_TRUE(messages.unsavedEditsQuestions.isEmpty());

    // With three rows selected the drag moves nothing.
    window->Scheduler().eventListViewIIDragDrop(0);
    EXPECT_EQ(Names(*window), "AA (copy)BB (copy)CDD (copy)") << "several rows are not dragged";
    // Once only D (copy) is selected, dragging it to row 0 moves it to the top.
    Click(*window, 6);
    window->Scheduler().eventListViewIIDragDrop(0);
    EXPECT_EQ(Names(*window), "D (copy)AA (copy)BB (copy)CD");
}

TEST_F(EventEditorTest, ADamagedImportAddsNothingAndSaysSo)
{
    auto window = CreateWithFourEvents();
    const double day = EncodeDate(2024, 5, 1);
    // The count says three rows but only two follow, so the file is damaged.
    dir.write("damaged.dat", test::Count(3) + test::Row("one", day) + test::Row("two", day)); // a row short
    files.openName = QString::fromStdString(dir.file("damaged.dat"));
    window->Scheduler().Controls().ImportEvents->trigger();
    // The import adds nothing at all, not even the two rows that could be read, and it shows one
    // error that names the file and says so.
    EXPECT_EQ(Names(*window), "ABCD");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith(files.openName + QStringLiteral(" is damaged")))
        << messages.errors[0].toStdString();
    EXPECT_TRUE(messages.errors[0].endsWith(QStringLiteral("No events were imported.")));
}

} // namespace
} // namespace kelvane::ui
