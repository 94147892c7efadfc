// The "Upcoming" view on the Event Scheduler tab, and the missed one-time events told at the start.
#include "scheduler/EventTypes.h"
#include "scheduler/EventsFile.h"
#include "ui/MainWindowFixture.h"
#include "ui/scheduler/ScheduledEventEditor.h"
#include "ui/scheduler/UpcomingRunsDialog.h"
#include "ui/scheduler/UpcomingRunsModel.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace kelvane::ui {
namespace {

using test::MainWindowTest;

ScheduledEvent Event(const std::string& name, std::string_view type, const std::string& time)
{
    ScheduledEvent row;
    row.Enabled = true;
    row.SetName(name);
    row.SetEventTime(time);
    row.SetCloseCommand("False");
    row.SetAction("Run");
    row.SetScreensaver("/s/" + name + ".scr");
    row.SetEventType(std::string(type));
    row.SetLastRun("12/30/1899 12:00:00 AM");
    return row;
}

// The names of the listed runs, first to last, each once in a row.
std::vector<std::string> ListedNames(const UpcomingRunsModel& model)
{
    std::vector<std::string> names;
    for (int row = 0; row < model.rowCount(); ++row) {
        const std::string name = model.index(row, 1).data().toString().toStdString();
        if (names.empty() || names.back() != name) {
            names.push_back(name);
        }
    }
    return names;
}

// The view opens from its button, looks ahead without touching anything, and shows anew when an event
// is saved, unticked or run.
TEST_F(MainWindowTest, UpcomingFollowsTheEventsAndChangesNothing)
{
    // The clock stands at 07/01/2024 09:00:00 AM.
    dir.write("events.dat", SerializeEvents({Event("Daily", DailyRecurringEvents, "07/01/2024 10:00:00 AM"),
                                             Event("Once", OneTimeEvents, "07/01/2024 09:30:00 AM"),
                                             Event("Weekly", WeeklyRecurringEvents, "06/01/2024 08:00:00 AM")},
                                            zone, regional.formats)
                                .value());
    const std::string fileBefore = dir.read("events.dat");
    auto window = Create();
    TEventSchedulerTab& tab = window->Scheduler();
    const auto logBefore = window->Data().Log().Lines();

    tab.Controls().UpcomingBtn->click();
    auto* view = tab.findChild<UpcomingRunsDialog*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isModal());
    const UpcomingRunsModel& model = view->Model();
    QAbstractItemModelTester tester(const_cast<UpcomingRunsModel*>(&model),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(model.rowCount(), 50);
    // The missed weekly run is made up at the first pass; then a week of daily runs, the weekly one...
    const std::vector<std::string> names = ListedNames(model);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"Weekly", "Once", "Daily", "Weekly", "Daily"}));
    EXPECT_TRUE(model.index(0, 0).data().toString().endsWith(QStringLiteral(" (made up for 06/01/2024 08:00:00 AM)")))
        << model.index(0, 0).data().toString().toStdString();
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("07/01/2024 09:30:00 AM"));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("Run"));
    EXPECT_EQ(model.index(1, 3).data().toString(), QStringLiteral("/s/Once.scr"));
    EXPECT_TRUE(view->Note()->text().startsWith(QStringLiteral("The next 50 runs")))
        << view->Note()->text().toStdString();

    EXPECT_EQ(dir.read("events.dat"), fileBefore) << "looking ahead saves nothing";
    EXPECT_EQ(window->Data().Log().Lines(), logBefore) << "and logs nothing";
    EXPECT_TRUE(platform.calls.empty()) << "and runs nothing";
    EXPECT_EQ(window->Data().Events().Rows[2].EventTime(), "06/01/2024 08:00:00 AM") << "and moves nothing on";

    // Row 0 ("Daily") is in the editor: renamed and saved.
    tab.Controls().editor->Panel().nameEdit->setText(QStringLiteral("Renamed"));
    tab.Controls().editor->Panel().saveChangesBtn->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Renamed"));

    // "Once" unticked: it is no longer among the runs.
    QAbstractItemModel* list = tab.Controls().eventListViewII->model();
    list->setData(list->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    QCoreApplication::processEvents();
    EXPECT_EQ(ListedNames(model)[1], "Renamed");

    // The scheduler makes up "Weekly": its run is gone from the head of the list.
    clock.now = EncodeDateTime({{2024, 7, 1}, {9, 0, 5, 0}});
    tab.evtTimerTimer();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("07/01/2024 10:00:00 AM"));
}

// A double-click or Enter on a run shows its event: selected in the list, in the editor, on the tab in
// front; the window stays open. Edits not saved are asked about as for any other row chosen.
TEST_F(MainWindowTest, ARunChosenInUpcomingShowsItsEvent)
{
    const struct
    {
        const char* how;
        int run;   // of the runs: Weekly made up, Once, Daily, ...
        bool edit; // "Daily", in the editor, renamed and not saved
        UnsavedEditsAnswer answer;
        int selected;       // the list's row afterwards
        const char* editor; // the name the editor shows
    } cases[] = {
        {"double-click", 1, false, UnsavedEditsAnswer::Cancel, 1, "Once"},
        {"Enter", 0, false, UnsavedEditsAnswer::Cancel, 2, "Weekly"},
        {"double-click", 1, true, UnsavedEditsAnswer::Cancel, 0, "Daily edited"},
        {"Enter", 1, true, UnsavedEditsAnswer::Discard, 1, "Once"},
    };
    dir.write("events.dat", SerializeEvents({Event("Daily", DailyRecurringEvents, "07/01/2024 10:00:00 AM"),
                                             Event("Once", OneTimeEvents, "07/01/2024 09:30:00 AM"),
                                             Event("Weekly", WeeklyRecurringEvents, "06/01/2024 08:00:00 AM")},
                                            zone, regional.formats)
                                .value());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.run) + (c.edit ? " edited" : ""));
        messages = {};
        messages.unsavedEditsAnswer = c.answer;
        auto window = Create();
        window->ShowAtStart();
        auto* tabs = window->findChild<QTabWidget*>();
        tabs->setCurrentIndex(0); // the Screensavers tab
        const EventSchedulerControls& controls = window->Scheduler().Controls();
        if (c.edit) {
            controls.editor->Panel().nameEdit->setText(QStringLiteral("Daily edited"));
        }
        controls.UpcomingBtn->click();
        auto* upcoming = window->Scheduler().findChild<UpcomingRunsDialog*>();
        ASSERT_NE(upcoming, nullptr);
        QTableView* runs = upcoming->RunsView();
        const QModelIndex run = runs->model()->index(c.run, 1);
        if (std::string(c.how) == "Enter") {
            runs->setCurrentIndex(run);
            QTest::keyClick(runs, Qt::Key_Return);
        } else {
            // As the system reports one: a click, then the second press as a double-click, and its release.
            const QPoint at = runs->visualRect(run).center();
            QTest::mouseClick(runs->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(runs->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(runs->viewport(), Qt::LeftButton, {}, at);
        }

        EXPECT_EQ(tabs->currentWidget(), &window->Scheduler()) << "the tab comes to the front";
        const QModelIndexList selected = controls.eventListViewII->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), c.selected);
        EXPECT_EQ(controls.editor->Panel().nameEdit->text().toStdString(), c.editor);
        EXPECT_EQ(messages.unsavedEditsQuestions.size(), c.edit ? 1 : 0);
        EXPECT_TRUE(upcoming->isVisible()) << "the runs stay in view";
    }
}

TEST_F(MainWindowTest, UpcomingSaysWhenNothingRunsAndWhenSchedulingIsOff)
{
    dir.write("settings.ini", "[Settings]\r\nEventTimerEnabled=0\r\n");
    dir.write("events.dat", SerializeEvents({}, zone, regional.formats).value());
    auto window = Create();
    window->Scheduler().Controls().UpcomingBtn->click();
    auto* view = window->Scheduler().findChild<UpcomingRunsDialog*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Model().rowCount(), 0);
    EXPECT_EQ(view->Note()->text(),
              QStringLiteral("No checked event runs within the next 366 days. Scheduling is off (\"Disable All "
                             "Events\"): nothing runs until it is switched on."));

    // Switched on, the view says so at once, not at its next look at the clock.
    window->Scheduler().Controls().editor->Panel().allEventsOffCheckBox->click();
    EXPECT_EQ(view->Note()->text(), QStringLiteral("No checked event runs within the next 366 days."));
}

// A one-time event whose time went by while the program was closed is said once, in the status bar and
// in the log; it stays as it was.
TEST_F(MainWindowTest, AMissedOneTimeEventIsToldAtTheStart)
{
    dir.write("settings.ini", "[Settings]\r\nLogIsOn=1\r\n");
    dir.write("events.dat", SerializeEvents({Event("Backup", OneTimeEvents, "07/01/2024 08:00:00 AM"),
                                             Event("Daily", DailyRecurringEvents, "06/30/2024 08:00:00 AM"),
                                             Event("Soon", OneTimeEvents, "07/01/2024 09:00:20 AM")},
                                            zone, regional.formats)
                                .value());
    auto window = Create();
    const QString told = QStringLiteral("The one-time event \"Backup\" was due at 07/01/2024 08:00:00 AM while "
                                        "Kelvane was not running: it will not run.");
    EXPECT_EQ(window->StatusPanelText(2), told);
    const auto& lines = window->Data().Log().Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), told.toStdString()), 1);
    EXPECT_TRUE(window->Data().Events().Rows[0].Enabled);
    EXPECT_EQ(window->Data().Events().Rows[0].HasRun(), "False");

    window->Scheduler().evtTimerTimer();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), told.toStdString()), 1) << "said once, not at every pass";
}

} // namespace
} // namespace kelvane::ui
