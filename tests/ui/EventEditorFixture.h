#pragma once

// The main window over four stored events, with the editor's and the list's controls at hand.

#include "scheduler/EventsFile.h"
#include "ui/MainWindowFixture.h"
#include "ui/scheduler/ScheduledEventEditor.h"

#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvane::ui::test {

class EventEditorTest : public MainWindowTest
{
protected:
    // The stored events: A, B, C and D, A a minute-based one run with a close command.
    std::unique_ptr<TestWindow> CreateWithFourEvents()
    {
        std::vector<ScheduledEvent> rows(4);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].SetName(std::string(1, static_cast<char>('A' + i)));
            rows[i].SetEventTime("07/0" + std::to_string(i + 2) + "/2024 10:00:00 AM");
            rows[i].SetCloseCommand("False");
            rows[i].SetAction("Activate");
            rows[i].SetScreensaver("/s/" + rows[i].Name() + ".scr");
            rows[i].SetEventType("One-Time Events");
            rows[i].SetLastRun("12/30/1899 12:00:00 AM");
        }
        rows[0].Enabled = true;
        rows[0].SetEventTime("07/04/2024 09:15:45 PM");
        rows[0].SetCloseCommand("true");
        rows[0].SetAction("Run");
        rows[0].SetEventType("Minute-Based Events");
        rows[0].SetMinutes("30");
        dir.write("events.dat", SerializeEvents(rows, zone, regional.formats).value());
        return Create();
    }
    static void Select(TestWindow& window, int row)
    {
        QTreeView* list = window.Scheduler().Controls().eventListViewII;
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // A click on the row's name, as the user makes it (with Ctrl or Shift to select several rows).
    static void Click(TestWindow& window, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTreeView* list = window.Scheduler().Controls().eventListViewII;
        if (!list->isVisible()) { // laid out, for the click to find its row
            window.ShowAtStart();
            window.findChild<QTabWidget*>()->setCurrentWidget(&window.Scheduler());
        }
        const QRect name = list->visualRect(list->model()->index(row, 1));
        ASSERT_TRUE(name.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, name.center());
    }
    // The selected rows, top to bottom, as "0,2".
    static std::string SelectedRows(TestWindow& window)
    {
        QModelIndexList rows = window.Scheduler().Controls().eventListViewII->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (const QModelIndex& row : rows) {
            text += (text.empty() ? "" : ",") + std::to_string(row.row());
        }
        return text;
    }
    static std::string Names(TestWindow& window)
    {
        std::string names;
        for (const ScheduledEvent& row : window.Data().Events().Rows) {
            names += row.Name();
        }
        return names;
    }
    // The rows as "Save Changes" last wrote them.
    std::vector<ScheduledEvent> Stored() const
    {
        EventTable stored;
        EXPECT_FALSE(LoadEvents(dataFolder + "events.dat", stored, zone, regional).Problem);
        return stored.Rows;
    }
    // Answers the modal dialog that the next step opens.
    static void AnswerDialog(const std::function<void(QDialog&)>& answer)
    {
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }
};

} // namespace kelvane::ui::test
