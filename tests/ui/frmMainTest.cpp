// The main window's shell: its state and placement, the tray, the menus, the status bar and the exit.
#include "platform/ScreensaverDaemon.h"
#include "support/FakeHttpGet.h"
#include "support/FakeTickSource.h"
#include "ui/MainWindowFixture.h"
#include "ui/StatusPanel.h"
#include "ui/screensavers/IntervalSpinBox.h"
#include "ui/update/UpdateCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane::ui {
namespace {

using test::MainWindowTest;

TEST_F(MainWindowTest, FirstStartIsCentredAndExitWritesEverySetting)
{
    auto window = Create();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kelvane"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // With no stored placement, the 1024 × 780 frame is centred: on a 1920 × 1080 screen it would
    // start at (448, 150).
    EXPECT_EQ(window->frameGeometry(), QRect((screen.width() - 1024) / 2, (screen.height() - 780) / 2, 1024, 780))
        << "the frame, title bar included, is centred";
    // Frame and client geometry differ only when the platform draws a frame; without one, the
    // check above could not tell the frame from the client.
    EXPECT_NE(window->geometry(), window->frameGeometry()) << "the test's screen gives windows a frame";
    window->ShowAtStart();
    EXPECT_TRUE(window->isVisible());

    window->Exit1Click();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    // Each key the exit must write to the Settings section on a first start, with its default
    // value; Interval is 3600, the one hour the status bar shows.
    const std::pair<const char*, const char*> expected[] = {
        {"Startup", "0"},
        {"StartMin", "0"},
        {"Interval", "3600"},
        {"SwitchEnabled", "1"},
        {"Action", "1"},
        {"LogIsOn", "0"},
        {"SaveLog", "0"},
        {"UpdatesNotify", "1"},
        {"MaxLogLines", "1000"},
        {"EventTimerEnabled", "1"},
        {"EventTimerInterval", "20000"},
        {"EventTimerTolerance", "20"},
        {"Skin", "Windows"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(Ini("Settings", key), value) << key;
    }
    EXPECT_EQ(Ini("PosSave", "WindowState"), "0");
    EXPECT_EQ(Ini("PosSave", "Width"), "1024");
    // The first trace line is the settings load, and it logs the state it read.
    EXPECT_EQ(debug.lines.front().rfind("Loading settings: WindowState=0", 0), 0u) << debug.lines.front();
}

TEST_F(MainWindowTest, TheActiveScreensaverShowsFromTheStart)
{
    // The fake platform reports this path as the active screensaver setting.
    platform.setting = "/home/u/glow.scr";
    auto window = Create();
    // Panel 2 is the message panel, and its text is also set as the status bar's tooltip.
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: /home/u/glow.scr"));
    EXPECT_EQ(window->statusBar()->toolTip(), QStringLiteral("Active: /home/u/glow.scr"));
}

TEST_F(MainWindowTest, TitleBarCloseHidesAndAShowRequestBringsItBackWhereItWas)
{
    auto window = Create();
    window->ShowAtStart();
    window->setGeometry(40, 50, 900, 700);

    EXPECT_FALSE(window->TrayIcon1()->isVisible());
    // close returns false because the close is refused: the window hides and the tray icon
    // appears.
    EXPECT_FALSE(window->close()) << "the close is refused";
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->TrayIcon1()->isVisible()) << "the tray icon stands in for the window";
    EXPECT_EQ(window->TrayIcon1()->toolTip(), QStringLiteral("Kelvane"));
    EXPECT_EQ(exits, 0);
    // Left is 38 for a client at 40, because the stored placement is the frame's, which on this
    // screen starts 2 px further left.
    EXPECT_EQ(Ini("PosSave", "Left"), "38") << "the frame's placement is kept for the way back";
    EXPECT_EQ(Ini("PosSave", "WindowState"), "0");
    // Hiding saves only the placement; the Settings keys wait for the exit.
    EXPECT_EQ(Ini("Settings", "Interval"), "<missing>") << "no other key is written while running";

    // Moving the hidden window shows that the saved placement, not the current geometry, decides
    // where it comes back.
    window->setGeometry(0, 0, 300, 200); // wherever the hidden window went, it comes back at the saved place
    window->BringTheWindowUp();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->TrayIcon1()->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->geometry(), QRect(40, 50, 900, 700));
}

TEST_F(MainWindowTest, AMaximisedWindowHiddenToTheTrayComesBackMaximised)
{
    auto window = Create();
    window->ShowAtStart();
    window->setGeometry(40, 50, 900, 700);
    window->showMaximized();
    ASSERT_TRUE(window->isMaximized());

    window->close();
    // The maximised geometry is not the one to return to, so no placement is written.
    EXPECT_EQ(Ini("PosSave", "Left"), "<missing>") << "no placement is written from the maximised state";
    window->BringTheWindowUp();
    EXPECT_TRUE(window->isMaximized());
    // normalGeometry keeps the size from before the maximise, so a later restore returns there.
    EXPECT_EQ(window->normalGeometry(), QRect(40, 50, 900, 700));
}

TEST_F(MainWindowTest, MinimisingGoesToTheTrayOnlyWhenSoSet)
{
    auto window = Create();
    window->ShowAtStart();
    window->setGeometry(30, 40, 900, 700);
    // The minimise takes effect once the event loop has processed it.
    window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << "minimised to the taskbar";
    EXPECT_FALSE(window->TrayIcon1()->isVisible());
    // 28 is the client's 30 less the same 2 px frame edge.
    EXPECT_EQ(Ini("PosSave", "Left"), "28") << "the frame's placement is kept";

    window->showNormal();
    // Turning this option on makes the next minimise hide the window to the tray.
    window->Menus().MinimizetoSystemTray1->trigger();
    window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->TrayIcon1()->isVisible());
}

TEST_F(MainWindowTest, WithoutATrayTheWindowStaysOnTheTaskbarAndSaysSoOnce)
{
    // The fixture's flag makes the window find no system tray.
    trayAvailable = false;
    auto window = Create();
    window->ShowAtStart();
    window->Menus().MinimizetoSystemTray1->trigger();

    // With no tray, a close minimises to the taskbar instead, since a hidden window could not be
    // reached again.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible()) << "a hidden window could not be reached";
    EXPECT_TRUE(window->isMinimized());
    EXPECT_FALSE(window->TrayIcon1()->isVisible());
    const QString told = window->StatusPanelText(2);
    EXPECT_TRUE(told.startsWith(QStringLiteral("No system tray"))) << told.toStdString();

    window->showNormal();
    window->Menus().SaveLogtoDisk->trigger(); // anything that leaves its own message is absent here
    // Setting no screensaver leaves "Active: None" in the message panel, replacing the no-tray
    // notice.
    QTest::mouseClick(window->Screens().Controls().setNoneButton, Qt::LeftButton);
    window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    // The no-tray notice is not repeated at this second minimise.
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: None")) << "told once, not at every minimise";
}

TEST_F(MainWindowTest, StartMinimisedWithoutATrayStartsOnTheTaskbar)
{
    trayAvailable = false;
    // StartMin and MinToTray are both set, yet with no tray the window starts minimised and
    // visible.
    dir.write("settings.ini", "[Settings]\r\nStartMin=1\r\nMinToTray=1\r\n");
    auto window = Create();
    window->ShowAtStart();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(MainWindowTest, TheStatusBarRestsWhileTheWindowIsHidden)
{
    auto window = Create();
    // Found by object name; this timer refreshes the panels while the window is shown.
    QTimer* statusTimer = window->findChild<QTimer*>(QStringLiteral("statusTimer"));
    ASSERT_NE(statusTimer, nullptr);
    window->ShowAtStart();
    EXPECT_TRUE(statusTimer->isActive());
    window->showMinimized();
    EXPECT_FALSE(statusTimer->isActive());
    window->showNormal();
    EXPECT_TRUE(statusTimer->isActive());
    window->close();
    EXPECT_FALSE(statusTimer->isActive());

    // Stopping the event timer changes what panel 1 should say, but the hidden window does not
    // refresh it.
    window->Scheduler().evtTimer()->stop(); // changed while hidden
    window->BringTheWindowUp();
    EXPECT_TRUE(statusTimer->isActive());
    EXPECT_EQ(window->StatusPanelText(1), QStringLiteral("Event Schedules are OFF")) << "fresh at once on the way back";
}

TEST_F(MainWindowTest, AShowRequestBringsBackAMinimisedWindowInTheStateItHadBefore)
{
    // Each case sets whether a tray exists, whether the window is maximised first, and whether a
    // minimise or a close takes it to the taskbar.
    const struct
    {
        const char* what;
        bool tray;
        bool maximised;
        bool byClose; // the title bar's close, which minimises where there is no tray
    } cases[] = {
        {"minimised by the user", true, false, false},
        {"minimised by the user from maximised", true, true, false},
        {"closed without a tray", false, false, true},
        {"closed without a tray from maximised", false, true, true},
    };
    for (const auto& c : cases) {
        // Set before Create, so the window is built with this tray state.
        trayAvailable = c.tray;
        auto window = Create();
        window->ShowAtStart();
        window->setGeometry(40, 50, 900, 700);
        if (c.maximised) {
            window->showMaximized();
        }
        if (c.byClose) {
            EXPECT_FALSE(window->close()) << c.what;
        } else {
            window->showMinimized();
        }
        QCoreApplication::processEvents();
        // Both ways must leave the window visible and minimised, not hidden.
        ASSERT_TRUE(window->isVisible() && window->isMinimized()) << c.what << ": on the taskbar";

        window->BringTheWindowUp();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->isMinimized()) << c.what;
        EXPECT_EQ(window->isMaximized(), c.maximised) << c.what;
        // A maximised window is checked by its normal geometry, which the maximise leaves
        // untouched.
        EXPECT_EQ(c.maximised ? window->normalGeometry() : window->geometry(), QRect(40, 50, 900, 700)) << c.what;
    }
}

TEST_F(MainWindowTest, AVisibleWindowIsLeftAloneByAShowRequest)
{
    auto window = Create();
    window->ShowAtStart();
    window->setGeometry(10, 20, 900, 700);
    // A different placement in the file; bringing up an already visible window must not read it.
    ASSERT_TRUE(WriteWindowPlacement(settingsFile, WindowState::Normal, {300, 300, 400, 400}).ok());
    window->BringTheWindowUp();
    EXPECT_EQ(window->geometry(), QRect(10, 20, 900, 700));
}

TEST_F(MainWindowTest, StartMinimisedStaysHiddenAndAnExitFromThereStoresMinimised)
{
    // An unknown key in the file must survive the exit's rewrite.
    dir.write("settings.ini", "[Settings]\r\nStartMin=1\r\nFutureKey=kept\r\n");
    auto window = Create();
    window->ShowAtStart();
    EXPECT_FALSE(window->isVisible());
    window->Exit1Click();
    // WindowState 1 is written for a window that was never shown, and the shown runs above write
    // 0.
    EXPECT_EQ(Ini("PosSave", "WindowState"), "1") << "the next start opens minimised";
    EXPECT_EQ(Ini("Settings", "StartMin"), "1");
    EXPECT_EQ(Ini("Settings", "FutureKey"), "kept");
}

TEST_F(MainWindowTest, StoredSettingsSurviveARunUnchanged)
{
    // Interval written as 0x10 is read as 16 and written back in decimal; the other values differ
    // from the defaults, so any loss would show.
    dir.write("settings.ini", "[Settings]\r\nInterval=0x10\r\nEventTimerTolerance=2\r\nSkin=Carbon\r\nAction=0\r\n"
                              "MinToTray=1\r\n[PosSave]\r\nLeft=5\r\nTop=6\r\nWidth=800\r\nHeight=700\r\n");
    auto window = Create();
    // The stored placement is the frame's, so frameGeometry matches it exactly.
    EXPECT_EQ(window->frameGeometry(), QRect(5, 6, 800, 700));
    EXPECT_EQ(window->Data().Settings().Interval, 16);
    EXPECT_TRUE(window->Data().Flags().MinToTray);
    window->ShowAtStart();
    window->Exit1Click();
    EXPECT_EQ(Ini("Settings", "Interval"), "16");
    EXPECT_EQ(Ini("Settings", "EventTimerTolerance"), "2");
    EXPECT_EQ(Ini("Settings", "Skin"), "Carbon");
    EXPECT_EQ(Ini("Settings", "Action"), "0");
    EXPECT_EQ(Ini("Settings", "MinToTray"), "1");
    for (const auto& [key, value] : {std::pair{"Left", "5"}, {"Top", "6"}, {"Width", "800"}, {"Height", "700"}}) {
        EXPECT_EQ(Ini("PosSave", key), value) << "the frame comes back as it was stored: " << key;
    }
}

// The letter after the single "&" of a caption, or nothing when it has none or more than one.
QChar Mnemonic(const QString& caption)
{
    const qsizetype at = caption.indexOf(u'&');
    // No '&', an '&' as the last character, or a second '&' after the first all give the null
    // QChar: "&&File" finds its second '&' at index 1 and gives nothing.
    if (at < 0 || at + 1 >= caption.size() || caption.indexOf(u'&', at + 1) >= 0) {
        return {};
    }
    // Lowercased so that 'F' and 'f' count as the same letter.
    return caption.at(at + 1).toLower();
}

// Every caption has one mnemonic, and none is used twice among them.
void ExpectOwnMnemonics(const QStringList& captions, const std::string& where)
{
    QString used;
    for (const QString& caption : captions) {
        const QChar letter = Mnemonic(caption);
        EXPECT_TRUE(letter.isLetter()) << where << ": " << caption.toStdString();
        EXPECT_FALSE(used.contains(letter)) << where << ": " << caption.toStdString() << " repeats a letter";
        used.append(letter);
    }
}

QStringList ActionCaptions(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions) {
        // Separators have no caption, so they are skipped.
        if (!action->isSeparator()) {
            captions.append(action->text());
        }
    }
    return captions;
}

TEST_F(MainWindowTest, EveryMenuAndButtonHasItsOwnMnemonic)
{
    auto window = Create();
    const QList<QAction*> bar = window->menuBar()->actions();
    // The three popup menus not reached from the menu bar: one from each tab and the tray icon's.
    QList<QMenu*> menus{window->Screens().Controls().SSPopupMenu, window->Scheduler().Controls().EventPopupMenu,
                        window->TrayIcon1()->contextMenu()};
    for (const QAction* item : bar) {
        menus.append(item->menu());
        // findChildren searches recursively by default, so submenus at any depth are collected.
        for (QMenu* sub : item->menu()->findChildren<QMenu*>()) {
            menus.append(sub);
        }
    }
    ExpectOwnMnemonics(ActionCaptions(bar), "the menu bar");
    for (const QMenu* menu : menus) {
        ExpectOwnMnemonics(ActionCaptions(menu->actions()), menu->title().toStdString());
    }

    // The tab's controls share the window with the menu bar, so they share its letters too.
    QStringList captions = ActionCaptions(bar);
    for (const QAbstractButton* button : window->Screens().findChildren<QAbstractButton*>()) {
        captions.append(button->text());
    }
    // Only a label with a buddy moves focus by its mnemonic, so only its letter competes with the
    // others.
    for (const QLabel* label : window->Screens().findChildren<QLabel*>()) {
        if (label->buddy()) {
            captions.append(label->text());
        }
    }
    ExpectOwnMnemonics(captions, "the Screensavers tab");
    QStringList eventCaptions = ActionCaptions(bar);
    for (const QAbstractButton* button : window->Scheduler().findChildren<QAbstractButton*>()) {
        // "+" stays as it is; a window of the tab's own ("Upcoming") has letters of its own.
        if (!button->text().isEmpty() && button->text().front().isLetter() && button->window() == window.get()) {
            eventCaptions.append(button->text());
        }
    }
    ExpectOwnMnemonics(eventCaptions, "the Event Scheduler tab");
    // The captions as drawn, with the '&' taken out.
    QStringList shown;
    for (const QString& caption : captions) {
        shown.append(QString(caption).remove(u'&'));
    }
    // Each of these must still read as this exact text once its '&' is removed.
    for (const char* caption :
         {"Find Screensavers", "Set: Active", "Remove", "Auto Rotate", "Interval Seconds", "Add Folders", "Order"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(caption))) << "a mnemonic adds only the \"&\": " << caption;
    }
}

// A daemon that answers when the test says so.
class FakeDaemon : public platform::ScreensaverDaemon
{
public:
    // The window's callback from CheckRunning, held until the test calls it with the daemon's
    // state.
    std::function<void(bool)> answer;
    int starts = 0;
    int everySession = 0;
    void CheckRunning(std::function<void(bool)> a) override { answer = std::move(a); }
    void Start() override { ++starts; }
    // Counts the call and always reports success.
    Status StartWithEverySession() override
    {
        ++everySession;
        return Status::Ok();
    }
};

TEST_F(MainWindowTest, ADaemonThatIsNotRunningIsToldOnceAndOfferedToStart)
{
    FakeDaemon fake;
    // The fixture gives this daemon to the next window created.
    daemon = &fake;
    auto window = Create();
    QAction* start = window->Menus().StartDaemon;
    // The callback is already stored once Create returns, so the question is asked during
    // construction.
    ASSERT_TRUE(fake.answer) << "asked at the start";
    EXPECT_FALSE(start->isVisible()) << "not offered before the answer";

    fake.answer(false);
    EXPECT_TRUE(window->StatusPanelText(2).startsWith(QStringLiteral("XScreenSaver is not running")))
        << window->StatusPanelText(2).toStdString();
    EXPECT_TRUE(start->isVisible());

    // The recorded messages answer No to the next question.
    messages.answer = false;
    start->trigger();
    EXPECT_EQ(fake.starts, 1);
    EXPECT_EQ(messages.yesNoQuestions,
              QStringList{QStringLiteral("Start XScreenSaver|Start XScreenSaver with every session from now on?")})
        << "with every session: asked, to be answered with Yes or No";
    EXPECT_TRUE(messages.questions.isEmpty()) << "not with OK and Cancel";
    EXPECT_EQ(fake.everySession, 0) << "declined";
    // Starting alone hides the item, whatever the answer to the every-session question.
    EXPECT_FALSE(start->isVisible()) << "started: no longer offered";

    // A second window, with a daemon that reports itself running: no item and no notice.
    window.reset();
    FakeDaemon running;
    daemon = &running;
    window = Create();
    running.answer(true);
    EXPECT_FALSE(window->Menus().StartDaemon->isVisible());
    EXPECT_FALSE(window->StatusPanelText(2).startsWith(QStringLiteral("XScreenSaver"))) << "nothing to tell";
    window.reset();
    // Calling the stored callback after its window is gone must do nothing.
    running.answer(false); // an answer after the window has gone reaches nothing
}

TEST_F(MainWindowTest, TheStatusBarShowsRotationSchedulingAndTheLatestMessage)
{
    auto window = Create();
    window->RefreshStatusBar();
    EXPECT_EQ(window->StatusPanelText(0),
              QStringLiteral("Auto Rotate: ON | Interval: 0 days, 1 hours, 0 minutes, 0 seconds"));
    EXPECT_EQ(window->StatusPanelText(1),
              QStringLiteral("Next Event: Ribbons in: 0 Day(s), 0 Hour(s), 3 Minute(s), and 0 Second(s)"));
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("Active: None"));

    // Unchecking the box updates panel 0 at once, without a RefreshStatusBar call.
    window->Screens().Controls().autoSwitchCheckBox->setChecked(false);
    EXPECT_EQ(window->StatusPanelText(0),
              QStringLiteral("Auto Rotate: OFF | Interval: 0 days, 1 hours, 0 minutes, 0 seconds"));
    // Unlike the rotation panel, the scheduling panel changes only at the next refresh.
    window->Scheduler().evtTimer()->stop(); // "Disable All Events"
    window->RefreshStatusBar();
    EXPECT_EQ(window->StatusPanelText(1), QStringLiteral("Event Schedules are OFF"));
}

// The status bar at the window widths people use, with a long path as the message: the rotation reads
// whole, the next event keeps its countdown where it can, and the path gives way in its middle. A refusal
// takes the room it needs and is read to its end.
TEST_F(MainWindowTest, AtTheUsualWidthsThePathGivesWayBeforeTheCountdownAndTheRotation)
{
    platform.setting = "/home/someone/.local/share/screensavers/a folder with a long name/and another one/"
                       "bubbles.scr";
    // In milliseconds, 2147483 seconds is 2147483000, still within a signed 32-bit int.
    dir.write("settings.ini", "[Settings]\r\nInterval=2147483\r\n"); // the longest rotation text
    auto window = Create();
    window->ShowAtStart();
    window->RefreshStatusBar();
    const auto* panels = window->findChild<StatusPanels*>();
    ASSERT_NE(panels, nullptr);
    // FittedText is what the label draws after eliding; text keeps the whole string.
    const auto shown = [panels](StatusPanels::Panel panel) { return panels->At(panel)->FittedText(); };
    const auto text = [panels](StatusPanels::Panel panel) { return panels->At(panel)->text(); };
    ASSERT_TRUE(text(StatusPanels::Scheduling).startsWith(QStringLiteral("Next Event: Ribbons in: 0 Day(s)")));
    IntervalSpinBox* box = window->Screens().Controls().IntervalBox;

    for (const int wide : {1024, 800}) {
        // Subtracts the frame's extra width so that the whole frame, not the client, is 1024 or
        // 800 wide.
        window->resize(wide - (window->frameGeometry().width() - window->width()), window->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(window->frameGeometry().width(), wide);
        EXPECT_EQ(shown(StatusPanels::Rotation), text(StatusPanels::Rotation)) << wide << ": the rotation reads whole";
        const QString path = shown(StatusPanels::Message);
        // The path is cut in its middle with U+2026, keeping the start of the text and the file's
        // extension.
        EXPECT_TRUE(path.startsWith(QStringLiteral("Act")) && path.endsWith(QStringLiteral(".scr")) &&
                    path.contains(QChar(0x2026)))
            << wide << ": " << path.toStdString();
        EXPECT_EQ(panels->At(StatusPanels::Message)->toolTip(), text(StatusPanels::Message))
            << "the tooltip holds the whole text";
        const QString next = shown(StatusPanels::Scheduling);
        // At 1024 everything fits; at 800 the event's name is replaced by the ellipsis while the
        // countdown stays.
        if (wide == 1024) {
            EXPECT_EQ(next, text(StatusPanels::Scheduling)) << "the next event reads whole";
        } else {
            EXPECT_TRUE(next.startsWith(QStringLiteral("Next Event: \u2026 in: 0 Day(s), 0 Hour(s)")))
                << "the name gives way before the countdown: " << next.toStdString();
        }

        // Typing 5, under the 10-second least interval, puts the whole refusal in the message
        // panel.
        box->Editor()->setText(QStringLiteral("5"));
        const QString refusal = shown(StatusPanels::Message);
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("You have entered an interval")) &&
                    refusal.endsWith(QStringLiteral("The least interval allowed is 10 seconds.")))
            << wide << ": " << refusal.toStdString();
        // A valid value takes the refusal back, and the active path returns in full.
        box->Editor()->setText(QStringLiteral("2147483"));
        EXPECT_EQ(text(StatusPanels::Message).toStdString(), "Active: " + *platform.setting);
        const QRect last = panels->At(StatusPanels::Message)->geometry();
        // The message panel's right edge must stay within the status bar.
        EXPECT_LE(last.x() + last.width(), panels->width());
    }
}

// A warning stays until the user acts or another warning comes: the results of the update check and of a
// rotation step wait meanwhile, and show when the warning is taken back.
TEST_F(MainWindowTest, AWarningStaysUntilTheUserActsAndRoutineResultsWait)
{
    FakeDaemon fake;
    daemon = &fake;
    auto window = Create();
    test::FakeHttpGet http;
    test::FakeWebBrowser browser;
    // Wires the update check to fakes; the factory makes a fake tick source, which the test
    // reaches again through a dynamic_cast.
    window->ConnectUpdateCheck({http, browser, "https://updates.example/v.ver",
                                [] { return std::unique_ptr<TickSource>(new test::FakeTickSource); }});
    window->ShowAtStart();
    auto& updateTimer = dynamic_cast<test::FakeTickSource&>(window->Updates()->UpdateTimer());
    // Runs one whole check: advance the timer by its current interval, then answer with no
    // response.
    const auto checkFails = [&] {
        updateTimer.Advance(updateTimer.Interval());
        http.Answer({platform::HttpResponse::Outcome::Failed, 0, ""});
    };
    const QString failed = QStringLiteral("Update check failed: no answer from the update server");
    // Two screensavers, so that a rotation step has something to switch to.
    window->Screens().AddScreensaverFiles({"/s/a.scr", "/s/b.scr"});

    // The daemon's not-running notice is a warning, which holds the panel.
    fake.answer(false);
    const QString notRunning = QStringLiteral("XScreenSaver is not running: start it from the Screensavers menu");
    EXPECT_EQ(window->StatusPanelText(2), notRunning);
    checkFails();
    EXPECT_EQ(window->StatusPanelText(2), notRunning) << "the update check's result waits";
    window->Screens().switchTimerTimer();
    EXPECT_EQ(window->StatusPanelText(2), notRunning) << "so does a rotation step's";

    // The user's act releases the warning, so the next routine result can show.
    window->UserActs();
    checkFails();
    EXPECT_EQ(window->StatusPanelText(2), failed) << "once the user has acted, a failed check says it failed";

    // A refusal typed by the user takes the place of anything, and stays.
    IntervalSpinBox* box = window->Screens().Controls().IntervalBox;
    // Focus and selection make the typed 5 replace the whole value.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("5"));
    const QString refusal = window->StatusPanelText(2);
    EXPECT_TRUE(refusal.endsWith(QStringLiteral(" The least interval allowed is 10 seconds.")))
        << refusal.toStdString();
    window->Screens().switchTimerTimer();
    checkFails();
    EXPECT_EQ(window->StatusPanelText(2), refusal) << "within seconds and hours alike";
    QTest::keyClick(box, Qt::Key_Return);
    // Return replaces the refused value with the last accepted one, 3600.
    EXPECT_EQ(box->text(), QStringLiteral("3600"));
    EXPECT_EQ(window->StatusPanelText(2), failed) << "the refused value gone, the latest result shows";
}

// The user who chose "Exit" is there to read a box: it names each file, why it was not written, and where
// its content went instead.
TEST_F(MainWindowTest, AnExitThatCannotSaveSaysSoOnceAndStillEnds)
{
    // A data folder that does not exist makes every write fail.
    dataFolder = dir.path() + "/missing/";
    const std::string copies = dir.path() + "/copies";
    std::filesystem::create_directories(copies);
    // The folders where unwritten content is saved instead.
    copyFolders = {copies};
    auto window = Create();
    window->ShowAtStart();
    window->Data().Settings().Interval = 1234;
    window->Exit1Click();
    EXPECT_EQ(exits, 1);
    // The failures of both files come in a single box.
    ASSERT_EQ(messages.errors.size(), 1);
    for (const char* name : {"settings.ini", "events.dat"}) {
        const std::string file = dataFolder + name;
        // The copy's name comes from UnsavedCopyName with the file's path and the fake clock's
        // time, so the test can predict it.
        const std::string copy = copies + "/" + UnsavedCopyName(file, clock.now);
        EXPECT_TRUE(messages.errors.front().contains(QString::fromStdString(
            "Unable to write to " + file +
            " (the file cannot be created: No such file or directory). Its new content was saved as " + copy + ".")))
            << messages.errors.front().toStdString();
        EXPECT_TRUE(std::filesystem::exists(copy)) << copy;
    }
    // The copy of the settings must hold the Interval key.
    EXPECT_NE(ReadIniValues(copies + "/" + UnsavedCopyName(dataFolder + "settings.ini", clock.now))
                  .Get("Settings", "Interval"),
              std::nullopt);
    // The box's text must also appear as one of the trace lines.
    EXPECT_NE(std::find(debug.lines.begin(), debug.lines.end(), messages.errors.front().toStdString()),
              debug.lines.end())
        << "the developer's trace has it too";
}

// A close request (a second start's "/CLOSE", a signal, the session's end) that comes while the exit's
// box waits for a click ends the program there and then, without saving everything a second time.
TEST_F(MainWindowTest, ACloseRequestWhileTheExitsBoxWaitsEndsTheProgramWithoutASecondSave)
{
    dataFolder = dir.path() + "/missing/";
    const std::string copies = dir.path() + "/copies";
    std::filesystem::create_directories(copies);
    copyFolders = {copies};
    auto window = Create();
    window->ShowAtStart();
    // Runs while the error box is showing, as a close request arriving at that moment would.
    messages.whileErrorShows = [&] {
        window->EndSession();
        EXPECT_EQ(exits, 1) << "ended while the box is open";
    };
    window->ExitClickedByUser();
    // Still one exit and one box: the inner end neither saved again nor exited twice.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(messages.errors.size(), 1);
    // The folder lines, the list, the events and the settings: one copy each.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(copies), {}), 4);
}

// The desktop session's end: a save request writes everything and the program goes on; the end itself
// runs the exit, telling a failure on the error output rather than in a box nobody may be there to close.
TEST_F(MainWindowTest, TheSessionsSaveRequestAndEndLoseNothing)
{
    auto window = Create();
    window->ShowAtStart();
    window->Data().Screensavers().AddScreensaverRow("/s/kept.scr");
    // A save request writes the screensaver list, one path per CRLF-ended line.
    window->SaveSession();
    EXPECT_EQ(dir.read("ssList.txt"), "/s/kept.scr\r\n");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(exits, 0) << "a save request does not end the program";

    window->Data().Screensavers().AddScreensaverRow("/s/later.scr");
    // The session's end runs the whole exit, writing the row added since the save.
    window->EndSession();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(dir.read("ssList.txt"), "/s/kept.scr\r\n/s/later.scr\r\n");
    EXPECT_EQ(Ini("PosSave", "WindowState"), "0");
    window->EndSession(); // the end of the session after an exit changes nothing
    EXPECT_EQ(exits, 1);

    // An unwritable folder: at the session's end the failure goes to the error output, not to a
    // box.
    dataFolder = dir.path() + "/missing/";
    auto unwritable = Create();
    unwritable->EndSession();
    // The exit count adds up across windows, so the second window's end makes it 2.
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(messages.errors.isEmpty()) << "no box at the session's end";
}

} // namespace
} // namespace kelvane::ui
