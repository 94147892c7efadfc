// The Screensavers tab: the list and its files, scans, the buttons and popup, the rotation interval.
#include "library/FileListThread.h"
#include "scheduler/EventsFile.h"
#include "ui/MainWindowFixture.h"
#include "ui/QtUiThread.h"
#include "ui/screensavers/CheckBoxToolTip.h"
#include "ui/screensavers/IntervalSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace kelvane::ui {
namespace {

using test::MainWindowTest;

// An ssList.txt of "/s/0.scr", "/s/1.scr" and so on.
void WriteNumberedList(test::TempDir& dir, int rows)
{
    // Each row ends in CRLF, as the list files in the other tests do; with rows at 0 the loop
    // never runs and the file is written empty.
    std::string list;
    for (int i = 0; i < rows; ++i) {
        // Rows are numbered from 0, so a list of 4 holds /s/0.scr, /s/1.scr, /s/2.scr and
        // /s/3.scr, the names the order test below expects.
        list += "/s/" + std::to_string(i) + ".scr\r\n";
    }
    dir.write("ssList.txt", list);
}

// A start followed by an exit must write both list files back byte for byte, whatever their
// encoding, line endings or repeated rows.
TEST_F(MainWindowTest, TheListFilesComeThroughARunUnchanged)
{
    using namespace std::string_literals;
    // The duplicate row is deliberate: loading must neither merge nor reorder repeated paths, so
    // all three rows come back in file order.
    const std::string list = "/s/b.scr\r\n/s/a.scr\r\n/s/a.scr\r\n";
    const std::string folders = "\xFF\xFE/\0s\0\r\0\n\0\r\0\n\0"s; // UTF-16 with its mark, an empty line kept
    dir.write("ssList.txt", list);
    // The folder file is written as raw bytes, so the read below has to deal with its byte order
    // mark and its two-byte characters itself.
    dir.write("folderList.txt", folders);
    auto window = Create();
    EXPECT_EQ(window->Data().Screensavers().Paths(), (std::vector<std::string>{"/s/b.scr", "/s/a.scr", "/s/a.scr"}));
    // The empty second line survives as an empty string rather than being dropped, which is what
    // lets the save reproduce the file exactly.
    EXPECT_EQ(window->Data().FolderLines(), (std::vector<std::string>{"/s", ""}));
    // Exit1Click saves both files; comparing them with the exact strings written above proves the
    // load and the save are each other's inverse.
    window->Exit1Click();
    EXPECT_EQ(dir.read("ssList.txt"), list);
    EXPECT_EQ(dir.read("folderList.txt"), folders);
}

// With no folderList.txt in the data folder, the start falls back on the platform's Windows folder
// for its folders and turns rotation on.
TEST_F(MainWindowTest, AFirstStartScansTheWindowsFoldersAndRotatesByActivation)
{
    // The fake platform answers with a folder inside the temporary directory, so the scan below
    // never touches the real system.
    platform.windowsFolder = dir.path() + "/windows";
    auto window = Create();
    EXPECT_EQ(window->Data().FolderLines(),
              (std::vector<std::string>{dir.path() + "/windows", dir.path() + "/windows/System32"}));
    // Rotation starts with the timer already running at one hour: 3600 seconds, which is 3,600,000
    // milliseconds as QTimer counts them.
    EXPECT_TRUE(window->Screens().switchTimer()->isActive());
    EXPECT_EQ(window->Screens().switchTimer()->interval(), 3600 * 1000);

    // The files are made only after the window exists, so the start could not have listed them;
    // only the scan below can find them.
    std::filesystem::create_directories(dir.file("windows/System32"));
    dir.write("windows/System32/ribbons.scr", "");
    dir.write("windows/System32/Bubbles.SCR", "");
    // notes.txt lies in the scanned folder but has no .scr extension, so it must be passed over,
    // while Bubbles.SCR shows the extension matches in any case.
    dir.write("windows/notes.txt", "");
    window->Screens().findButtonClick();
    // The scan is still running when findButtonClick returns, so its results arrive only as events
    // are processed.
    EXPECT_TRUE(window->Screens().IsProcessing());
    // A second click while IsProcessing is true must start nothing; otherwise the System32 files
    // could be listed twice.
    window->Screens().findButtonClick(); // nothing while a scan runs
    // The test waits, through ProcessUntil, until the scan reports it has finished before it reads
    // the list.
    QtUiThread(window.get()).ProcessUntil([&] { return !window->Screens().IsProcessing(); });
    std::vector<std::string> found = window->Data().Screensavers().Paths();
    // Sorting makes the check independent of the order in which the walk met the two files.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{dir.path() + "/windows/System32/Bubbles.SCR",
                                               dir.path() + "/windows/System32/ribbons.scr"}))
        << "the overlapping second folder adds nothing twice";

    // With two rows, the steps take row 0, row 1 and then row 0 again, so the third step's setting
    // is the first path.
    window->Screens().switchTimerTimer();
    window->Screens().switchTimerTimer();
    window->Screens().switchTimerTimer();
    EXPECT_EQ(platform.setting, window->Data().Screensavers().Paths()[0])
        << "three steps over two rows wrap to the top";
}

// A line break or a tab would split or garble a row of a text list, so such names must be refused
// at the scan and at every later addition.
TEST_F(MainWindowTest, NamesAListFileCannotKeepAreLeftOutAndCounted)
{
#ifndef _WIN32
    // These names cannot be created on Windows, hence the guard; the create_directories call is
    // repeated on each pass but does nothing after the first.
    for (const char* name : {"tree/new\nline.scr", "tree/tab\there.scr", "tree/kept.scr"}) {
        std::filesystem::create_directories(dir.file("tree"));
        dir.write(name, "");
    }
    // The folder list holds just the tree, so the scan below sees exactly these three files.
    dir.write("folderList.txt", dir.file("tree") + "\r\n");
    auto window = Create();
    window->Screens().findButtonClick();
    QtUiThread(window.get()).ProcessUntil([&] { return !window->Screens().IsProcessing(); });
    EXPECT_EQ(window->Data().Screensavers().Paths(), std::vector<std::string>{dir.file("tree/kept.scr")});
    // The panel puts the usual active-screensaver text first and then the count of files refused,
    // 2 here, with the reason they were refused.
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: None - 2 files left out: a list file cannot keep a "
                                                         "name with a line break, a tab or enclosing double quotes"));

    // AddScreensaverFiles applies the same rule: of the two paths only /s/added.scr is taken, and
    // the panel's first 17 characters give the count of 1.
    window->Screens().AddScreensaverFiles({"/s/one\nmore.scr", "/s/added.scr"});
    EXPECT_EQ(window->StatusPanelText(2).left(17), QStringLiteral("1 file left out: "));
    window->Exit1Click();
    // The saved list holds the scanned file and the added one in the order they joined, each
    // ending in CRLF.
    EXPECT_EQ(dir.read("ssList.txt"), dir.file("tree/kept.scr") + "\r\n/s/added.scr\r\n");
#endif
}

// A row whose file has gone stays in the list, but no action may reach the platform for it; the
// panel gives the reason and the path instead.
TEST_F(MainWindowTest, ARowOfAMissingFileRunsNothingAndSaysSo)
{
    // The second row's name is not valid UTF-8, so it exercises the display path for raw bytes as
    // well as the byte-exact save.
    dir.write("ssList.txt", "/s/gone.scr\r\n/s/caf\xE9.scr\r\n");
    // The fake platform reports only the first path as missing; the other one is never selected
    // here.
    platform.missingFiles = {"/s/gone.scr"};
    auto window = Create();
    const ScreensaversControls& c = window->Screens().Controls();
    QAbstractItemModel* model = c.SSListBox->model();
    EXPECT_FALSE(model->data(model->index(1, 1)).toString().isEmpty()) << "a row that is not UTF-8 still shows";
    c.SSListBox->selectionModel()->select(model->index(0, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    platform.calls.clear();
    // Run and Set: Active both stop at the missing file check and leave the same message in the
    // panel.
    for (QPushButton* button : {c.runButton, c.setActiveButton}) {
        button->click();
        EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Screensaver file is missing, nothing done: /s/gone.scr"));
    }
    // The popup's Options item on the same row must also do nothing, which the empty call list
    // below confirms along with the two buttons.
    c.SSFileItems.Options->trigger();
    EXPECT_EQ(platform.calls, std::vector<std::string>{});
    EXPECT_FALSE(platform.setting.has_value());
    window->Exit1Click();
    // Neither the missing file nor the undecodable name makes the save drop or re-encode a row.
    EXPECT_EQ(dir.read("ssList.txt"), "/s/gone.scr\r\n/s/caf\xE9.scr\r\n") << "the rows stay, and keep their bytes";
}

// A name that holds a direction control would read backwards, or pass for another: every place that
// shows it shows the control as its code point, and the files keep it as it is.
TEST_F(MainWindowTest, DirectionControlsInNamesShowAsCodePointsAndAreKeptAsTheyAre)
{
    // The path holds a right-to-left override, so shown as it is, it would display its characters
    // in reverse order.
    const std::string path = "/s/\u202Eevil.scr";
    // The control is written as a code point inside angle brackets, and every other character is
    // left as it is.
    const QString shown = QStringLiteral("/s/<U+202E>evil.scr");
    dir.write("ssList.txt", "/s/a.scr\r\n" + path + "\r\n");
    ScheduledEvent event;
    // The event's name wraps its text in a pair of direction controls, so the table must escape
    // both of them.
    event.SetName("\u2067night\u2069");
    event.SetEventTime("07/01/2024 10:00:00 PM");
    event.SetCloseCommand("False");
    event.SetAction("Activate");
    event.SetScreensaver(path);
    event.SetEventType("Daily Recurring Events");
    // value() takes the serialized text and relies on serializing succeeding; the result is
    // written as events.dat and later compared byte for byte.
    const std::string events = SerializeEvents({event}, zone, regional.formats).value();
    dir.write("events.dat", events);
    auto window = Create();

    const ScreensaversControls& c = window->Screens().Controls();
    QAbstractItemModel* list = c.SSListBox->model();
    // The list shows the escaped form both in the cell and in its tooltip, so neither place can
    // show a misleading name.
    EXPECT_EQ(list->data(list->index(1, 1), Qt::DisplayRole).toString(), shown);
    EXPECT_EQ(list->data(list->index(1, 1), Qt::ToolTipRole).toString(), shown);
    c.SSListBox->selectionModel()->select(list->index(1, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    c.setActiveButton->click();
    // Escaping affects only what is shown: the platform's setting receives the exact bytes of the
    // path.
    EXPECT_EQ(platform.setting, path) << "the setting gets the path itself";
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: ") + shown);
    EXPECT_EQ(window->statusBar()->toolTip(), QStringLiteral("Active: ") + shown);

    QAbstractItemModel* table = window->Scheduler().Controls().eventListViewII->model();
    // Column 1 of the event table holds the event's name and column 5 its screensaver, and both go
    // through the same escaping.
    EXPECT_EQ(table->data(table->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("<U+2067>night<U+2069>"));
    EXPECT_EQ(table->data(table->index(0, 5), Qt::DisplayRole).toString(), shown);
    EXPECT_EQ(table->data(table->index(0, 5), Qt::ToolTipRole).toString(), shown);

    // The exit rewrites both files, and they must come back unchanged, controls included, showing
    // that escaping never reaches the stored data.
    window->Exit1Click();
    EXPECT_EQ(dir.read("ssList.txt"), "/s/a.scr\r\n" + path + "\r\n");
    EXPECT_EQ(dir.read("events.dat"), events);
}

// A scan large enough to run in many steps must show its progress in each step and restore every
// control once it ends.
TEST_F(MainWindowTest, AScanShowsWhatItAddsAndEndsWithTheActiveScreensaver)
{
    // The i % 30 spreads the 3000 files over 30 folders, 100 in each, so the walk has plenty of
    // folders to go through.
    for (int i = 0; i < 3000; ++i) {
        std::filesystem::create_directories(dir.file("tree/d" + std::to_string(i % 30)));
        dir.write("tree/d" + std::to_string(i % 30) + "/s" + std::to_string(i) + ".scr", "");
    }
    dir.write("folderList.txt", dir.file("tree") + "\r\n");
    auto window = Create();
    const ScreensaversControls& c = window->Screens().Controls();
    // Looked at whenever rows join: inside a step of the scan.
    struct Seen
    {
        QString panel;
        QString lastRow;
        bool busy;
        bool findEnabled;
    };
    std::vector<Seen> seen;
    // rowsInserted fires inside a scan step, so each snapshot records the panel, the cursor and
    // the Find button as they are in the middle of the scan.
    QObject::connect(
        c.SSListBox->model(), &QAbstractItemModel::rowsInserted, window.get(), [&](const QModelIndex&, int, int last) {
            // overrideCursor is null when no cursor has been pushed, so busy is true only while a
            // wait cursor is set.
            const QCursor* cursor = QApplication::overrideCursor();
            seen.push_back(
                {window->StatusPanelText(2),
                 QString::fromStdString(window->Data().Screensavers().Rows()[static_cast<size_t>(last)].Path),
                 cursor && cursor->shape() == Qt::WaitCursor, c.findButton->isEnabled()});
        });
    window->Screens().findButtonClick();
    QtUiThread(window.get()).ProcessUntil([&] { return !window->Screens().IsProcessing(); });

    // The listed rows equal CollectScreensaverFiles' walk of the same tree in its own order, so
    // batching neither drops, repeats nor reorders files.
    EXPECT_EQ(window->Data().Screensavers().Paths(), CollectScreensaverFiles(dir.file("tree")));
    ASSERT_FALSE(seen.empty());
    // Fewer than 300 insertions for 3000 files means that, on average, more than 10 files join per
    // batch.
    EXPECT_LT(seen.size(), 3000u / 10) << "rows join in batches";
    for (const Seen& step : seen) {
        // Each step's panel names the last path that step added, the same path the snapshot read
        // from the row model.
        EXPECT_EQ(step.panel, QStringLiteral("Processing: ") + step.lastRow);
        EXPECT_TRUE(step.busy);
        EXPECT_FALSE(step.findEnabled);
    }
    // Once the scan ends, the panel goes back to the active screensaver, the wait cursor is gone
    // and Find can be clicked again.
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: None"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(c.findButton->isEnabled());
    window->Exit1Click();
}

// An exit in the middle of a scan must stop the walk, save the rows found so far, and ignore any
// click that comes after it.
TEST_F(MainWindowTest, ClosingDuringAScanTakesNoInputAndSavesEverything)
{
    // 200 folders with one file each make the walk long enough for the exit to arrive before it
    // finishes.
    for (int i = 0; i < 200; ++i) {
        std::filesystem::create_directories(dir.file("tree/d" + std::to_string(i)));
        dir.write("tree/d" + std::to_string(i) + "/s.scr", "");
    }
    // /first need not exist; it is there to check that the added folder is appended after the
    // existing lines.
    dir.write("folderList.txt", "/first\r\n");
    auto window = Create();
    // The window is shown so that the mouse events posted below reach a visible button, as a real
    // click would.
    window->show();
    // ScanAddedFolder appends the folder to the folder text and starts a scan of it alone.
    window->Screens().ScanAddedFolder(dir.path() + "/tree");
    EXPECT_EQ(window->Screens().Controls().foldersMemo->toPlainText(),
              QString::fromStdString("/first\n" + dir.path() + "/tree"))
        << "the added folder is the folder text's last line";

    // A click on "Add Folders" is queued as the close begins. Should it open the folder dialog, the dialog
    // is closed again and the test fails instead of hanging.
    bool dialogOpened = false;
    // Every 50 ms the guard closes any modal dialog that has opened, so a wrongly opened folder
    // dialog shows up as dialogOpened instead of hanging the run.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &guard, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            modal->close();
        }
    });
    guard.start(50);
    QPushButton* addFolders = window->Screens().Controls().addFolderButton;
    const QPointF middle = QRectF(addFolders->rect()).center();
    const QPointF global = addFolders->mapToGlobal(middle);
    // Both events are posted, not sent: they stay queued until events are next processed, which is
    // after Exit1Click has returned.
    QCoreApplication::postEvent(addFolders, new QMouseEvent(QEvent::MouseButtonPress, middle, global, Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(addFolders, new QMouseEvent(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton,
                                                            Qt::NoButton, Qt::NoModifier));
    // The exit runs while the scan is active; exits is counted by the fixture's exitCompleted
    // connection, so 1 means the exit ran to its end exactly once.
    window->Exit1Click();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(window->Screens().IsProcessing());
    // The walk stops at once; the files it had found are listed and saved, in the order it found them.
    const std::vector<std::string> rows = window->Data().Screensavers().Paths();
    const std::vector<std::string> walk = CollectScreensaverFiles(dir.path() + "/tree");
    // The rows must be a prefix of the walk's own order: at most as many rows, and equal to the
    // walk's first entries.
    ASSERT_LE(rows.size(), walk.size());
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), walk.begin()));
    std::string saved;
    for (const std::string& row : rows) {
        saved += row + "\r\n";
    }
    // The saved list is built from the rows in memory, so every row found before the stop reached
    // the file and nothing else did.
    EXPECT_EQ(dir.read("ssList.txt"), saved);
    // The folder list keeps the folder added during the scan even though its scan was cut short.
    EXPECT_EQ(dir.read("folderList.txt"), "/first\r\n" + dir.path() + "/tree\r\n");

    // This processEvents delivers the queued press and release; with the exit done, they must
    // neither open the folder dialog nor start a scan.
    QCoreApplication::processEvents(); // the click arrives after the exit: it starts nothing
    EXPECT_FALSE(dialogOpened);
    EXPECT_FALSE(window->Screens().IsProcessing());
}

// Two scans run at the same time, one from Find and one from an added folder, and a single exit
// must stop both and save what each had found.
TEST_F(MainWindowTest, AnExitWhileTwoScansRunSideBySideStopsBothAndSavesWhatTheyFound)
{
    // 3000 files in 30 folders for each tree, 6000 files in all, so neither scan can finish before
    // the exit.
    for (const char* tree : {"one", "two"}) {
        for (int i = 0; i < 3000; ++i) {
            const std::string folder = std::string(tree) + "/d" + std::to_string(i % 30);
            std::filesystem::create_directories(dir.file(folder));
            dir.write(folder + "/s" + std::to_string(i) + ".scr", "");
        }
    }
    // The folder list names only tree one, so Find scans one while ScanAddedFolder scans two.
    dir.write("folderList.txt", dir.file("one") + "\r\n");
    auto window = Create();
    window->show();
    // The exit is asked for as the first rows join, and comes before any further step of either scan.
    bool asked = false;
    QObject::connect(window->Screens().Controls().SSListBox->model(), &QAbstractItemModel::rowsInserted, window.get(),
                     [&] {
                         // The flag makes only the first insertion queue the exit; later batches
                         // would otherwise queue one exit each.
                         if (!asked) {
                             asked = true;
                             // A queued call runs after the current scan step has returned, so the
                             // exit lands between steps rather than inside one.
                             QMetaObject::invokeMethod(window.get(), &TfrmMain::Exit1Click, Qt::QueuedConnection);
                         }
                     });
    window->Screens().findButtonClick();
    window->Screens().ScanAddedFolder(dir.file("two"));
    // The test waits until exitCompleted has fired once, which is when both scans must already
    // have stopped.
    QtUiThread(window.get()).ProcessUntil([&] { return exits == 1; });

    EXPECT_FALSE(window->Screens().IsProcessing());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "both scans ran their end step";
    EXPECT_TRUE(window->Screens().Controls().findButton->isEnabled());
    // Each scan's rows are what it had found, in its own order; neither walked on after the exit.
    const std::vector<std::string> rows = window->Data().Screensavers().Paths();
    // The batch that asked, and at most one more that each scan had gathered: far from all 6000 files.
    EXPECT_LE(rows.size(), 3 * ScanBatching{}.MaxFiles);
    std::string saved;
    std::vector<std::string> byTree[2];
    for (const std::string& row : rows) {
        saved += row + "\r\n";
        // rfind(prefix, 0) == 0 is a starts-with test: a row under one goes to byTree[0] and every
        // other row to byTree[1].
        byTree[row.rfind(dir.file("one"), 0) == 0 ? 0 : 1].push_back(row);
    }
    EXPECT_EQ(dir.read("ssList.txt"), saved);
    for (int tree = 0; tree < 2; ++tree) {
        // Each tree's rows must be a prefix of its own walk, showing the two scans did not mix up
        // their order or go on after the exit.
        const std::vector<std::string> walk = CollectScreensaverFiles(dir.file(tree == 0 ? "one" : "two"));
        EXPECT_TRUE(std::equal(byTree[tree].begin(), byTree[tree].end(), walk.begin())) << tree;
    }
}

// Adding rows and moving the selected row must keep both the selection and, for additions, the
// scroll position.
TEST_F(MainWindowTest, TheListKeepsItsSelectionAndScrollOverAddsAndMoves)
{
    // 100 rows in a window 600 pixels high cannot all fit, so the list has a scroll range to keep.
    WriteNumberedList(dir, 100);
    auto window = Create();
    window->resize(800, 600);
    window->show();
    QTreeView* view = window->Screens().Controls().SSListBox;
    const QModelIndex row50 = view->model()->index(50, 1);
    view->selectionModel()->select(row50, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Scrolling row 50 to the top gives a nonzero scroll value, which the assertion confirms
    // before anything changes.
    view->scrollTo(row50, QAbstractItemView::PositionAtTop);
    const int scrolled = view->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    const auto selectedRows = [view] {
        std::vector<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        return rows;
    };

    // The added row goes at the end, below everything in view, so neither the selected row 50 nor
    // the scroll value may move.
    window->Data().Screensavers().AddScreensaverRow("/s/found-by-a-scan.scr"); // as each scan step does
    EXPECT_EQ(selectedRows(), std::vector<int>{50});
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);

    // Up swaps row 50 with row 49; the selection follows the moved path, so row 49 now holds
    // /s/50.scr.
    window->Screens().Controls().upButton->click();
    EXPECT_EQ(selectedRows(), std::vector<int>{49}) << "the moved row stays selected";
    EXPECT_EQ(window->Data().Screensavers().Rows()[49].Path, "/s/50.scr");
    // After the addition the list has 101 rows, so Bottom puts the moved row at index 100.
    window->Screens().Controls().bottomButton->click();
    EXPECT_EQ(selectedRows(), std::vector<int>{100});
    EXPECT_EQ(window->Data().Screensavers().Rows().back().Path, "/s/50.scr");
    // Top brings the row to index 0, and column 1 shows its path there.
    window->Screens().Controls().topButton->click();
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("/s/50.scr"));
    window->Exit1Click();
}

// Icons must be looked up lazily, for the rows being drawn, so a list of 5000 rows does not cost
// 5000 platform calls.
TEST_F(MainWindowTest, ALongListAsksForTheIconsOfTheRowsOnScreenOnly)
{
    WriteNumberedList(dir, 5000);
    auto window = Create();
    // Creating the window draws nothing, so the fake platform has counted no lookups yet.
    EXPECT_EQ(platform.iconLookups, 0) << "nothing is asked before the list is drawn";
    window->resize(800, 600);
    window->show();
    QTreeView* view = window->Screens().Controls().SSListBox;
    // grab() paints the viewport, which is what triggers the icon lookups for the visible rows.
    view->viewport()->grab();
    // The number of visible rows, plus one for a partly shown row: a 400-pixel viewport with
    // 20-pixel rows gives 400 / 20 + 1 = 21.
    const int onScreen = view->viewport()->height() / view->sizeHintForRow(0) + 1;
    EXPECT_GT(platform.iconLookups, 0);
    EXPECT_LE(platform.iconLookups, onScreen);

    // Scrolling to the end and painting again may add at most one more screenful of lookups, never
    // the rows in between.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->viewport()->grab();
    EXPECT_LE(platform.iconLookups, 2 * onScreen) << "scrolled to the end: the last screenful more";
    window->Exit1Click();
}

TEST_F(MainWindowTest, TheScreensaverButtonsFollowTheSelectionRules)
{
    dir.write("ssList.txt", "/s/a.scr\r\n/s/b.scr\r\n/s/c.scr\r\n/s/d.scr\r\n");
    auto window = Create();
    const ScreensaversControls& c = window->Screens().Controls();
    QAbstractItemModel* model = c.SSListBox->model();
    // The helper clears the selection first, so each call sets exactly the given rows.
    const auto select = [&](std::initializer_list<int> rows) {
        c.SSListBox->selectionModel()->clearSelection();
        for (const int row : rows) {
            c.SSListBox->selectionModel()->select(model->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    const auto selectedRows = [&] {
        std::vector<int> rows;
        for (const QModelIndex& index : c.SSListBox->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    // With rows 1 and 3 selected, Top moves only b, the upper one, to the top; d stays at row 3
    // and stays selected.
    select({1, 3});
    c.topButton->click();
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/s/b.scr", "/s/a.scr", "/s/c.scr", "/s/d.scr"}));
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 3})) << "the moved row and the other selected one";

    // Run starts the upper selected row, now b at row 0, even though two rows are selected.
    c.runButton->click();
    EXPECT_EQ(platform.calls.back(), "run /s/b.scr") << "Run takes the upper selected row";
    // With two rows selected, Set: Active does nothing, so the setting stays empty.
    c.setActiveButton->click();
    EXPECT_FALSE(platform.setting.has_value()) << "Set: Active needs exactly one row";
    select({2});
    c.setActiveButton->click();
    EXPECT_EQ(platform.setting, "/s/c.scr");
    EXPECT_EQ(window->statusBar()->toolTip(), QStringLiteral("Active: /s/c.scr"));
    // Set: None clears the setting, and the status bar tooltip says None again.
    c.setNoneButton->click();
    EXPECT_FALSE(platform.setting.has_value());
    EXPECT_EQ(window->statusBar()->toolTip(), QStringLiteral("Active: None"));

    // With all four rows selected, Remove empties both the stored list and the view's model.
    select({0, 1, 2, 3});
    c.removeButton->click();
    EXPECT_EQ(window->Data().Screensavers().Count(), 0u);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(MainWindowTest, ThePopupActionsNeedExactlyOneRow)
{
    dir.write("ssList.txt", "/s/a.scr\r\n/s/b.scr\r\n");
    auto window = Create();
    const ScreensaversControls& m = window->Screens().Controls();
    // SelectAll selects both rows, so every single-row action below has to refuse.
    m.SelectAll->trigger();
    platform.calls.clear();
    // The fake platform records each call as a string; the list stays empty because no action
    // accepts a two-row selection.
    for (QAction* action : {m.SSFileItems.Run, m.SSFileItems.SetActive, m.SSFileItems.ShowInFolder,
                            m.SSFileItems.ShowFileProperties, m.SSFileItems.CopyFilepath, m.SSFileItems.Options}) {
        action->trigger();
    }
    EXPECT_EQ(platform.calls, std::vector<std::string>{}) << "two rows selected: nothing happens";

    window->Screens().Controls().SSListBox->selectionModel()->select(
        window->Screens().Controls().SSListBox->model()->index(1, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // With one row selected, each action's call is recorded in the order triggered, with its verb
    // and the path of row 1.
    for (QAction* action : {m.SSFileItems.Run, m.SSFileItems.ShowInFolder, m.SSFileItems.ShowFileProperties,
                            m.SSFileItems.CopyFilepath, m.SSFileItems.Options}) {
        action->trigger();
    }
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"run /s/b.scr", "folder /s/b.scr", "properties /s/b.scr",
                                                        "copy /s/b.scr", "configure /s/b.scr"}));
    // DeleteSelected takes only the selected row, /s/b.scr, and leaves /s/a.scr.
    m.DeleteSelected->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(), std::vector<std::string>{"/s/a.scr"});
}

TEST_F(MainWindowTest, ThePopupOffersOnlyWhatTheSelectionAllows)
{
    dir.write("ssList.txt", "/s/a.scr\r\n/s/b.scr\r\n");
    auto window = Create();
    const ScreensaversControls& m = window->Screens().Controls();
    const auto select = [&](std::initializer_list<int> rows) {
        m.SSListBox->selectionModel()->clearSelection();
        for (const int row : rows) {
            m.SSListBox->selectionModel()->select(m.SSListBox->model()->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    const std::vector<QAction*> fileItems{m.SSFileItems.Run,          m.SSFileItems.SetActive,
                                          m.SSFileItems.ShowInFolder, m.SSFileItems.ShowFileProperties,
                                          m.SSFileItems.CopyFilepath, m.SSFileItems.Options};
    // Cases for no rows, one row and two rows: file items need exactly one row, Delete at least
    // one.
    const struct
    {
        std::initializer_list<int> rows;
        bool fileItems;
        bool deleteSelected;
    } cases[] = {{{}, false, false}, {{1}, true, true}, {{0, 1}, false, true}};
    for (const auto& c : cases) {
        select(c.rows);
        for (QAction* item : fileItems) {
            EXPECT_EQ(item->isEnabled(), c.fileItems) << item->text().toStdString() << " with " << c.rows.size();
        }
        EXPECT_EQ(m.DeleteSelected->isEnabled(), c.deleteSelected) << c.rows.size();
        EXPECT_TRUE(m.SelectAll->isEnabled());
        // Settings stays enabled whatever the selection, since it needs no file.
        EXPECT_TRUE(m.SSFileItems.Settings->isEnabled()) << "needs no file";
    }

    // After the first delete the list has one row, so the second selection is row 0, /s/a.scr.
    select({1});
    m.DeleteSelected->trigger();
    select({0});
    m.DeleteSelected->trigger();
    EXPECT_EQ(window->Data().Screensavers().Count(), 0u);
    // SelectAll is disabled when there is nothing to select, and with the list empty no file item
    // or Delete can be enabled.
    EXPECT_FALSE(m.SelectAll->isEnabled()) << "nothing to select";
    EXPECT_FALSE(m.SSFileItems.Run->isEnabled()) << "the removed row is no longer selected";
    EXPECT_FALSE(m.DeleteSelected->isEnabled());
}

TEST_F(MainWindowTest, DeleteRemovesTheSelectedRowsAndEnterRunsTheFirst)
{
    dir.write("ssList.txt", "/s/a.scr\r\n/s/b.scr\r\n/s/c.scr\r\n");
    auto window = Create();
    QTreeView* list = window->Screens().Controls().SSListBox;
    // Keys are sent straight to the tree view, so focus does not matter here.
    const auto press = [list](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(list, &event);
    };
    const auto select = [list](std::initializer_list<int> rows) {
        list->selectionModel()->clearSelection();
        for (const int row : rows) {
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    platform.calls.clear();
    select({1, 2});
    // Return and keypad Enter each run the uppermost selected row, b, as the Run button does; c is
    // never run.
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"run /s/b.scr", "run /s/b.scr"})) << "the uppermost, as Run";

    // Delete removes both selected rows, b and c, leaving only a.
    press(Qt::Key_Delete);
    EXPECT_EQ(window->Data().Screensavers().Paths(), std::vector<std::string>{"/s/a.scr"});
    // With nothing selected, Delete and Return both do nothing: the list keeps a and the call
    // count stays at 2.
    select({});
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_EQ(window->Data().Screensavers().Paths(), std::vector<std::string>{"/s/a.scr"}) << "nothing selected";
    EXPECT_EQ(platform.calls.size(), 2u);
}

TEST_F(MainWindowTest, TheTabKeyFollowsTheScreensaversTabsLayout)
{
    auto window = Create();
    window->ShowAtStart();
    const ScreensaversControls& c = window->Screens().Controls();
    const std::vector<QWidget*> expected{
        c.findButton,    c.addScreenSaverButton, c.addFolderButton, c.foldersMemo, c.runButton, c.setActiveButton,
        c.setNoneButton, c.setBlankButton,       c.upButton,        c.downButton,  c.topButton, c.bottomButton,
        c.removeButton,  c.autoSwitchCheckBox,   c.IntervalBox,     c.ActionBox,   c.OrderBox,  c.FindBox,
        c.SSListBox};
    // The walk starts at Find and follows the focus chain until it has every expected widget or
    // wraps back to the start.
    std::vector<QWidget*> order{expected.front()};
    for (QWidget* at = expected.front()->nextInFocusChain(); order.size() < expected.size() && at != expected.front();
         at = at->nextInFocusChain()) {
        // Expected widgets are recorded in the order the chain reaches them, which is what the
        // final comparison checks.
        if (at->focusPolicy() & Qt::TabFocus && std::find(expected.begin(), expected.end(), at) != expected.end()) {
            order.push_back(at);
        } else if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(&window->Screens()) &&
                   window->Screens().isAncestorOf(at) && !c.IntervalBox->isAncestorOf(at) &&
                   !c.foldersMemo->isAncestorOf(at) && !c.SSListBox->isAncestorOf(at)) {
            ADD_FAILURE() << "an unexpected stop: " << at->metaObject()->className();
        }
    }
    // Equality also proves every expected widget was reached: a missing one would leave the order
    // shorter.
    EXPECT_EQ(order, expected);
}

TEST_F(MainWindowTest, AnEmptyListSaysHowToFillIt)
{
    dir.write("ssList.txt", "");
    auto window = Create();
    window->ShowAtStart();
    QCoreApplication::processEvents();
    QTreeView* list = window->Screens().Controls().SSListBox;
    // The hint is found by the fixture's emptyListHint text among the viewport's labels; null
    // means it was never created.
    const auto hint = [list] {
        for (QLabel* label : list->viewport()->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Nothing listed yet")) {
                return label;
            }
        }
        return static_cast<QLabel*>(nullptr);
    };
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(hint()->isVisible());
    // The hint's vertical middle matches the viewport's, so it sits in the middle of the empty
    // list.
    EXPECT_EQ(hint()->geometry().center().y(), list->viewport()->rect().center().y()) << "in its middle";

    // One listed file hides the hint, and removing every row brings it back.
    window->Screens().AddScreensaverFiles({"/s/a.scr"});
    EXPECT_FALSE(hint()->isVisible()) << "a listed file takes its place";
    list->selectAll();
    window->Screens().Controls().removeButton->click();
    EXPECT_TRUE(hint()->isVisible()) << "back once the list is empty again";
}

// Every text typed into the interval box is taken; values under 10 seconds are refused, and the
// interval in force is what gets saved.
TEST_F(MainWindowTest, TheIntervalBoxTakesEveryTypedTextAndRefusesTooLowOnes)
{
    // The program's own words, and the least value it takes.
    const QString tooLow =
        QString::fromUtf8(IntervalTooLowMessage) + QStringLiteral(" The least interval allowed is 10 seconds.");
    const QString maximum = QString::fromUtf8(IntervalMaximumWarning);
    const struct
    {
        const char* typed;
        // The timer's interval after the text; for refused cases it stays at the 3600 the start
        // set.
        int timerSeconds; // after the text, starting from 3600
        bool refused;     // with the message in the third panel
        QStringList warnings;
    } cases[] = {
        // clang-format off
        {"5", 3600, true, {}},
        {"", 3600, true, {}}, // an emptied box counts as 0
        {"9", 3600, true, {}},
        {"10", 10, false, {}},
        {"2147483", 2147483, false, {maximum}},
        // clang-format on
    };
    for (const auto& c : cases) {
        // Each case uses a new window, so the recorded messages are cleared to keep each case's
        // warnings apart.
        messages = {};
        auto window = Create();
        // Setting the editor's text directly stands for typing it, without going through the spin
        // box's own value range.
        window->Screens().Controls().IntervalBox->Editor()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(window->Screens().switchTimer()->interval(), c.timerSeconds * 1000) << c.typed;
        // The third panel shows the refusal exactly when the value is refused, and every accepted
        // case leaves it out.
        EXPECT_EQ(window->StatusPanelText(2) == tooLow, c.refused) << c.typed;
        EXPECT_EQ(messages.warnings, c.warnings) << c.typed;
        EXPECT_TRUE(messages.errors.isEmpty()) << c.typed;
        window->Exit1Click();
        // The saved Interval is the running timer's value, 3600 for refused texts, never the
        // refused text.
        EXPECT_EQ(Ini("Settings", "Interval"), std::to_string(c.timerSeconds)) << "the interval in force is kept";
    }
}

TEST_F(MainWindowTest, TheIntervalBoxThePanelAndTheTimerAgreeOnceEditingEnds)
{
    const QString tooLow =
        QString::fromUtf8(IntervalTooLowMessage) + QStringLiteral(" The least interval allowed is 10 seconds.");
    // 3600 seconds breaks down as 0 days, 1 hour, 0 minutes and 0 seconds in the first panel.
    const QString hour = QStringLiteral("Auto Rotate: ON | Interval: 0 days, 1 hours, 0 minutes, 0 seconds");
    auto window = Create();
    IntervalSpinBox* box = window->Screens().Controls().IntervalBox;
    // Return in the box ends the edit, which puts back the running value if the text was refused.
    const auto endEditing = [box] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    };
    for (const char* refused : {"5", ""}) {
        box->Editor()->setText(QString::fromUtf8(refused));
        // While a refused value is being typed, the first panel keeps showing the interval in
        // force, not the typed one.
        EXPECT_EQ(window->StatusPanelText(2), tooLow) << refused;
        EXPECT_EQ(window->StatusPanelText(0), hour) << "the panel shows the interval in force: " << refused;
        endEditing();
        // After the edit ends, the box reads 3600 again and the refusal gives way to the active
        // screensaver text.
        EXPECT_EQ(box->text(), QStringLiteral("3600")) << "back to the running interval: " << refused;
        EXPECT_EQ(window->Screens().switchTimer()->interval(), 3600 * 1000);
        EXPECT_EQ(window->StatusPanelText(0), hour);
        EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: None"))
            << "the refusal goes with the refused value, and what it held back shows";
    }

    // 5 is refused, and then 50 at least 10 is accepted at once, clearing the refusal and moving
    // the timer to 50,000 ms.
    box->Editor()->setText(QStringLiteral("5"));
    box->Editor()->setText(QStringLiteral("50"));
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: None"))
        << "the refusal goes as soon as the value is valid";
    EXPECT_EQ(window->StatusPanelText(0),
              QStringLiteral("Auto Rotate: ON | Interval: 0 days, 0 hours, 0 minutes, 50 seconds"));
    EXPECT_EQ(window->Screens().switchTimer()->interval(), 50 * 1000);

    // A notice reported after the refusal replaces it in the panel; processEvents lets it arrive
    // before the valid value.
    box->Editor()->setText(QStringLiteral("5"));
    notices.Report("a later message");
    QCoreApplication::processEvents();
    box->Editor()->setText(QStringLiteral("60"));
    // The valid value then takes back only its own refusal, so the later notice stays in the
    // panel.
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("a later message")) << "only its own message is taken back";
}

TEST_F(MainWindowTest, TheIntervalArrowsStayInRangeAndPageByAMinute)
{
    auto window = Create();
    IntervalSpinBox* box = window->Screens().Controls().IntervalBox;
    // 5 is refused, so one step up goes to the least value, 10, not to 6.
    box->Editor()->setText(QStringLiteral("5"));
    box->stepBy(1);
    EXPECT_EQ(box->value(), 10) << "an arrow from a refused value lands on the least one";
    // Page Up adds a minute: 10 + 60 = 70 seconds, and the timer follows.
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(box, &pageUp);
    EXPECT_EQ(box->value(), 70);
    EXPECT_EQ(window->Screens().switchTimer()->interval(), 70 * 1000);
    // A step far below the range stops at the least value, 10.
    box->stepBy(-1000);
    EXPECT_EQ(box->value(), 10);
}

TEST_F(MainWindowTest, AStoredMaximumIntervalWarnsAtStartAndAStoredLowOneIsRaised)
{
    // A stored interval of 2147483 is used as it is and gives the maximum warning at start.
    dir.write("settings.ini", "[Settings]\r\nInterval=2147483\r\n");
    auto window = Create();
    EXPECT_EQ(messages.warnings, QStringList{QString::fromUtf8(IntervalMaximumWarning)});
    EXPECT_EQ(window->Screens().switchTimer()->interval(), 2147483000);
    // The first window is destroyed before the second is created on the same data folder.
    window.reset();

    messages = {};
    // A stored 3 is raised to 10 seconds, the bottom of the arrows' range, without a warning.
    dir.write("settings.ini", "[Settings]\r\nInterval=3\r\n");
    window = Create();
    EXPECT_EQ(window->Screens().switchTimer()->interval(), 10 * 1000) << "the arrows' range holds the stored value";
    EXPECT_TRUE(messages.warnings.isEmpty());
}

// The list's editing: find, sort, moves of several rows, drag and drop, undo.
class ListEditingTest : public MainWindowTest
{
protected:
    // Writes the given paths as ssList.txt, creates the window and keeps its Screensavers controls
    // in c, which stay valid only while that window lives.
    std::unique_ptr<test::TestWindow> CreateWith(const std::vector<std::string>& paths)
    {
        std::string list;
        for (const std::string& path : paths) {
            list += path + "\r\n";
        }
        dir.write("ssList.txt", list);
        auto window = Create();
        c = &window->Screens().Controls();
        return window;
    }
    // The view's model holds only the rows Find shows, so shown row numbers can differ from list
    // positions.
    QAbstractItemModel* Shown() const { return c->SSListBox->model(); }
    // The shown rows' paths, top to bottom.
    std::vector<std::string> ShownPaths() const
    {
        std::vector<std::string> paths;
        for (int row = 0; row < Shown()->rowCount(); ++row) {
            // Each path is read from column 1's tooltip, the role the tooltip test below shows
            // holding the path text.
            paths.push_back(Shown()->index(row, 1).data(Qt::ToolTipRole).toString().toStdString());
        }
        return paths;
    }
    // Selects the given shown rows, clearing the selection first.
    void SelectShown(std::initializer_list<int> rows) const
    {
        c->SSListBox->selectionModel()->clearSelection();
        for (const int row : rows) {
            c->SSListBox->selectionModel()->select(Shown()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    std::vector<int> SelectedShownRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& index : c->SSListBox->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void Press(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(to, &event);
    }
    // A drag of the shown rows, dropped before the shown row `before` (-1: below the last).
    bool Drag(std::initializer_list<int> rows, int before) const
    {
        QModelIndexList dragged;
        for (const int row : rows) {
            dragged << Shown()->index(row, 0) << Shown()->index(row, 1);
        }
        std::unique_ptr<QMimeData> data(Shown()->mimeData(dragged));
        return Shown()->canDropMimeData(data.get(), Qt::MoveAction, before, 0, {}) &&
               Shown()->dropMimeData(data.get(), Qt::MoveAction, before, 0, {});
    }
    // Builds one path per letter: "ab" gives /s/a.scr and /s/b.scr.
    static std::vector<std::string> Letters(const std::string& letters)
    {
        std::vector<std::string> paths;
        for (const char letter : letters) {
            paths.push_back(std::string("/s/") + letter + ".scr");
        }
        return paths;
    }

    const ScreensaversControls* c = nullptr;
};

TEST_F(ListEditingTest, FindShowsMatchingRowsAndActionsTakeOnlyTheSelectedShownOnes)
{
    const std::vector<std::string> all = {"/s/Swirl 10.scr", "/s/bubbles.scr", "/s/swirl 2.scr", "/t/SWIRLS/zen.scr",
                                          "/s/aurora.scr"};
    auto window = CreateWith(all);
    window->ShowAtStart();
    // Find is case-insensitive and matches anywhere in the path, so swIrl also matches the folder
    // name in /t/SWIRLS/zen.scr.
    QTest::keyClicks(c->FindBox, QStringLiteral("swIrl"));
    EXPECT_EQ(ShownPaths(), (std::vector<std::string>{"/s/Swirl 10.scr", "/s/swirl 2.scr", "/t/SWIRLS/zen.scr"}))
        << "in the path, any case";
    EXPECT_EQ(window->Data().Screensavers().Paths(), all) << "the list and its order stay";

    // SelectAll selects only the three shown rows, so Remove takes those and keeps bubbles and
    // aurora.
    window->Screens().Controls().SelectAll->trigger();
    EXPECT_EQ(SelectedShownRows(), (std::vector<int>{0, 1, 2}));
    c->removeButton->click();
    EXPECT_EQ(window->Data().Screensavers().Paths(), (std::vector<std::string>{"/s/bubbles.scr", "/s/aurora.scr"}))
        << "the hidden rows were not selected";
    EXPECT_TRUE(ShownPaths().empty());
    // With no shown rows the viewport's one label shows the no-match text rather than the
    // empty-list hint.
    const QList<QLabel*> hints = c->SSListBox->viewport()->findChildren<QLabel*>();
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints.front()->isVisible());
    EXPECT_EQ(hints.front()->text().toStdString(), ScreensaverListTexts().NoMatch);

    // Escape in the find box empties it, every row shows again and the hint hides.
    Press(c->FindBox, Qt::Key_Escape);
    EXPECT_TRUE(c->FindBox->text().isEmpty());
    EXPECT_EQ(ShownPaths(), window->Data().Screensavers().Paths());
    EXPECT_FALSE(hints.front()->isVisible());

    // Undo brings the removed rows back in their places, selected.
    ASSERT_TRUE(window->Menus().Undo->isEnabled());
    window->Menus().Undo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(), all);
    EXPECT_EQ(SelectedShownRows(), (std::vector<int>{0, 1, 2, 3})) << "the row between them is in the range";
    // The removal was the only change, so one Undo disables Undo, and Redo repeats the removal.
    EXPECT_FALSE(window->Menus().Undo->isEnabled());
    window->Menus().Redo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(), (std::vector<std::string>{"/s/bubbles.scr", "/s/aurora.scr"}));

    // Up and "Set: Active" take the first selected shown row.
    QTest::keyClicks(c->FindBox, QStringLiteral("AUR"));
    SelectShown({0});
    c->setActiveButton->click();
    EXPECT_EQ(platform.setting, "/s/aurora.scr");
    c->upButton->click();
    EXPECT_EQ(window->Data().Screensavers().Paths(), (std::vector<std::string>{"/s/aurora.scr", "/s/bubbles.scr"}));
    window->Exit1Click();
    // The save writes the whole list in its new order, the hidden row included.
    EXPECT_EQ(dir.read("ssList.txt"), "/s/aurora.scr\r\n/s/bubbles.scr\r\n") << "the whole list is saved";
}

TEST_F(ListEditingTest, EscEndsTheSearchFromTheFindBoxAndFromTheList)
{
    auto window = CreateWith(Letters("abcd"));
    window->ShowAtStart();
    // The window is made active so that setFocus and hasFocus behave as in real use.
    QApplication::setActiveWindow(window.get());
    const std::pair<const char*, QWidget*> places[] = {{"in the find box", c->FindBox}, {"in the list", c->SSListBox}};
    for (const auto& [what, where] : places) {
        // Each pass types "b", so only /s/b.scr shows, at shown row 0.
        QTest::keyClicks(c->FindBox, QStringLiteral("b"));
        ASSERT_EQ(ShownPaths(), std::vector<std::string>{"/s/b.scr"});
        SelectShown({0});
        where->setFocus();
        Press(where, Qt::Key_Escape);
        EXPECT_TRUE(c->FindBox->text().isEmpty()) << what;
        EXPECT_EQ(ShownPaths(), Letters("abcd")) << what;
        // After Escape the selected row is still b, now at its full-list position 1.
        EXPECT_EQ(SelectedShownRows(), std::vector<int>{1}) << what << ": the row found stays selected";
        // Focus stays where Escape was pressed, in the find box or in the list.
        EXPECT_TRUE(where->hasFocus()) << what;
    }
    // Without a search, Esc in the list changes nothing.
    SelectShown({3});
    // With no search active, Escape keeps both the rows and the selection.
    Press(c->SSListBox, Qt::Key_Escape);
    EXPECT_EQ(ShownPaths(), Letters("abcd"));
    EXPECT_EQ(SelectedShownRows(), std::vector<int>{3});
}

TEST_F(ListEditingTest, CtrlFComesToFindAndTheListsKeysMoveEverySelectedRow)
{
    auto window = CreateWith(Letters("abcdef"));
    window->ShowAtStart();
    QApplication::setActiveWindow(window.get());
    c->SSListBox->setFocus();
    // Ctrl+F in the list moves focus to the find box.
    QTest::keyClick(c->SSListBox, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(c->FindBox->hasFocus());

    const auto order = [&] {
        std::string letters;
        for (const std::string& path : window->Data().Screensavers().Paths()) {
            // path[3] is the letter after "/s/", so the order reads as a string of letters.
            letters += path[3];
        }
        return letters;
    };
    SelectShown({0, 2, 5});
    // a, c and f each swap with the row below, except f, which is already last: "abcdef" becomes
    // "badcef".
    Press(c->SSListBox, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(order(), "badcef") << "the bottom row cannot move, and stays";
    EXPECT_EQ(SelectedShownRows(), (std::vector<int>{1, 3, 5})) << "the selection moves with its rows";
    // The keypad modifier is accepted too. The first Up gives "abcdfe" with rows 0, 2 and 4
    // selected; in the second, a is already at the top and stays, while c and f move up, giving
    // "acbfde".
    Press(c->SSListBox, Qt::Key_Up, Qt::ControlModifier | Qt::KeypadModifier);
    Press(c->SSListBox, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(order(), "acbfde");
    EXPECT_EQ(SelectedShownRows(), (std::vector<int>{0, 1, 3}));

    // While "Find" shows only the rows under /s/, a step passes the hidden rows.
    window->Data().Screensavers().Clear();
    // The /t/ rows are hidden by the find text below, so the step passes over them.
    window->Screens().AddScreensaverFiles({"/s/c.scr", "/t/x1.scr", "/s/e.scr", "/t/x2.scr", "/s/f.scr"});
    QTest::keyClicks(c->FindBox, QStringLiteral("/s/"));
    ASSERT_EQ(ShownPaths(), (std::vector<std::string>{"/s/c.scr", "/s/e.scr", "/s/f.scr"}));
    SelectShown({2});
    // Shown row 2, f, swaps with shown row 1, e, across the hidden /t/x2.scr, which stays where it
    // is.
    Press(c->SSListBox, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/s/c.scr", "/t/x1.scr", "/s/f.scr", "/t/x2.scr", "/s/e.scr"}))
        << "f and e change places; the hidden rows stay";
    EXPECT_EQ(SelectedShownRows(), std::vector<int>{1});
    // One Undo restores the order from before the step.
    window->Menus().Undo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/s/c.scr", "/t/x1.scr", "/s/e.scr", "/t/x2.scr", "/s/f.scr"}));
}

TEST_F(ListEditingTest, DraggedRowsMoveTogetherAlsoWhileFiltered)
{
    auto window = CreateWith(Letters("abcdef"));
    // b and e, dropped before row 0, go to the top in their own order, giving "beacdf".
    ASSERT_TRUE(Drag({1, 4}, 0));
    EXPECT_EQ(window->Data().Screensavers().Paths(), Letters("beacdf"));
    EXPECT_EQ(SelectedShownRows(), (std::vector<int>{0, 1})) << "the dragged rows are the selection";
    // b and f, dropped below the last row, are taken out and appended: "beacdf" becomes "eacdbf".
    ASSERT_TRUE(Drag({0, 5}, -1));
    EXPECT_EQ(window->Data().Screensavers().Paths(), Letters("eacdbf"));

    // While filtered, a drop between two shown rows lands right between the same rows of the whole list.
    window->Data().Screensavers().Clear();
    // With /s/ as the filter, the shown rows a, b and c sit at list positions 0, 2 and 3.
    window->Screens().AddScreensaverFiles({"/s/a.scr", "/t/h.scr", "/s/b.scr", "/s/c.scr", "/t/i.scr"});
    QTest::keyClicks(c->FindBox, QStringLiteral("/s/"));
    // Shown row 0, a, dropped before shown row 2, c, lands just before c in the full list, after
    // b.
    ASSERT_TRUE(Drag({0}, 2)); // a before c
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/t/h.scr", "/s/b.scr", "/s/a.scr", "/s/c.scr", "/t/i.scr"}));
    ASSERT_TRUE(Drag({0}, -1)); // b below the last shown row, c: before the hidden i
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/t/h.scr", "/s/a.scr", "/s/c.scr", "/s/b.scr", "/t/i.scr"}));
    // Two Undos take back both drags, one each.
    window->Menus().Undo->trigger();
    window->Menus().Undo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/s/a.scr", "/t/h.scr", "/s/b.scr", "/s/c.scr", "/t/i.scr"}))
        << "each drag is one change";

    // Rows of another list (or another run) are not this list's rows.
    QMimeData foreign;
    // Data in the list's own row format that this list did not make must be refused, both by the
    // check and by the drop.
    foreign.setData(QStringLiteral("application/x-kelvane-screensaver-rows"), QByteArrayLiteral("1:2 0"));
    EXPECT_FALSE(Shown()->canDropMimeData(&foreign, Qt::MoveAction, 0, 0, {}));
    EXPECT_FALSE(Shown()->dropMimeData(&foreign, Qt::MoveAction, 0, 0, {}));
}

TEST_F(ListEditingTest, FilesDroppedFromAFileManagerAreAddedAsAddScreensaverAddsThem)
{
    auto window = CreateWith({"/s/kept.scr"});
    std::filesystem::create_directories(dir.file("drop/folder"));
    dir.write("drop/one.scr", "");
    dir.write("drop/two.scr", "");
    QMimeData droppedFiles;
    droppedFiles.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("drop/one.scr"))),
                          QUrl::fromLocalFile(QString::fromStdString(dir.file("drop/folder"))),
                          QUrl(QStringLiteral("https://www.quillfen.example/three.scr")),
                          QUrl::fromLocalFile(QString::fromStdString(dir.file("drop/two.scr"))),
                          QUrl::fromLocalFile(QString::fromStdString(dir.file("drop/one.scr")))});
    // Move is refused for files, since a file manager would delete the originals after the drop.
    EXPECT_FALSE(Shown()->canDropMimeData(&droppedFiles, Qt::MoveAction, 0, 0, {}))
        << "a file manager's move would take the files away";
    ASSERT_TRUE(Shown()->canDropMimeData(&droppedFiles, Qt::CopyAction, 0, 0, {}));
    // The drop row 0 is not used: files are appended after the existing row, the folder and the
    // web URL are left out, and the repeated one.scr joins once.
    ASSERT_TRUE(Shown()->dropMimeData(&droppedFiles, Qt::CopyAction, 0, 0, {}));
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/s/kept.scr", dir.file("drop/one.scr"), dir.file("drop/two.scr")}))
        << "appended, files only, each once";
    // The whole drop is a single step for Undo.
    window->Menus().Undo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(), std::vector<std::string>{"/s/kept.scr"}) << "one change";

    QMimeData folderOnly;
    folderOnly.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("drop/folder")))});
    // A drop holding only a folder has nothing to add, so it is refused while being dragged.
    EXPECT_FALSE(Shown()->canDropMimeData(&folderOnly, Qt::CopyAction, 0, 0, {}));
}

TEST_F(ListEditingTest, DroppedFilesThatAreNoScreensaversAreLeftOutAndTold)
{
    // Rotation runs every row it is given: a document or a program dragged along with the screensavers
    // from a file manager would be run as one.
    auto window = CreateWith({"/s/kept.scr"});
    // A folder with a .scr name, so the extension alone cannot let it in.
    std::filesystem::create_directories(dir.file("drop/folder.scr"));
    const struct
    {
        const char* name;
        bool taken;
    } dropped[] = {
        {"one.scr", true},    {"LOUD.SCR", true},    {"notes.txt", false},
        {"setup.exe", false}, {"folder.scr", false}, {"scr", false},
    };
    QList<QUrl> urls;
    std::vector<std::string> expected = {"/s/kept.scr"};
    for (const auto& file : dropped) {
        const std::string path = dir.file("drop/" + std::string(file.name));
        // folder.scr already exists as a folder, so the loop does not try to write a file over it.
        if (!std::filesystem::exists(path)) {
            dir.write("drop/" + std::string(file.name), "");
        }
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        if (file.taken) {
            expected.push_back(path);
        }
    }
    QMimeData mixed;
    mixed.setUrls(urls);
    // The drop is accepted because at least one screensaver is in it; only the two .scr files are
    // appended.
    ASSERT_TRUE(Shown()->dropMimeData(&mixed, Qt::CopyAction, 0, 0, {}));
    EXPECT_EQ(window->Data().Screensavers().Paths(), expected);
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("3 files left out: not screensavers"));

    QMimeData noScreensaver;
    // These are notes.txt and setup.exe: with no screensaver at all, the drag is refused outright.
    noScreensaver.setUrls({urls[2], urls[3]});
    EXPECT_FALSE(Shown()->canDropMimeData(&noScreensaver, Qt::CopyAction, 0, 0, {}))
        << "a drop of no screensaver is refused where it is dragged";
}

TEST_F(ListEditingTest, SortAndAScanAreEachOneChangeToUndo)
{
    std::filesystem::create_directories(dir.file("tree"));
    for (const char* name : {"tree/x.scr", "tree/y.scr", "tree/z.scr"}) {
        dir.write(name, "");
    }
    dir.write("folderList.txt", dir.file("tree") + "\r\n");
    const std::vector<std::string> start = {"/s/Swirl 10.scr", "/s/swirl 2.scr", "/s/Aurora.scr"};
    auto window = CreateWith(start);
    const MainMenus& m = window->Menus();
    EXPECT_FALSE(m.Undo->isEnabled());
    // The & marks the menu's keyboard accelerator.
    EXPECT_EQ(m.SortByName->text(), QStringLiteral("Sort by &Name"));

    // The sort ignores case and compares numbers by value: Aurora comes first, and swirl 2 comes
    // before Swirl 10.
    m.SortByName->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(),
              (std::vector<std::string>{"/s/Aurora.scr", "/s/swirl 2.scr", "/s/Swirl 10.scr"}));
    const std::vector<std::string> sorted = window->Data().Screensavers().Paths();
    window->Screens().findButtonClick();
    QtUiThread(window.get()).ProcessUntil([&] { return !window->Screens().IsProcessing(); });
    // The scan adds the tree's three files to the three rows, giving 6.
    ASSERT_EQ(window->Data().Screensavers().Count(), 6u);
    // One Undo takes back every file the scan added, and a second takes back the sort.
    m.Undo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(), sorted) << "the scan's additions went as one";
    m.Undo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(), start);
    EXPECT_FALSE(m.Undo->isEnabled());
    EXPECT_TRUE(m.Redo->isEnabled());
    m.Redo->trigger();
    EXPECT_EQ(window->Data().Screensavers().Paths(), sorted);
    // A new addition after the Redo clears the redo history.
    window->Screens().AddScreensaverFiles({"/s/new.scr"});
    EXPECT_FALSE(m.Redo->isEnabled()) << "a new change ends the redo";
}

TEST_F(MainWindowTest, AnUntickedRowIsPassedByAndItsMarkIsKeptBesideTheList)
{
    // b appears twice, so unticking it must affect both of its rows.
    const std::string list = "/s/a.scr\r\n/s/b.scr\r\n/s/c.scr\r\n/s/d.scr\r\n/s/b.scr\r\n";
    dir.write("ssList.txt", list);
    // gone.scr is not in the list; its entry is dropped when the file is saved again.
    dir.write("ssNotInRotation.txt", "/s/c.scr\r\n/s/gone.scr\r\n");
    auto window = Create();
    window->ShowAtStart();
    QTreeView* view = window->Screens().Controls().SSListBox;
    QAbstractItemModel* model = view->model();
    const auto marks = [model] {
        std::string shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            shown += model->index(row, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 'x' : '-';
        }
        return shown;
    };
    // Only c is listed as left out, so it is the only unticked row: "xx-xx".
    EXPECT_EQ(marks(), "xx-xx") << "the rows the file lists are left out";
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable) << "the box is in the path column";

    // The box says what it is; the rest of the cell still shows the path.
    const QRect box = CheckBoxToolTip::BoxOf(view, model->index(1, 1));
    ASSERT_TRUE(view->viewport()->rect().contains(box));
    // The tooltip over the box describes it, while the rest of the cell shows the path.
    for (const auto& [at, tip] :
         {std::pair{box.center(), QStringLiteral("in rotation")},
          std::pair{view->visualRect(model->index(1, 1)).center(), QStringLiteral("/s/b.scr")}}) {
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), tip);
        QToolTip::hideText();
    }

    // A click on the box unticks the path: both of its rows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(marks(), "x--x-");
    platform.calls.clear();
    std::vector<std::string> used;
    // Rotation passes over unticked rows: a, d and then a again.
    for (int step = 0; step < 3; ++step) {
        window->Screens().switchTimerTimer();
        used.push_back(platform.setting.value_or(""));
    }
    EXPECT_EQ(used, (std::vector<std::string>{"/s/a.scr", "/s/d.scr", "/s/a.scr"}));

    // Space unticks every selected row, as the first of them was ticked: nothing is left to rotate.
    view->selectAll();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(marks(), "-----");
    platform.calls.clear();
    // With nothing ticked, a step makes no platform call at all and the panel says so.
    window->Screens().switchTimerTimer();
    EXPECT_EQ(platform.calls, std::vector<std::string>{}) << "nothing closed, run or set";
    const QString nothing = QStringLiteral("Nothing to rotate: no screensaver in the list is ticked \"in rotation\".");
    EXPECT_EQ(window->StatusPanelText(2), nothing);
    // Ticking d alone is enough to take the complaint back; the panel again shows the last step's
    // result, a.
    view->selectionModel()->select(model->index(3, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(marks(), "---x-");
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: /s/a.scr"))
        << "a ticked row takes the complaint back: the last step's result shows again";
    // The next step goes to d, the only ticked row.
    window->Screens().switchTimerTimer();
    EXPECT_EQ(platform.setting, "/s/d.scr");

    window->Exit1Click();
    EXPECT_EQ(dir.read("ssList.txt"), list) << "the list file keeps its own format";
    // The saved file lists the unticked paths in list order, each once: a and b from the Space
    // press, plus c; gone.scr is dropped.
    EXPECT_EQ(dir.read("ssNotInRotation.txt"), "/s/a.scr\r\n/s/b.scr\r\n/s/c.scr\r\n")
        << "in list order, each path once, only the listed ones";
}

TEST_F(MainWindowTest, TheOrderBoxShufflesTheRotationAndTheSettingsKeepIt)
{
    WriteNumberedList(dir, 4);
    auto window = Create();
    QComboBox* order = window->Screens().Controls().OrderBox;
    // With no setting stored, the box starts at index 0, list order.
    EXPECT_EQ(order->currentIndex(), 0) << "in list order when the settings say nothing";
    ASSERT_EQ(order->count(), 2);
    EXPECT_EQ(order->itemText(0), QStringLiteral("In list order"));
    EXPECT_EQ(order->itemText(1), QStringLiteral("Shuffled"));
    // A label named Order, once the & accelerator is removed, must have the box as its buddy.
    const QList<QLabel*> labels = window->Screens().findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [order](QLabel* label) {
        return label->buddy() == order && label->text().remove(u'&') == QStringLiteral("Order");
    }));

    // Switching to Shuffled updates the stored setting at once.
    order->setCurrentIndex(1);
    EXPECT_EQ(window->Data().Settings().Order, RotationOrder::Shuffled);
    std::vector<std::string> used;
    // Twelve steps over four rows make three rounds of four.
    for (int step = 0; step < 12; ++step) {
        window->Screens().switchTimerTimer();
        used.push_back(platform.setting.value_or(""));
    }
    const std::vector<std::string> all{"/s/0.scr", "/s/1.scr", "/s/2.scr", "/s/3.scr"};
    for (size_t round = 0; round < 3; ++round) {
        // Each round, once sorted, holds all four paths, so a shuffle repeats no row within a
        // round.
        std::vector<std::string> rows(used.begin() + static_cast<std::ptrdiff_t>(4 * round),
                                      used.begin() + static_cast<std::ptrdiff_t>(4 * round + 4));
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, all) << "round " << round;
        if (round > 0) {
            // A new round never starts with the path that ended the previous one.
            EXPECT_NE(used[4 * round], used[4 * round - 1]) << "round " << round << " repeats the seam";
        }
    }
    window->Exit1Click();
    EXPECT_EQ(Ini("Settings", "RotationOrder"), "1");

    // A new window on the same data folder reads the saved order back.
    window.reset();
    window = Create();
    EXPECT_EQ(window->Screens().Controls().OrderBox->currentIndex(), 1) << "the next start shuffles too";
    window->Screens().Controls().OrderBox->setCurrentIndex(0);
    // Going back to list order saves 0.
    window->Exit1Click();
    EXPECT_EQ(Ini("Settings", "RotationOrder"), "0");
}

} // namespace
} // namespace kelvane::ui
