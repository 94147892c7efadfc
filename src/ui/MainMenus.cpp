/*
 * Builds the main window's menu bar and a separate tray menu, and hands back the actions in one
 * struct so the window can connect and update them. The captions for sort, undo and redo come from
 * the list texts; the rest are fixed. The struct's pointers own nothing: the menus belong to the
 * window through Qt's parent tree.
 */
#include "ui/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kelvane::ui {
namespace {

// Every option toggle in both menus goes through here, so each is checkable from the start and
// stays unchecked until something sets it.
QAction* Checkable(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    return action;
}

} // namespace

MainMenus BuildMainMenus(QMainWindow* window, const ScreensaverListTexts& listTexts)
{
    MainMenus m;
    QMenuBar* bar = window->menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addSeparator();
    m.Exit1 = file->addAction(QStringLiteral("E&xit"));

    QMenu* screensavers = bar->addMenu(QStringLiteral("&Screensavers"));
    m.ScreensaverSettings = screensavers->addAction(QStringLiteral("Screensaver &Settings"));
    screensavers->addSeparator();
    m.LoadFromDiskFile = screensavers->addAction(QStringLiteral("&Load from Disk File.."));
    m.ExportToDiskFile = screensavers->addAction(QStringLiteral("&Export to Disk File.."));
    screensavers->addSeparator();
    m.SortByName = screensavers->addAction(QString::fromStdString(listTexts.SortByName));
    m.Undo = screensavers->addAction(QString::fromStdString(listTexts.Undo));
    m.Undo->setShortcut(QKeySequence::Undo);
    m.Redo = screensavers->addAction(QString::fromStdString(listTexts.Redo));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    m.Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Both start disabled; something must enable them once there is a change to undo or redo.
    m.Undo->setEnabled(false);
    m.Redo->setEnabled(false);
    screensavers->addSeparator();
    m.RunScreensaver = screensavers->addAction(QStringLiteral("&Run Screensaver"));
    m.StartDaemon = screensavers->addAction(QStringLiteral("Start &XScreenSaver"));
    // Hidden at start, so the command does not appear until something shows it.
    m.StartDaemon->setVisible(false);

    QMenu* settings = bar->addMenu(QStringLiteral("Se&ttings"));
    m.AutoRunatStartup1 = Checkable(settings, QStringLiteral("&Run at Window Startup"));
    m.MinimizetoSystemTray1 = Checkable(settings, QStringLiteral("&Minimize to System Tray"));
    m.StartMinimized1 = Checkable(settings, QStringLiteral("&Start Minimized"));
    m.StartMaximized1 = Checkable(settings, QStringLiteral("Start Ma&ximized"));
    settings->addSeparator();
    QMenu* logging = settings->addMenu(QStringLiteral("Event &Logging"));
    m.loggingEnabled = Checkable(logging, QStringLiteral("&Enabled"));
    m.SaveLogtoDisk = Checkable(logging, QStringLiteral("&Save on Close"));
    settings->addSeparator();

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    m.GetScreensavers = help->addAction(QStringLiteral("&Get Screensavers"));
    m.UpdateNotifications = Checkable(help, QStringLiteral("&Update Notifications"));
    m.OnlineHelp = help->addAction(QStringLiteral("&Online Help"));
    help->addSeparator();
    m.About = help->addAction(QStringLiteral("&About"));

    // The tray menu is not in the menu bar; the window owns it as its Qt parent, and it repeats
    // four of the settings toggles as separate actions.
    m.trayPopupMenu = new QMenu(window);
    m.ShowWindow1 = m.trayPopupMenu->addAction(QStringLiteral("&Show Window"));
    m.trayPopupMenu->addSeparator();
    m.TrayAutoRun = Checkable(m.trayPopupMenu, QStringLiteral("&Run at Window Startup"));
    m.TrayMinimizeToTray = Checkable(m.trayPopupMenu, QStringLiteral("&Minimize to System Tray"));
    m.TrayStartMinimized = Checkable(m.trayPopupMenu, QStringLiteral("S&tart Minimized"));
    m.TrayStartMaximized = Checkable(m.trayPopupMenu, QStringLiteral("Start Ma&ximized"));
    m.trayPopupMenu->addSeparator();
    m.TrayAbout = m.trayPopupMenu->addAction(QStringLiteral("&About"));
    m.TrayExit = m.trayPopupMenu->addAction(QStringLiteral("&Exit"));
    return m;
}

} // namespace kelvane::ui
