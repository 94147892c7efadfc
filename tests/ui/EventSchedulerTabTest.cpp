// The Event Scheduler tab: the events file, the scheduler's timer and log, the events list.
#include "scheduler/EventsFile.h"
#include "scheduler/EventsJournal.h"
#include "support/EventsFixture.h"
#include "ui/MainWindowFixture.h"
#include "ui/scheduler/ScheduledEventEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvane::ui {
namespace {

using test::MainWindowTest;

TEST_F(MainWindowTest, AFirstStartCreatesTheExampleEventsAndTheExitSavesThem)
{
    auto window = Create();
    ASSERT_EQ(window->Data().Events().Rows.size(), 2u);
    EXPECT_EQ(window->Data().Events().Rows[0].EventTime(), "07/01/2024 09:03:00 AM");
    EXPECT_EQ(window->Data().Events().SelectedIndex, 0);
    window->Exit1Click();

    EventTable saved;
    EXPECT_FALSE(LoadEvents(dataFolder + "events.dat", saved, zone, regional).Problem);
    EXPECT_EQ(saved.Rows, window->Data().Events().Rows);
}

TEST_F(MainWindowTest, AStoredEventsFileGoesThroughARunByteForByte)
{
    ScheduledEvent row;
    row.Enabled = false;
    row.SetCaption("own caption");
    row.SetName("Gl\xC3\xBChwein");
    row.SetEventTime("11/03/2024 01:30:00 AM"); // the repeated hour
    row.SetEventType("------------------------------");
    row.SetLastRun("07/04/2024 09:15:45 PM");
    const std::string bytes = SerializeEvents({row, row}, zone, regional.formats).value();
    dir.write("events.dat", bytes);

    auto window = Create();
    EXPECT_EQ(window->Data().Events().Rows, (std::vector<ScheduledEvent>{row, row}));
    window->Exit1Click();
    EXPECT_EQ(dir.read("events.dat"), bytes);
}

TEST_F(MainWindowTest, AnEmptyEventsFileStaysEmpty)
{
    dir.write("events.dat", "");
    auto window = Create();
    EXPECT_TRUE(window->Data().Events().Rows.empty());
    EXPECT_EQ(window->Data().Events().SelectedIndex, -1);
}

// A row that every pass performs: minute-based, no minutes between runs.
ScheduledEvent EveryPassRow(const std::string& time)
{
    ScheduledEvent row;
    row.Enabled = true;
    row.SetName("every pass");
    row.SetEventTime(time);
    row.SetCloseCommand("False");
    row.SetAction("Run");
    row.SetScreensaver("/s/every.scr");
    row.SetEventType("Minute-Based Events");
    row.SetMinutes("0");
    return row;
}

// The events file and its journal as a start reads them.
std::vector<ScheduledEvent> StoredEvents(const std::string& dataFolder, const Clock& clock, const TimeZone& zone,
                                         const RegionalSettings& regional)
{
    EventTable stored;
    const EventsLoadResult loaded = LoadEvents(dataFolder + "events.dat", stored, zone, regional);
    EXPECT_FALSE(loaded.Problem);
    EventsJournal(dataFolder + "events.dat", clock).Replay(stored, loaded, zone, regional.Read());
    return stored.Rows;
}

// The scheduler's progress reaches the disk at every pass that ran something, before anything was run,
// so that a crash cannot replay it; a file that refuses it is said once, in the status bar. A pass adds a
// record to the events file's journal rather than write the whole file.
TEST_F(MainWindowTest, EachPassThatRunsAnEventSavesItsProgressAndAFailureIsToldOnce)
{
    dir.write("events.dat", SerializeEvents({EveryPassRow("07/01/2024 09:00:00 AM")}, zone, regional.formats).value());
    const std::string stored = dir.read("events.dat");
    auto window = Create();
    TEventSchedulerTab& tab = window->Scheduler();
    tab.Controls().editor->Panel().nameEdit->setText(QStringLiteral("typed, never saved"));
    const auto runCountOnDisk = [this] {
        const std::vector<ScheduledEvent> saved = StoredEvents(dataFolder, clock, zone, regional);
        return saved.at(0).Name() + " " + saved.at(0).RunCount();
    };

    tab.evtTimerTimer();
    EXPECT_EQ(runCountOnDisk(), "every pass 1") << "the table as it is, without the panel's edit";
    EXPECT_EQ(dir.read("events.dat"), stored) << "the pass wrote a record, not the whole file";

    // Neither the journal nor the file can be written.
    namespace fs = std::filesystem;
    const std::string journal = dataFolder + "events.dat.journal";
    fs::remove(journal);
    fs::create_directory(journal);
    fs::permissions(dataFolder + "events.dat", fs::perms::owner_read, fs::perm_options::replace);
    tab.evtTimerTimer();
    const QString told = window->StatusPanelText(2);
    EXPECT_TRUE(told.contains(QString::fromStdString("Unable to write to " + dataFolder + "events.dat")))
        << told.toStdString();
    window->UserActs();
    window->ShowMessage(QStringLiteral("a later message"));
    tab.evtTimerTimer();
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("a later message")) << "the same failure is told once";

    // The file can be written again: the whole table goes into it, what the journal could not take too.
    fs::permissions(dataFolder + "events.dat", fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    tab.evtTimerTimer();
    EXPECT_EQ(runCountOnDisk(), "every pass 4");
    EXPECT_NE(dir.read("events.dat"), stored);
    fs::permissions(dataFolder + "events.dat", fs::perms::owner_read, fs::perm_options::replace);
    tab.evtTimerTimer();
    EXPECT_EQ(window->StatusPanelText(2), told) << "after a save that worked, a new failure is told again";
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "run /s/every.scr"), 5)
        << "a failed save holds no event back";
    EXPECT_TRUE(messages.errors.isEmpty());
}

// A pass writes a record of a few dozen bytes, not the whole table; the journal goes into the events file
// at most once a minute, once it has grown, and at the exit.
TEST_F(MainWindowTest, TheJournalOfPassesIsFoldedIntoTheEventsFileAtTheExitAndOnceItHasGrown)
{
    std::vector<ScheduledEvent> rows(50, EveryPassRow("07/01/2024 09:00:00 AM"));
    for (size_t i = 1; i < rows.size(); ++i) {
        rows[i].SetEventType("Daily Recurring Events");
        rows[i].SetEventTime("07/02/2024 09:00:00 AM");
    }
    dir.write("events.dat", SerializeEvents(rows, zone, regional.formats).value());
    const std::string stored = dir.read("events.dat");
    auto window = Create();
    TEventSchedulerTab& tab = window->Scheduler();
    size_t journal = 0;
    int passes = 0;
    while (dir.read("events.dat") == stored && passes < 1000) {
        clock.now += 5 * OneSecond;
        tab.evtTimerTimer();
        ++passes;
        const size_t grown = std::filesystem::exists(dataFolder + "events.dat.journal")
                                 ? dir.read("events.dat.journal").size()
                                 : journal;
        EXPECT_LE(grown - journal, 100u) << "pass " << passes;
        journal = grown;
    }
    EXPECT_GE(passes, 12) << "not before a minute";
    // Folded at the pass whose record took the journal to a quarter of the file, not before.
    EXPECT_LT(journal, stored.size() / 4);
    EXPECT_GE(journal + 100, stored.size() / 4);
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "events.dat.journal")) << "folded into the file";
    EXPECT_EQ(StoredEvents(dataFolder, clock, zone, regional), window->Data().Events().Rows);

    tab.evtTimerTimer();
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "events.dat.journal"));
    window->Exit1Click();
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "events.dat.journal"));
    EventTable saved;
    EXPECT_FALSE(LoadEvents(dataFolder + "events.dat", saved, zone, regional).Problem);
    EXPECT_EQ(saved.Rows, window->Data().Events().Rows);
}

// A kill right after a pass: the next start finds every row the pass ran moved on, and runs none of them
// again, though the events file itself was not written.
TEST_F(MainWindowTest, AnEventRunBeforeAKillIsNotRunAgainAtTheNextStart)
{
    std::vector<ScheduledEvent> rows{EveryPassRow("07/01/2024 09:00:00 AM"), EveryPassRow("06/28/2024 08:00:00 AM")};
    rows[1].SetName("overdue daily");
    rows[1].SetScreensaver("/s/daily.scr");
    rows[1].SetEventType("Daily Recurring Events");
    dir.write("events.dat", SerializeEvents(rows, zone, regional.formats).value());
    const std::string stored = dir.read("events.dat");
    const auto runs = [this](const std::string& path) {
        return std::count(platform.calls.begin(), platform.calls.end(), "run " + path);
    };
    std::string journal;
    {
        auto killed = Create();
        killed->Scheduler().evtTimerTimer();
        ASSERT_EQ(runs("/s/daily.scr"), 1);
        // What a kill at this moment leaves on disk; the window's own end saves everything.
        EXPECT_EQ(dir.read("events.dat"), stored);
        journal = dir.read("events.dat.journal");
        ASSERT_FALSE(journal.empty());
    }
    dir.write("events.dat", stored);
    dir.write("events.dat.journal", journal);

    clock.now += 5 * OneSecond;
    auto window = Create();
    const std::vector<ScheduledEvent>& loaded = window->Data().Events().Rows;
    EXPECT_EQ(loaded[1].EventTime(), "07/02/2024 08:00:00 AM");
    EXPECT_EQ(loaded[1].RunCount(), "1");
    EXPECT_EQ(loaded[0].RunCount(), "1");
    window->Scheduler().evtTimerTimer();
    EXPECT_EQ(runs("/s/daily.scr"), 1) << "the catch-up is not run again";
    EXPECT_EQ(runs("/s/every.scr"), 2);
    EXPECT_EQ(window->Data().Events().Rows[0].RunCount(), "2");
}

// A row count that does not match the rows: the user is told once, a copy is kept, and what could be
// read is what the program goes on with.
TEST_F(MainWindowTest, AnEventsFileWithAWrongCountIsToldOnceAndKeptAsACopy)
{
    using test::Count;
    using test::Row;
    const double day = EncodeDate(2024, 5, 1);
    const std::string rows = Row("one", day) + Row("two", day);
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"negative", Count(-2) + rows},
        {"zero_with_bytes_after_it", Count(0) + rows},
        {"too_small", Count(1) + rows},
    };
    for (const auto& c : cases) {
        dataFolder = dir.path() + "/" + c.name + "/";
        std::filesystem::create_directories(dataFolder);
        std::ofstream(dataFolder + "events.dat", std::ios::binary) << c.bytes;
        messages = {};
        auto window = Create();
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.errors.size(), 1) << c.name;
        EXPECT_TRUE(messages.errors.front().contains(QString::fromStdString(dataFolder + "events.dat is damaged")))
            << messages.errors.front().toStdString();
        EXPECT_TRUE(messages.errors.front().contains(QString::fromStdString(dataFolder + "events.dat.bak")));
        ASSERT_EQ(window->Data().Events().Rows.size(), 2u) << c.name;
        window->Exit1Click();
        EXPECT_EQ(messages.errors.size(), 1) << c.name << ": the exit has nothing to add";
        std::ifstream copy(dataFolder + "events.dat.bak", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), c.bytes) << c.name;
        std::ifstream saved(dataFolder + "events.dat", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), Count(2) + rows) << c.name;
    }
}

// A file damaged again after an earlier damage was kept: the earlier copy stays, and the start names the
// new one.
TEST_F(MainWindowTest, ASecondDamagedEventsFileIsKeptBesideTheFirstAndNamed)
{
    const std::string first = test::Count(2) + test::Row("one", EncodeDate(2024, 5, 1));
    const std::string second = test::Count(3) + test::Row("two", EncodeDate(2024, 5, 2));
    dir.write("events.dat", first);
    Create()->Exit1Click();
    dir.write("events.dat", second);
    messages = {};
    auto window = Create();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.front().contains(
        QString::fromStdString("kept the damaged file as " + dataFolder + "events.dat.1.bak.")))
        << messages.errors.front().toStdString();
    EXPECT_EQ(dir.read("events.dat.bak"), first);
    EXPECT_EQ(dir.read("events.dat.1.bak"), second);
}

// A damaged file of which no copy can be kept holds rows the program could not read: nothing writes
// over it, and each save that would have says why.
TEST_F(MainWindowTest, ADamagedEventsFileWithoutACopyIsNeverWrittenOver)
{
    std::string bytes = SerializeEvents({EveryPassRow("07/01/2024 09:00:00 AM")}, zone, regional.formats).value();
    bytes.replace(0, 4, test::Count(-1));
    dir.write("events.dat", bytes);
    for (int number = 0; number < MaxDamagedCopies; ++number) {
        std::filesystem::create_directory(DamagedCopyName(dataFolder + "events.dat", number));
    }
    auto window = Create();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(QStringLiteral("No copy of it could be kept")))
        << messages.errors[0].toStdString();

    window->Scheduler().evtTimerTimer();
    EXPECT_EQ(platform.calls.back(), "run /s/every.scr");
    const QString refusal = QString::fromStdString(dataFolder + "events.dat was not written: it is damaged");
    EXPECT_TRUE(window->StatusPanelText(2).contains(refusal)) << window->StatusPanelText(2).toStdString();
    window->Scheduler().saveChangesBtnClick();
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_TRUE(messages.errors[1].contains(refusal));
    window->Exit1Click();
    ASSERT_EQ(messages.errors.size(), 3);
    EXPECT_TRUE(messages.errors[2].contains(refusal));
    EXPECT_EQ(dir.read("events.dat"), bytes);
}

TEST_F(MainWindowTest, TheEventTimerFollowsTheSettingsAndATickRunsTheEngine)
{
    dir.write("settings.ini", "[Settings]\r\nEventTimerTolerance=4\r\nLogIsOn=1\r\n");
    auto window = Create();
    EXPECT_TRUE(window->Scheduler().evtTimer()->isActive());
    EXPECT_EQ(window->Scheduler().evtTimer()->interval(), 1000);

    clock.now += 180 * OneSecond; // the first example event, "Ribbons", is due now
    window->Scheduler().evtTimerTimer();
    EXPECT_TRUE(window->Scheduler().evtTimer()->isActive()) << "the tick switches the timer on again";
    EXPECT_EQ(window->Data().Events().Rows[0].HasRun(), "True");
    EXPECT_FALSE(window->Data().Events().Rows[0].Enabled);
    EXPECT_EQ(platform.calls.back(), "run C:\\Windows\\System32\\ribbons.scr");
    EXPECT_EQ(window->Data().Log().Lines().front(), "Checking Events");
    EXPECT_EQ(window->Data().Log().Lines().back(), "--------------------------------------------------");

    window->Scheduler().Controls().editor->Panel().allEventsOffCheckBox->setChecked(true);
    window->Scheduler().allEventsOffCheckBoxClick();
    EXPECT_FALSE(window->Scheduler().evtTimer()->isActive());
    window->Exit1Click();
    EXPECT_EQ(Ini("Settings", "EventTimerEnabled"), "0");
    EXPECT_EQ(Ini("Settings", "LogIsOn"), "1");
}

TEST_F(MainWindowTest, SchedulingIsSavedAsTheUserChoseItWhateverTheTimerDoes)
{
    auto window = Create();
    ASSERT_TRUE(window->Scheduler().evtTimer()->isActive());
    window->Scheduler().evtTimer()->stop(); // as during a tick, whose message box lets an exit request in
    window->Exit1Click();
    EXPECT_EQ(Ini("Settings", "EventTimerEnabled"), "1");
}

TEST_F(MainWindowTest, ASavedLogIsReloadedWithAHeaderAndWrittenBackAtExit)
{
    dir.write("settings.ini",
              "[Settings]\r\nLogIsOn=1\r\nSaveLog=1\r\nEventTimerEnabled=0\r\nEventTimerInterval=1\r\n");
    dir.write("eventLog.txt", "from last time\r\n");
    auto window = Create();
    EXPECT_FALSE(window->Scheduler().evtTimer()->isActive());
    window->Exit1Click();
    EXPECT_EQ(dir.read("eventLog.txt"), "from last time\r\n"
                                        "[7/1/2024 9:00:00 AM]\r\n"
                                        "Scheduled Events are OFF\r\n"
                                        "Timer: 1\r\n"
                                        "Tolerance: 20\r\n"
                                        "--------------------------------------------------\r\n");
}

TEST_F(MainWindowTest, AnEmptyLogLeavesTheOldFileAlone)
{
    dir.write("settings.ini", "[Settings]\r\nLogIsOn=0\r\nSaveLog=1\r\n");
    auto window = Create();
    dir.write("eventLog.txt", "written meanwhile\r\n");
    ASSERT_TRUE(window->Data().Log().Lines().empty()) << "logging is off, so not even the header was added";
    window->Exit1Click();
    EXPECT_EQ(dir.read("eventLog.txt"), "written meanwhile\r\n");
}

TEST_F(MainWindowTest, TheEventsPopupWorksOnTheSelectedEventsScreensaver)
{
    auto window = Create(); // the two example events, the first one selected
    const EventSchedulerControls& m = window->Scheduler().Controls();
    QItemSelectionModel* selection = window->Scheduler().Controls().eventListViewII->selectionModel();
    EXPECT_EQ(selection->currentIndex().row(), 0);
    selection->select(window->Scheduler().Controls().eventListViewII->model()->index(1, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (QAction* action : {m.EventFileItems.Run, m.EventFileItems.ShowInFolder, m.EventFileItems.ShowFileProperties,
                            m.EventFileItems.CopyFilepath, m.EventFileItems.Options, m.EventFileItems.SetActive}) {
        action->trigger();
    }
    const std::string bubbles = "C:\\Windows\\System32\\bubbles.scr";
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"run " + bubbles, "folder " + bubbles, "properties " + bubbles,
                                        "copy " + bubbles, "configure " + bubbles, "write " + bubbles}));

    selection->clearSelection();
    platform.calls.clear();
    m.EventFileItems.Run->trigger();
    EXPECT_EQ(platform.calls, std::vector<std::string>{}) << "no event selected: nothing happens";
}

TEST_F(MainWindowTest, EachWindowStateKeepsItsOwnColumnWidths)
{
    dir.write("settings.ini", "[NormalColumnWidths]\r\nColumn1=120\r\n[MaximizedColumnWidths]\r\nColumn1=300\r\n");
    auto window = Create();
    QHeaderView* header = window->Scheduler().Controls().eventListViewII->header();
    EXPECT_EQ(header->sectionSize(1), 120);
    EXPECT_EQ(header->sectionSize(2), 159) << "a missing key keeps the design width";
    // At least the design width, more when the face needs it for the caption.
    const int runCountWidth = header->sectionSize(10);
    EXPECT_GE(runCountWidth, 45);
    window->ShowAtStart();
    header->resizeSection(1, 130);
    window->showMaximized();
    EXPECT_EQ(header->sectionSize(1), 300);
    EXPECT_EQ(Ini("NormalColumnWidths", "Column1"), "130") << "the normal set was saved on the way";
    header->resizeSection(1, 310);
    window->Exit1Click();
    EXPECT_EQ(Ini("MaximizedColumnWidths", "Column1"), "310");
    EXPECT_EQ(Ini("MaximizedColumnWidths", "Column10"), std::to_string(runCountWidth));
}

} // namespace
} // namespace kelvane::ui
