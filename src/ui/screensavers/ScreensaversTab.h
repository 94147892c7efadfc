#pragma once

#include "common/MessagePriority.h"
#include "library/FileListThread.h"
#include "library/ListUndo.h"
#include "library/Rotation.h"
#include "ui/QtUiThread.h"
#include "ui/screensavers/RotationTexts.h"
#include "ui/screensavers/ScreensaverFilePopup.h"
#include "ui/screensavers/ScreensaverListTexts.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeView;

namespace kelvane {
class ProgramData;
}

namespace kelvane::platform {
class ScreensaverCatalogue;
class ScreensaverPreview;
} // namespace kelvane::platform

namespace kelvane::ui {

class IntervalSpinBox;
class PreviewPane;
class ScreensaverFilterModel;
class ScreensaverListModel;
class UserMessages;

// The "Screensavers" tab's controls, named by their role.
struct ScreensaversControls
{
    QPushButton* findButton = nullptr;
    QPushButton* addScreenSaverButton = nullptr;
    QPushButton* addFolderButton = nullptr;
    QPlainTextEdit* foldersMemo = nullptr;
    QPushButton* runButton = nullptr;
    QPushButton* setActiveButton = nullptr;
    QPushButton* setNoneButton = nullptr;
    QPushButton* setBlankButton = nullptr;
    QPushButton* upButton = nullptr;
    QPushButton* downButton = nullptr;
    QPushButton* topButton = nullptr;
    QPushButton* bottomButton = nullptr;
    QPushButton* removeButton = nullptr;
    QCheckBox* autoSwitchCheckBox = nullptr;
    IntervalSpinBox* IntervalBox = nullptr;
    QComboBox* ActionBox = nullptr;
    QLineEdit* FindBox = nullptr; // "Find": shows only the rows that hold its text
    QTreeView* SSListBox = nullptr;
    PreviewPane* Preview = nullptr; // the selected row's screensaver, running

    // The list's popup menu.
    QMenu* SSPopupMenu = nullptr;
    ScreensaverFileItems SSFileItems; // "Run Selected Screensaver", "Set Active Selected Screensaver", ...
    QAction* DeleteSelected = nullptr;
    QAction* SelectAll = nullptr;

    QComboBox* OrderBox = nullptr; // the rotation's order, under the action
};

// What the tab works with.
struct ScreensaversTabContext
{
    ProgramData& Data;
    ActiveScreensaverControl& Active;
    platform::Shell& DesktopShell;
    UserMessages& Messages;
    // The status bar's message panel.
    std::function<void(const QString&, MessageWeight)> ShowMessage;
    // Takes a warning back from the message panel when it still shows it.
    std::function<void(const QString&)> WithdrawMessage;
    // The rotation's state changed: the status bar's first panel follows.
    std::function<void()> RotationChanged;
    // The desktop's own screensaver programs, found by a scan beside ".scr" files; none when not given.
    const platform::ScreensaverCatalogue* Programs = nullptr;
    // Runs the preview; the pane shows its text alone when not given.
    platform::ScreensaverPreview* Preview = nullptr;
    // Shown in the middle of the list while it is empty; nothing when empty itself.
    QString EmptyListHint = {};
    // Shown in the preview pane where the preview cannot show there.
    QString PreviewOwnWindowNote = {};
    // The texts of find, sort and undo.
    ScreensaverListTexts ListTexts = {};
    // The rotation's order and its rows left out.
    RotationTexts RotationWords = {};
};

// "Screensavers": the list of screensaver files, the folder scan, the active-screensaver buttons and the
// rotation through the list.
class TScreensaversTab final : public QWidget
{
    Q_OBJECT

public:
    explicit TScreensaversTab(const ScreensaversTabContext& context, QWidget* parent = nullptr);
    ~TScreensaversTab() override;

    const ScreensaversControls& Controls() const { return m_controls; }
    QTimer* switchTimer() const { return m_switchTimer; }

    // After the list files are read: the folder text shows the folder lines, and rotation starts over.
    void ShowLoadedLists();
    // After the settings are read: the interval, the action and "Auto Rotate".
    void ApplySettings();
    // The first status panel's text.
    std::string RotationStatus() const;

    // "Find Screensavers": scans every folder line; nothing while a scan runs.
    void findButtonClick();
    // "Add Folders" once a folder is chosen: the folder becomes the folder text's last line and is
    // scanned at once, also beside a running scan.
    void ScanAddedFolder(const std::string& folder);
    bool IsProcessing() const { return m_isProcessing; }
    // One rotation step.
    void switchTimerTimer();
    // "Add Screensaver" once the files are chosen; the status bar says how many the list could not take.
    void AddScreensaverFiles(const std::vector<std::string>& paths);
    // "Load from Disk File.." and "Export to Disk File.." of the Screensavers menu.
    void LoadFromDiskFileClick();
    void ExportToDiskFileClick();

    // "Sort by Name", and "Undo" and "Redo" of the list's changes (each selects the rows it put back).
    void SortByNameClick();
    void UndoClick();
    void RedoClick();
    bool CanUndo() const { return m_undo.CanUndo(); }
    bool CanRedo() const { return m_undo.CanRedo(); }
    // Ctrl+Up (step -1) and Ctrl+Down (+1): every selected row one step among the rows shown.
    void MoveSelectedRowsStep(int step);

    // The list row a new event offers first: the first selected one, the top row selected when none is.
    // -1 for an empty list.
    int PickRowForNewEvent();

    // The program is about to end: no rotation step and no new scan from now on.
    void PrepareForExit();
    // Stops every running scan and waits for each to end; no user input is taken meanwhile.
    void StopScans();

Q_SIGNALS:
    // What "Undo" and "Redo" can do has changed.
    void ListHistoryChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The preview follows the selection: one selected row runs, anything else shows none.
    void UpdatePreview();
    // The popup offers what the selection allows: one row for a file's items, any for "Delete Selected".
    void OfferPopupItems();
    // The hint shows while the list has no rows.
    void ShowEmptyHint();
    void BuildControls();
    void ConnectControls();
    ScanSteps MakeScanSteps();
    // A new value of the interval box, typed, stepped or loaded.
    void IntervalBoxChange(int64_t seconds);
    // Makes a change of the list's rows as one step of the undo history.
    template <typename Change>
    void Edit(Change&& change)
    {
        SyncSelectionToList();
        m_undo.Record(std::forward<Change>(change));
        Q_EMIT ListHistoryChanged();
    }
    // Rows dropped at a place in the list (a drag within it).
    void MoveRowsTo(const std::vector<size_t>& rows, size_t target);
    // Selects the rows an undo or redo put back, and shows the first.
    void SelectListRows(RowRange rows);
    // The shown index of a list row; invalid while "Find" hides it.
    QModelIndex ShownIndex(size_t listRow, int column = 0) const;
    // The rows selected on screen, told to the core's list before an operation that uses them: only
    // the rows shown count.
    void SyncSelectionToList();
    // After an operation: the selection shown as the core now holds it.
    void ShowSelection();
    std::vector<std::string> SelectedPaths();
    // Space in the list: every selected row goes in or out of rotation, as the first of them does not.
    void ToggleRotationOfSelected();

    ScreensaversTabContext m_context;
    ScreensaversControls m_controls;
    ScreensaverListModel* m_model = nullptr;
    ScreensaverFilterModel* m_shown = nullptr; // the model the list shows: m_model through "Find"
    QLabel* m_emptyHint = nullptr;
    QTimer* m_switchTimer = nullptr;
    Rotation m_rotation{FreshShuffleSeed()};
    ListUndo m_undo;
    uint64_t m_scanNumber = 0; // each scan's additions are one change
    bool m_isProcessing = false;
    struct
    {
        std::function<void()> Delete;
        std::function<void()> Enter;
    } m_listKeys;              // what the list's keys do
    QString m_intervalRefused; // the refusal of a too-low interval, while the message panel may show it
    bool m_exiting = false;
    std::mutex m_criticalSection; // the scan lock, handed to every scan worker
    QtUiThread m_uiThread{this};
    // Last, so that every worker has ended before anything it uses goes.
    ScanWorkers m_scans{m_uiThread, m_context.Programs};
};

} // namespace kelvane::ui
