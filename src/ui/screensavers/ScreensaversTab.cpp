/*
 * Shows the core's screensaver list with its rotation controls and wires each widget to the shared
 * list, the active-screensaver control and the program settings. The view reads the list through
 * ScreensaverListModel, wrapped in ScreensaverFilterModel for "Find", so every view index is
 * mapped to a list row before it is used. The selection lives in the view. SyncSelectionToList
 * copies it into the list's own selected flags before an action reads them, and ShowSelection
 * copies those flags back after an edit. List edits run inside Edit or m_undo so they can be
 * undone. Folder scans run through m_scans with the three steps MakeScanSteps builds, and
 * m_switchTimer drives one rotation step per interval.
 */
#include "ui/screensavers/ScreensaversTab.h"

#include "common/StatusBarText.h"
#include "library/ActiveScreensaver.h"
#include "library/ScreensaverLabel.h"
#include "program/ProgramData.h"
#include "ui/UserMessages.h"
#include "ui/Widgets.h"
#include "ui/screensavers/CheckBoxToolTip.h"
#include "ui/screensavers/IconColumnDelegate.h"
#include "ui/screensavers/IntervalSpinBox.h"
#include "ui/screensavers/PreviewPane.h"
#include "ui/screensavers/ScreensaverFilterModel.h"
#include "ui/screensavers/ScreensaverListModel.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace kelvane::ui {

TScreensaversTab::TScreensaversTab(const ScreensaversTabContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_undo(m_context.Data.Screensavers())
{
    // Must run first: everything below reaches the widgets through m_controls, the list view above
    // all.
    BuildControls();
    // The model is parented to the tab but is deleted by hand in the destructor, after the view
    // has let go of it.
    m_model = new ScreensaverListModel(m_context.Data.Screensavers(), m_context.Active, this, m_context.Programs);
    m_shown = new ScreensaverFilterModel(m_context.Data.Screensavers(), m_context.Programs, this);
    // The filter sits between the view and the model, so the view's row numbers are filter rows
    // and need mapToSource to become list rows.
    m_shown->setSourceModel(m_model);
    m_controls.SSListBox->setModel(m_shown);
    // Column 1's check boxes are bound to the settings' rotation subset from here on; ticks made
    // in the view go straight to that subset.
    m_model->ShowRotationMarks(m_context.Data.InRotation());
    // Parented to the list view, which owns it; column 1 is the check box column.
    new CheckBoxToolTip(m_controls.SSListBox, 1, QString::fromStdString(m_context.RotationWords.InRotation));
    // A new selection changes which file the preview shows and which popup items apply.
    connect(m_controls.SSListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdatePreview();
        OfferPopupItems();
    });
    // A child of the viewport, so it lies over the rows; eventFilter keeps its geometry matched to
    // the viewport on each resize.
    m_emptyHint = new QLabel(m_context.EmptyListHint, m_controls.SSListBox->viewport());
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setForegroundRole(QPalette::PlaceholderText);
    // Clicks and drops pass through the label to the view underneath, so an empty list still takes
    // dropped files.
    m_emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Needed for the viewport's Resize events, which place the hint.
    m_controls.SSListBox->viewport()->installEventFilter(this);
    // Rows that come and go change the selection without telling it. Both models count: the search model
    // tells of its rows before the list's change is made, so the hint looks again once it is made.
    for (QAbstractItemModel* model :
         {static_cast<QAbstractItemModel*>(m_shown), static_cast<QAbstractItemModel*>(m_model)}) {
        // Two models times two signals gives four connections, each of which refreshes the popup
        // items and the hint.
        for (const auto rowsChanged : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            connect(model, rowsChanged, this, [this] {
                OfferPopupItems();
                ShowEmptyHint();
            });
        }
    }
    // A reset of the filter replaces its rows without rowsInserted or rowsRemoved, so it is caught
    // on its own.
    connect(m_shown, &QAbstractItemModel::modelReset, this, [this] {
        OfferPopupItems();
        ShowEmptyHint();
    });
    m_controls.SSListBox->setItemDelegateForColumn(0, new IconColumnDelegate(m_controls.SSListBox));
    // A fixed 28-pixel icon column; the path column after it takes the rest of the width.
    m_controls.SSListBox->header()->resizeSection(0, 28);
    m_controls.SSListBox->header()->setStretchLastSection(true);
    m_switchTimer = new QTimer(this);
    m_switchTimer->setObjectName(QStringLiteral("switchTimer"));
    // One minute until IntervalBoxChange sets the timer to the interval that is in force.
    m_switchTimer->setInterval(60000);
    connect(m_switchTimer, &QTimer::timeout, this, &TScreensaversTab::switchTimerTimer);
    // Comes after the models exist: it connects to m_model's signals and hands it the drop
    // handlers.
    ConnectControls();
}

TScreensaversTab::~TScreensaversTab()
{
    // The model watches the core's list, which outlives the tab; the workers go before either.
    m_scans.StopAll();
    // The view is detached before its models go, and the filter is deleted before the model it
    // reads from.
    m_controls.SSListBox->setModel(nullptr);
    delete m_shown;
    delete m_model;
}

void TScreensaversTab::BuildControls()
{
    // The layout is built top to bottom: the folder row, then actions, list and preview side by
    // side, then the popup menu.
    ScreensaversControls& c = m_controls;
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    c.findButton = AddButton(QStringLiteral("F&ind Screensavers"), this, top);
    c.addScreenSaverButton = AddButton(QStringLiteral("&Add Screensaver"), this, top);
    c.addFolderButton = AddButton(QStringLiteral("Add Fo&lders"), this, top);
    c.foldersMemo = new QPlainTextEdit(this);
    c.foldersMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    c.foldersMemo->setMaximumHeight(80);
    top->addWidget(c.foldersMemo, 1);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(BoldLabel(QStringLiteral("Screensaver Actions"), this));
    c.runButton = AddButton(QStringLiteral("&Run"), this, left);
    c.setActiveButton = AddButton(QStringLiteral("Set: A&ctive"), this, left);
    c.setNoneButton = AddButton(QStringLiteral("Set: &None"), this, left);
    c.setBlankButton = AddButton(QStringLiteral("Set: &Blank"), this, left);
    left->addWidget(BoldLabel(QStringLiteral("Rotational Actions"), this));
    c.upButton = AddButton(QStringLiteral("&Up"), this, left);
    c.downButton = AddButton(QStringLiteral("Do&wn"), this, left);
    c.topButton = AddButton(QStringLiteral("To&p"), this, left);
    c.bottomButton = AddButton(QStringLiteral("Botto&m"), this, left);
    c.removeButton = AddButton(QStringLiteral("R&emove"), this, left);
    c.autoSwitchCheckBox = new QCheckBox(QStringLiteral("Aut&o Rotate"), this);
    QFont bold = c.autoSwitchCheckBox->font();
    bold.setBold(true);
    c.autoSwitchCheckBox->setFont(bold);
    left->addWidget(c.autoSwitchCheckBox);
    auto* intervalLabel = new QLabel(QStringLiteral("Inter&val Seconds"), this);
    left->addWidget(intervalLabel);
    // The arrows keep to MinRotationInterval..MaxRotationInterval. Typed text is checked by
    // IntervalBoxChange.
    c.IntervalBox = new IntervalSpinBox(MinRotationInterval, MaxRotationInterval, this);
    intervalLabel->setBuddy(c.IntervalBox);
    // One day in seconds, shown until ApplySettings puts the stored value in the box.
    c.IntervalBox->setValue(86400);
    left->addWidget(c.IntervalBox);
    auto* actionLabel = new QLabel(QStringLiteral("Action T&ype:"), this);
    left->addWidget(actionLabel);
    c.ActionBox = new QComboBox(this);
    actionLabel->setBuddy(c.ActionBox);
    c.ActionBox->addItems({QStringLiteral("Run"), QStringLiteral("Activate only")});
    // Index 0 means Run and 1 means Activate only; ConnectControls and ApplySettings rely on this
    // same order.
    c.ActionBox->setCurrentIndex(1);
    left->addWidget(c.ActionBox);
    auto* orderLabel = new QLabel(QString::fromStdString(m_context.RotationWords.OrderLabel), this);
    left->addWidget(orderLabel);
    c.OrderBox = new QComboBox(this);
    c.OrderBox->setObjectName(QStringLiteral("OrderBox"));
    orderLabel->setBuddy(c.OrderBox);
    // Index 0 is list order and 1 is shuffled, the order that ConnectControls and ApplySettings
    // use.
    c.OrderBox->addItems({QString::fromStdString(m_context.RotationWords.InListOrder),
                          QString::fromStdString(m_context.RotationWords.Shuffled)});
    left->addWidget(c.OrderBox);
    left->addStretch(1);
    middle->addLayout(left);

    auto* listColumn = new QVBoxLayout;
    auto* findRow = new QHBoxLayout;
    // Labels from the language file. The context's ListTexts hold the English defaults when the
    // file has none.
    auto* findLabel = new QLabel(QString::fromStdString(m_context.ListTexts.Find), this);
    findRow->addWidget(findLabel);
    c.FindBox = new QLineEdit(this);
    c.FindBox->setObjectName(QStringLiteral("FindBox"));
    c.FindBox->setPlaceholderText(QString::fromStdString(m_context.ListTexts.FindPlaceholder));
    // Reached by Ctrl+F: every letter of its name is an access key of the tab already.
    c.FindBox->setAccessibleName(findLabel->text());
    findRow->addWidget(c.FindBox, 1);
    listColumn->addLayout(findRow);
    c.SSListBox = ReportView(this);
    c.SSListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Selected rows are dragged to another place; files come in from a file manager.
    c.SSListBox->setDragEnabled(true);
    c.SSListBox->setAcceptDrops(true);
    c.SSListBox->setDropIndicatorShown(true);
    c.SSListBox->setDragDropMode(QAbstractItemView::DragDrop);
    // With overwrite mode off, a drop lands between rows and not onto one, so dropMimeData gets
    // the row to insert before.
    c.SSListBox->setDefaultDropAction(Qt::MoveAction);
    c.SSListBox->setDragDropOverwriteMode(false);
    listColumn->addWidget(c.SSListBox, 1);
    middle->addLayout(listColumn, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(BoldLabel(QStringLiteral("Preview"), this));
    c.Preview = new PreviewPane(m_context.Preview, m_context.PreviewOwnWindowNote, this);
    right->addWidget(c.Preview);
    right->addStretch(1);
    middle->addLayout(right);
    outer->addLayout(middle, 1);

    c.SSPopupMenu = new QMenu(this);
    // The single-file items, run and set active, come first. ConnectControls wires them to the
    // selected path.
    c.SSFileItems = AddScreensaverFileItems(c.SSPopupMenu, QStringLiteral("&Run Selected Screensaver"),
                                            QStringLiteral("Set &Active Selected Screensaver"));
    c.SSPopupMenu->addSeparator();
    c.DeleteSelected = c.SSPopupMenu->addAction(QStringLiteral("&Delete Selected From this list"));
    c.SelectAll = c.SSPopupMenu->addAction(QStringLiteral("Select A&ll"));
}

void TScreensaversTab::ConnectControls()
{
    const ScreensaversControls& c = m_controls;
    // Captured by reference in the list operations below; the list belongs to the core data and
    // outlives the tab.
    ScreensaverList& list = m_context.Data.Screensavers();
    connect(c.findButton, &QPushButton::clicked, this, &TScreensaversTab::findButtonClick);
    connect(c.addFolderButton, &QPushButton::clicked, this, [this] {
        // Checked before the modal dialog opens. ScanAddedFolder checks again, because an exit can
        // be requested while the dialog is up.
        if (m_exiting) {
            return;
        }
        const QString folder = QFileDialog::getExistingDirectory(this);
        if (!folder.isEmpty()) {
            // Native separators, so the path has the same form as the folder lines the user types.
            ScanAddedFolder(QDir::toNativeSeparators(folder).toStdString());
        }
    });
    connect(c.addScreenSaverButton, &QPushButton::clicked, this, [this] {
        // A cancelled dialog gives an empty list, which is passed on as it is.
        const QStringList files =
            QFileDialog::getOpenFileNames(this, QString(), QString(), QStringLiteral("Screensaver files (*.scr)"));
        std::vector<std::string> paths;
        for (const QString& file : files) {
            paths.push_back(QDir::toNativeSeparators(file).toStdString());
        }
        AddScreensaverFiles(paths);
    });
    connect(c.foldersMemo, &QPlainTextEdit::textChanged, this, [this] {
        // The whole of FolderLines is rebuilt on every keystroke. An empty memo still splits into
        // one empty line.
        const QStringList lines = m_controls.foldersMemo->toPlainText().split(u'\n');
        std::vector<std::string>& folderLines = m_context.Data.FolderLines();
        folderLines.clear();
        for (const QString& line : lines) {
            folderLines.push_back(line.toStdString());
        }
    });

    // PathForAction decides whether the selection fits the need and gives the path, or gives
    // nothing, in which case nothing runs.
    const auto run = [this](SelectionNeed need) {
        if (const auto path = PathForAction(need, SelectedPaths())) {
            m_context.Active.RunScreensaverFile(*path);
        }
    };
    connect(c.runButton, &QPushButton::clicked, this, [run] { run(SelectionNeed::AtLeastOne); });
    // A double click runs the screensaver, as the Run button does.
    connect(c.SSListBox, &QAbstractItemView::doubleClicked, this, [run] { run(SelectionNeed::AtLeastOne); });
    connect(c.setActiveButton, &QPushButton::clicked, this, [this] {
        if (const auto path = PathForAction(SelectionNeed::ExactlyOne, SelectedPaths())) {
            m_context.Active.ActivateScreensaver(*path);
        }
    });
    connect(c.setNoneButton, &QPushButton::clicked, this, [this] { m_context.Active.SetNone(); });
    connect(c.setBlankButton, &QPushButton::clicked, this, [this] { m_context.Active.SetBlank(); });

    // Each list button becomes a slot that runs one ScreensaverList member inside Edit, so the
    // change is undoable. ShowSelection then redraws the list's selected flags in the view.
    const auto listOperation = [this, &list](void (ScreensaverList::*operation)()) {
        return [this, &list, operation] {
            Edit([&list, operation] { (list.*operation)(); });
            ShowSelection();
        };
    };
    connect(c.upButton, &QPushButton::clicked, this, listOperation(&ScreensaverList::MoveSelectedUp));
    connect(c.downButton, &QPushButton::clicked, this, listOperation(&ScreensaverList::MoveSelectedDown));
    connect(c.topButton, &QPushButton::clicked, this, listOperation(&ScreensaverList::MoveSelectedToTop));
    connect(c.bottomButton, &QPushButton::clicked, this, listOperation(&ScreensaverList::MoveSelectedToBottom));
    connect(c.removeButton, &QPushButton::clicked, this, listOperation(&ScreensaverList::DeleteSelectedRows));
    // The keyboard's way to the same: Delete removes as "Remove" does, Enter runs as a double click does.
    m_listKeys = {listOperation(&ScreensaverList::DeleteSelectedRows), [run] { run(SelectionNeed::AtLeastOne); }};
    // This filter is on the view itself, not its viewport, because key presses go to the view.
    c.SSListBox->installEventFilter(this);

    connect(c.autoSwitchCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        m_context.Data.Settings().SwitchEnabled = on;
        // The timer runs only while auto rotate is ticked.
        on ? m_switchTimer->start() : m_switchTimer->stop();
        m_context.RotationChanged();
    });
    // Every text the box passes through counts, an emptied one as 0, so a value below the least one is
    // told and refused rather than silently corrected.
    c.IntervalBox->WatchEveryValue(this, [this](qint64 seconds) { IntervalBoxChange(seconds); });
    // A refused value does not outlive its editing: the box shows the interval in force again.
    connect(c.IntervalBox, &QAbstractSpinBox::editingFinished, this, [this] {
        // Text below the minimum, an emptied box counting as 0, brings back the stored interval.
        // It is sent through IntervalBoxChange again so the refusal message is withdrawn.
        if (IntervalSpinBox::TextValue(m_controls.IntervalBox->text()) < MinRotationInterval) {
            m_controls.IntervalBox->setValue(m_context.Data.Settings().Interval);
            IntervalBoxChange(m_context.Data.Settings().Interval);
        }
    });
    connect(c.ActionBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 0 is Run and any other index is Activate only, matching the items added in
        // BuildControls.
        m_context.Data.Settings().Action = index == 0 ? RotationAction::Run : RotationAction::ActivateOnly;
    });
    connect(c.OrderBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 1 is Shuffled; any other index keeps list order.
        m_context.Data.Settings().Order = index == 1 ? RotationOrder::Shuffled : RotationOrder::InListOrder;
    });
    // A row ticked again has something to rotate: the step's complaint no longer holds.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // Only check-state changes count; other repaints, such as the active row's
                // highlight, leave the message alone.
                if (roles.contains(Qt::CheckStateRole)) {
                    m_context.WithdrawMessage(QString::fromStdString(m_context.RotationWords.NothingInRotation));
                }
            });

    // The popup: every action but "Select All" and "Delete Selected" works on exactly one selected row.
    c.SSListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c.SSListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The request gives the point in viewport coordinates, so it is mapped to the screen from
        // the viewport.
        m_controls.SSPopupMenu->popup(m_controls.SSListBox->viewport()->mapToGlobal(at));
    });
    // The path is looked up only when an item is chosen, and it needs exactly one selected row.
    ConnectScreensaverFileItems(
        this, c.SSFileItems, [this] { return PathForAction(SelectionNeed::ExactlyOne, SelectedPaths()); },
        m_context.DesktopShell, m_context.Active);
    connect(c.DeleteSelected, &QAction::triggered, this, listOperation(&ScreensaverList::DeleteSelectedRows));
    connect(c.SelectAll, &QAction::triggered, this, [this] { m_controls.SSListBox->selectAll(); });

    // "Find": the list shows the rows holding the text as it is typed; Esc, in the box or in the list,
    // empties it; Ctrl+F comes to it.
    connect(c.FindBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The set of shown rows may change with the text, so the hint, the popup items and the
        // preview are refreshed after it.
        m_shown->SetFindText(text);
        ShowEmptyHint();
        OfferPopupItems();
        UpdatePreview();
    });
    c.FindBox->installEventFilter(this);
    // The shortcut is owned by the find box but fires anywhere in the window, because of
    // WindowShortcut.
    auto* toFind = new QShortcut(QKeySequence::Find, c.FindBox, nullptr, nullptr, Qt::WindowShortcut);
    connect(toFind, &QShortcut::activated, this, [this] {
        m_controls.FindBox->setFocus(Qt::ShortcutFocusReason);
        m_controls.FindBox->selectAll();
    });
    // A move goes through MoveRowsTo, which is undoable and selects the moved rows. Dropped files
    // are added as one undoable addition, and a warning counts the ones left behind.
    m_model->SetDropHandlers({[this](const std::vector<size_t>& rows, size_t target) { MoveRowsTo(rows, target); },
                              [this](const std::vector<std::string>& files, size_t notScreensavers) {
                                  AddScreensaverFiles(files);
                                  if (notScreensavers > 0) {
                                      m_context.ShowMessage(
                                          QString::fromStdString(NotScreensaversText(notScreensavers)),
                                          MessageWeight::Warning);
                                  }
                              }});
    // Sets the starting state, before any selection or row signal has come.
    OfferPopupItems();
    ShowEmptyHint();
}

bool TScreensaversTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controls.SSListBox->viewport() && event->type() == QEvent::Resize) {
        // Inset by 8 pixels left and right so wrapped hint text keeps clear of the frame.
        m_emptyHint->setGeometry(m_controls.SSListBox->viewport()->rect().adjusted(8, 0, -8, 0));
    }
    // Esc is consumed here either way, so it never reaches the dialog or window around the box.
    if (watched == m_controls.FindBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc empties the search; on an empty one it goes back to the list.
        if (m_controls.FindBox->text().isEmpty()) {
            m_controls.SSListBox->setFocus(Qt::ShortcutFocusReason);
        } else {
            m_controls.FindBox->clear();
        }
        return true;
    }
    if (watched == m_controls.SSListBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked, so Ctrl with the keypad's arrows moves rows too.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Up moves the selection one place toward the top (-1), and Down one place toward the
            // bottom (+1).
            MoveSelectedRowsStep(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // Only plain keys are taken, keypad ones included. Shift+Delete and the like go on to the
        // view.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Delete:
                m_listKeys.Delete();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                m_listKeys.Enter();
                return true;
            // Space ticks or unticks the whole selection, in place of the view's own handling of
            // Space.
            case Qt::Key_Space:
                ToggleRotationOfSelected();
                return true;
            case Qt::Key_Escape:
                // The search that hides rows is ended from the list too, where the user looks for them.
                if (!m_controls.FindBox->text().isEmpty()) {
                    m_controls.FindBox->clear();
                    return true;
                }
                // With no search to end, Esc goes on to the view's normal handling.
                break;
            default:
                break;
            }
        }
    }
    // Events not handled above go to QWidget's handling.
    return QWidget::eventFilter(watched, event);
}

void TScreensaversTab::ShowEmptyHint()
{
    // An empty list says how to fill it; a search that hides every row says how to end it.
    if (m_shown->rowCount() > 0) {
        m_emptyHint->setVisible(false);
        return;
    }
    // List rows exist but none are shown, so the search hides them all. With 5 rows and a text
    // matching none, the hint is NoMatch; with 0 rows it is EmptyListHint.
    const bool hidden = m_model->rowCount() > 0;
    const QString hint = hidden ? QString::fromStdString(m_context.ListTexts.NoMatch) : m_context.EmptyListHint;
    m_emptyHint->setText(hint);
    // An empty hint text hides the label, so there is no empty overlay.
    m_emptyHint->setVisible(!hint.isEmpty());
}

void TScreensaversTab::OfferPopupItems()
{
    // Counts the view's selected rows, which can only be shown ones.
    const qsizetype selected = m_controls.SSListBox->selectionModel()->selectedRows().size();
    OfferScreensaverFileItems(m_controls.SSFileItems, selected == 1);
    // Delete needs at least one selected row, and Select All needs at least one shown row.
    m_controls.DeleteSelected->setEnabled(selected > 0);
    m_controls.SelectAll->setEnabled(m_shown->rowCount() > 0);
}

void TScreensaversTab::ShowLoadedLists()
{
    // Setting the text fires textChanged, which rebuilds FolderLines from the memo's lines.
    m_controls.foldersMemo->setPlainText(JoinLines(m_context.Data.FolderLines()));
    // Rotation starts again, sized to the loaded list's row count.
    m_rotation.Restart(static_cast<int32_t>(m_context.Data.Screensavers().Count()));
}

void TScreensaversTab::ApplySettings()
{
    const ProgramSettings& settings = m_context.Data.Settings();
    // The stored value (already within the arrows' range as the settings are read) goes into the box,
    // and then through the box's rules, so that a stored maximum warns as a typed one does.
    const bool switchEnabled = settings.SwitchEnabled;
    {
        // The blocker keeps setValue from firing the box's watchers; IntervalBoxChange is then
        // called once, by hand, with the box's value.
        const QSignalBlocker quiet(m_controls.IntervalBox);
        m_controls.IntervalBox->setValue(settings.Interval);
    }
    IntervalBoxChange(m_controls.IntervalBox->value());
    m_controls.ActionBox->setCurrentIndex(settings.Action == RotationAction::Run ? 0 : 1);
    m_controls.OrderBox->setCurrentIndex(settings.Order == RotationOrder::Shuffled ? 1 : 0);
    m_controls.autoSwitchCheckBox->setChecked(switchEnabled);
    // setChecked emits toggled only on a change, so the timer is started or stopped here either
    // way.
    switchEnabled ? m_switchTimer->start() : m_switchTimer->stop();
}

std::string TScreensaversTab::RotationStatus() const
{
    // The interval in force, which is the box's value except while a refused one is being typed.
    const ProgramSettings& settings = m_context.Data.Settings();
    // Uses the stored interval, not the box's text.
    return RotationStatusText(settings.SwitchEnabled, std::to_string(settings.Interval));
}

void TScreensaversTab::IntervalBoxChange(int64_t seconds)
{
    // The core's rules give at most three results: a refusal status, a new timer interval, and a
    // warning for a modal box.
    const IntervalChange change = kelvane::IntervalBoxChange(seconds);
    if (change.Status) {
        m_context.ShowMessage(QString::fromStdString(*change.Status), MessageWeight::Warning);
        // Kept so that a later accepted value withdraws exactly this message.
        m_intervalRefused = QString::fromStdString(*change.Status);
    } else if (!m_intervalRefused.isEmpty()) {
        // Clears the kept text while passing it on, so it is withdrawn only once.
        m_context.WithdrawMessage(std::exchange(m_intervalRefused, {}));
    }
    if (change.TimerMs) {
        // Stored back in seconds: a TimerMs of 90000 is stored as 90.
        m_context.Data.Settings().Interval = static_cast<int32_t>(*change.TimerMs / 1000);
        // QTimer restarts a running timer when its interval is set, so an unchanged interval
        // leaves the countdown alone.
        if (m_switchTimer->interval() != *change.TimerMs) {
            m_switchTimer->setInterval(*change.TimerMs);
        }
        m_context.RotationChanged();
    }
    if (change.Warning) {
        // Unlike the panel message above, this warning is a box parented to the tab.
        m_context.Messages.ShowWarning(this, QString::fromStdString(*change.Warning));
    }
}

void TScreensaversTab::switchTimerTimer()
{
    const ProgramSettings& settings = m_context.Data.Settings();
    // One step over the list's paths and the ticked subset, in the chosen order and with the
    // chosen action.
    const RotationStepResult step = m_rotation.Step(m_context.Data.Screensavers().Paths(), m_context.Data.InRotation(),
                                                    settings.Order, settings.Action, m_context.Active);
    // This complaint stays up until a row is ticked again, when the dataChanged handler in
    // ConnectControls withdraws it.
    if (step.NothingInRotation) {
        m_context.ShowMessage(QString::fromStdString(m_context.RotationWords.NothingInRotation),
                              MessageWeight::Warning);
    }
}

void TScreensaversTab::AddScreensaverFiles(const std::vector<std::string>& paths)
{
    size_t leftOut = 0;
    // All the paths become one undoable addition; each path the list cannot keep is counted and
    // not added.
    m_undo.RecordAdditions([&] {
        for (const std::string& path : paths) {
            if (m_context.Data.Screensavers().AddScreensaverRow(path) == ScreensaverList::Addition::CannotKeep) {
                ++leftOut;
            }
        }
    });
    // Tells watchers the undo history has changed, since the undo and redo items depend on it.
    Q_EMIT ListHistoryChanged();
    if (leftOut > 0) {
        m_context.ShowMessage(QString::fromStdString(LeftOutOfListText(leftOut)), MessageWeight::Warning);
    }
}

ScanSteps TScreensaversTab::MakeScanSteps()
{
    // The files of this scan that the list could not take; scans side by side count their own.
    const auto leftOut = std::make_shared<size_t>(0);
    // Every batch of one scan carries this number to RecordAdditions, which keeps it apart from
    // the batches of other scans.
    const uint64_t scan = ++m_scanNumber;
    return {[this] {
                // Start step: a busy cursor, and Find is disabled until the finish step.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                m_controls.findButton->setEnabled(false);
            },
            [this, leftOut, scan](const std::vector<std::string>& paths) {
                // One batch of found files, one repaint: the panel names the last of them.
                m_context.ShowMessage(QStringLiteral("Processing: ") + QString::fromStdString(paths.back()),
                                      MessageWeight::Routine);
                // Each batch adds its rows at once, and the count the list could not take is added
                // to this scan's total.
                m_undo.RecordAdditions([&] { *leftOut += m_context.Data.Screensavers().AddScreensaverRows(paths); },
                                       scan);
                Q_EMIT ListHistoryChanged();
            },
            [this, leftOut] {
                m_controls.findButton->setEnabled(true);
                QApplication::restoreOverrideCursor();
                // Cleared only here, so Find stays blocked from the start of the scan until it has
                // finished.
                m_isProcessing = false;
                // Re-read because the finish message names the active screensaver.
                m_context.Active.GetActiveScreenSaverForDisplay();
                if (*leftOut > 0) {
                    m_context.ShowMessage(QString::fromStdString("Active: " + m_context.Active.ActiveScreensaverText() +
                                                                 " - " + LeftOutOfListText(*leftOut)),
                                          MessageWeight::Warning);
                }
            }};
}

void TScreensaversTab::findButtonClick()
{
    // One Find scan at a time, and none once exit has begun.
    if (m_isProcessing || m_exiting) {
        return;
    }
    // The flag is set only when the scan really started, so a refused start leaves Find usable.
    if (m_scans.Start(m_context.Data.FolderLines(), MakeScanSteps(), m_criticalSection)) {
        m_isProcessing = true;
    }
}

void TScreensaversTab::ScanAddedFolder(const std::string& folder)
{
    if (m_exiting) {
        return; // the folder dialog outlived an exit request: the lists are written already
    }
    // The folder text stays the one source of the folder lines: the folder joins it as its last line,
    // taking the place of an empty last line.
    QPlainTextEdit* memo = m_controls.foldersMemo;
    const QString text = memo->toPlainText();
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    // With text "a" the insertion is "\nb"; with "a\n" or an empty memo it is just "b". The
    // insertion fires textChanged, so FolderLines includes the folder before the scan starts.
    end.insertText((text.isEmpty() || text.endsWith(u'\n') ? QString() : QStringLiteral("\n")) +
                   QString::fromStdString(folder));
    // Only the new folder is scanned. This path does not check m_isProcessing, so it can run
    // beside a Find scan.
    if (m_scans.Start({folder}, MakeScanSteps(), m_criticalSection)) {
        m_isProcessing = true;
    }
}

void TScreensaversTab::LoadFromDiskFileClick()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(this, QString(), QString(), QStringLiteral("Text file (*.txt)"));
    if (files.isEmpty()) {
        return;
    }
    std::vector<std::string> paths;
    for (const QString& file : files) {
        paths.push_back(QDir::toNativeSeparators(file).toStdString());
    }
    // Importing several list files is one undoable edit.
    Edit([this, &paths] { m_context.Data.Screensavers().ImportListFiles(paths); });
}

void TScreensaversTab::ExportToDiskFileClick()
{
    const QString file = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Save as (*.txt)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) {
        return;
    }
    // As the system writes it, for the message that names it.
    const std::string path = QDir::toNativeSeparators(file).toStdString();
    if (const Status saved = m_context.Data.Screensavers().SaveListToFile(path); !saved) {
        // A failed save shows its status message in an error box.
        m_context.Messages.ShowError(this, QString::fromStdString(saved.message()));
    }
}

int TScreensaversTab::PickRowForNewEvent()
{
    const ScreensaverList& list = m_context.Data.Screensavers();
    if (list.Count() == 0) {
        // -1 marks an empty list; callers get a row index only when a row exists.
        return -1;
    }
    // Nothing selected: the first shown row is chosen. If the filter shows rows 3 and 7, row 3
    // becomes selected and is returned.
    if (SelectedPaths().empty() && m_shown->rowCount() > 0) {
        m_controls.SSListBox->selectionModel()->select(m_shown->index(0, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    SyncSelectionToList();
    const std::vector<size_t> selected = list.SelectedRows();
    // Falls back to 0 when the search hides every row and so nothing could be selected.
    return static_cast<int>(selected.empty() ? 0 : selected.front());
}

void TScreensaversTab::PrepareForExit()
{
    // Checked by the folder button, Find and ScanAddedFolder, so no new scan starts after this.
    m_exiting = true;
    m_switchTimer->stop();
}

void TScreensaversTab::StopScans()
{
    m_scans.StopAll();
}

void TScreensaversTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The preview runs again for the current selection once the tab is shown.
    UpdatePreview();
}

void TScreensaversTab::hideEvent(QHideEvent* event)
{
    // Never left running where nobody sees it.
    m_controls.Preview->Stop();
    QWidget::hideEvent(event);
}

void TScreensaversTab::UpdatePreview()
{
    const QModelIndexList rows = m_controls.SSListBox->selectionModel()->selectedRows();
    const ScreensaverList& list = m_context.Data.Screensavers();
    // The preview plays only for exactly one selected row; any other count gives -1 and stops it.
    const int row = rows.size() == 1 ? m_shown->mapToSource(rows.front()).row() : -1;
    // The bounds check guards against a mapped row that the list no longer holds.
    if (!isVisible() || row < 0 || static_cast<size_t>(row) >= list.Count()) {
        m_controls.Preview->Stop();
        return;
    }
    m_controls.Preview->ShowFile(list.Rows()[static_cast<size_t>(row)].Path);
}

void TScreensaversTab::SyncSelectionToList()
{
    ScreensaverList& list = m_context.Data.Screensavers();
    // All flags are cleared first, so rows the filter hides end up unselected as well.
    for (size_t row = 0; row < list.Count(); ++row) {
        list.SetSelected(row, false);
    }
    for (const QModelIndex& index : m_controls.SSListBox->selectionModel()->selectedRows()) {
        const QModelIndex listIndex = m_shown->mapToSource(index);
        // Indexes that do not map to a list row are skipped.
        if (listIndex.isValid()) {
            list.SetSelected(static_cast<size_t>(listIndex.row()), true);
        }
    }
}

QModelIndex TScreensaversTab::ShownIndex(size_t listRow, int column) const
{
    // An invalid index means the search hides that list row.
    return m_shown->mapFromSource(m_model->index(static_cast<int>(listRow), column));
}

void TScreensaversTab::ShowSelection()
{
    QItemSelection selection;
    for (const size_t row : m_context.Data.Screensavers().SelectedRows()) {
        const QModelIndex shown = ShownIndex(row);
        if (shown.isValid()) {
            // Each row is selected from column 0 to the last column, as the view's row selection
            // expects.
            selection.select(shown, shown.siblingAtColumn(m_shown->columnCount() - 1));
        }
    }
    // Replaces the view's selection; selected list rows that are hidden drop out of it.
    m_controls.SSListBox->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TScreensaversTab::ToggleRotationOfSelected()
{
    // Column 1 indexes, which carry the check state.
    QModelIndexList rows = m_controls.SSListBox->selectionModel()->selectedRows(1);
    if (rows.isEmpty()) {
        return;
    }
    // Sorted so the front is the topmost selected row.
    std::sort(rows.begin(), rows.end());
    // Everything takes the opposite of the top row's mark: if the top row is ticked and the next
    // is not, both end up unticked.
    const bool inRotation = rows.front().data(Qt::CheckStateRole).toInt() != Qt::Checked;
    std::vector<size_t> positions;
    positions.reserve(static_cast<size_t>(rows.size()));
    // The view may show the rows through a proxy (a filter, say): the model's own rows are marked.
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m_controls.SSListBox->model());
    for (const QModelIndex& row : rows) {
        positions.push_back(static_cast<size_t>((proxy ? proxy->mapToSource(row) : row).row()));
    }
    m_model->SetRowsInRotation(positions, inRotation);
}

std::vector<std::string> TScreensaversTab::SelectedPaths()
{
    SyncSelectionToList();
    const ScreensaverList& list = m_context.Data.Screensavers();
    std::vector<std::string> paths;
    for (const size_t row : list.SelectedRows()) {
        // Paths in list order, one per selected row, so a path may repeat.
        paths.push_back(list.Rows()[row].Path);
    }
    return paths;
}

void TScreensaversTab::SortByNameClick()
{
    const platform::ScreensaverCatalogue* programs = m_context.Programs;
    ScreensaverList& list = m_context.Data.Screensavers();
    Edit([&list, programs] {
        // Rows are sorted by their displayed label, which uses the catalogue for the desktop's own
        // programs.
        list.SortByName([programs](const std::string& path) { return ScreensaverLabel(path, programs); });
    });
    ShowSelection();
}

void TScreensaversTab::MoveSelectedRowsStep(int step)
{
    ScreensaverList& list = m_context.Data.Screensavers();
    // While "Find" hides rows, a step passes the hidden ones: the row changes places with the next shown.
    const std::vector<size_t> among = m_shown->IsFiltering() ? m_shown->ShownListRows() : std::vector<size_t>{};
    Edit([&list, step, &among] { list.MoveRows(list.SelectedRows(), step, among); });
    ShowSelection();
    const std::vector<size_t> selected = list.SelectedRows();
    if (!selected.empty()) {
        // Scrolls to the leading edge of the move, the first row when moving up and the last when
        // moving down.
        m_controls.SSListBox->scrollTo(ShownIndex(step < 0 ? selected.front() : selected.back()));
    }
}

void TScreensaversTab::MoveRowsTo(const std::vector<size_t>& rows, size_t target)
{
    ScreensaverList& list = m_context.Data.Screensavers();
    Edit([&list, &rows, target] { list.MoveRowsTo(rows, target); });
    // The dragged rows are the selection, together in their new places after the rows that stayed above.
    std::vector<size_t> moved(rows);
    std::sort(moved.begin(), moved.end());
    // Duplicates are removed, so a row counts once in the arithmetic below.
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    const auto above = static_cast<size_t>(std::lower_bound(moved.begin(), moved.end(), target) - moved.begin());
    // Rows {1,4} moved to target 3 in six rows: one moved row (1) lies above 3, so the first is
    // 3-1=2 and rows 2 and 3 are selected. A target past the end is clamped to the count.
    const size_t first = std::min(target, list.Count()) - above;
    for (size_t row = 0; row < list.Count(); ++row) {
        list.SetSelected(row, row >= first && row < first + moved.size());
    }
    ShowSelection();
}

void TScreensaversTab::SelectListRows(RowRange rows)
{
    ScreensaverList& list = m_context.Data.Screensavers();
    for (size_t row = 0; row < list.Count(); ++row) {
        // The range comes from undo or redo. Every row outside it is unselected.
        list.SetSelected(row, row >= rows.First && row < rows.First + rows.Count);
    }
    ShowSelection();
    if (rows.Count > 0) {
        const QModelIndex first = ShownIndex(rows.First);
        if (first.isValid()) {
            // Scrolls only when the first row of the range is shown; a hidden one has no place in
            // the view.
            m_controls.SSListBox->scrollTo(first);
        }
    }
}

void TScreensaversTab::UndoClick()
{
    // A step that gives no row range leaves the selection as it is.
    if (const std::optional<RowRange> rows = m_undo.Undo()) {
        SelectListRows(*rows);
    }
    // Sent even when nothing was undone, so the undo and redo items are refreshed anyway.
    Q_EMIT ListHistoryChanged();
}

void TScreensaversTab::RedoClick()
{
    if (const std::optional<RowRange> rows = m_undo.Redo()) {
        SelectListRows(*rows);
    }
    Q_EMIT ListHistoryChanged();
}

} // namespace kelvane::ui
