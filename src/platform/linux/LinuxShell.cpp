/*
 * Carries out the desktop actions for a screensaver file on Linux: checking it exists, running it,
 * configuring it, showing it in a file manager, and copying its path. Each action works on the
 * name that LocalScreensaverFile gives for the path. NameCanBeStarted rejects names that are not
 * UTF-8 before any program is started. When an XScreenSaver backend is present, it handles the
 * blank screen and the hacks. Other files then wait until any screensaver that is ending has gone.
 * Without a backend, ScreensaverCommand builds a Wine or direct command that runs detached.
 * File-manager requests go over D-Bus without blocking and fall back to opening the folder, and
 * every failure goes through Tell, which does nothing when no notices were given.
 */
#include "platform/linux/LinuxShell.h"

#include "common/FileNames.h"
#include "common/TextEncoding.h"
#include "platform/linux/WineDrive.h"
#include "platform/linux/XScreenSaverBackend.h"
#include "platform/qt/QtText.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace kelvane::platform {
namespace {

// Starts the first entry with the rest as its arguments and does not wait. An empty list, which
// ScreensaverCommand returns when nothing can run the file, is dropped without a word.
void StartDetached(const QStringList& command)
{
    if (!command.isEmpty()) {
        QProcess::startDetached(command.front(), command.mid(1));
    }
}

} // namespace

bool LinuxShell::ScreensaverFileExists(const std::string& path)
{
    if (m_xscreensaver && path == XScreenSaverBlankScreen) {
        return true; // never a file, which a relative name would look for in the working folder
    }
    // A hack is checked through the full-path program from HackProgram. Any other file is checked
    // through its local name.
    if (m_xscreensaver && m_xscreensaver->IsHack(path)) {
        return QFileInfo(m_xscreensaver->HackProgram(path)).isFile();
    }
    std::error_code ec;
    // The error_code overload turns a missing or unreadable file into false instead of an
    // exception.
    return std::filesystem::is_regular_file(LocalScreensaverFile(path), ec);
}

QStringList LinuxShell::ScreensaverCommand(const std::string& path, bool configure)
{
    // UTF-8 is checked on the local name because that name, not the given path, becomes the
    // program's argument.
    const std::string local = LocalScreensaverFile(path);
    if (!IsValidUtf8(local)) {
        return {};
    }
    // A full path, so that a name starting with "-" or holding no "/" is never looked up or read as an
    // option, by wine as by the program itself.
    const QString file = QFileInfo(FromUtf8(local)).absoluteFilePath();
    // For example, a local "saver.scr" with configure set gives {wine, "/full/path/saver.scr",
    // "/c"}. The same file without configure gives "/s" as the last argument.
    if (EndsWithScr(local)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty()) {
            return {};
        }
        return {wine, file, configure ? QStringLiteral("/c") : QStringLiteral("/s")};
    }
    if (configure) {
        return {}; // native programs have no common way to open their settings
    }
    return {file};
}

void LinuxShell::RunScreensaverFile(const std::string& path)
{
    if (!NameCanBeStarted(path)) {
        return;
    }
    if (!m_xscreensaver) {
        StartDetached(ScreensaverCommand(path, false));
        return;
    }
    // The blank screen is checked before IsHack, since it is never a file the hack list could
    // match.
    if (path == XScreenSaverBlankScreen) {
        m_xscreensaver->BlankNow();
        return;
    }
    if (m_xscreensaver->IsHack(path)) {
        m_xscreensaver->RunHack(path);
        return;
    }
    // Not before a screensaver that is being ended has gone: the input that ends it would end this one.
    m_xscreensaver->AfterEnding([command = ScreensaverCommand(path, false)] { StartDetached(command); });
}

void LinuxShell::ShowInPlaceOfRunning(const std::string& path)
{
    if (m_xscreensaver) {
        m_xscreensaver->ShowInPlace(path);
    }
}

void LinuxShell::ConfigureScreensaverFile(const std::string& path)
{
    // Hacks are handled before NameCanBeStarted, so a hack's name never goes through the UTF-8
    // check here.
    if (m_xscreensaver && m_xscreensaver->IsHack(path)) {
        // A hack's options are in XScreenSaver's settings window, which cannot be opened on one hack.
        const std::string name = ExecutableFileName(path);
        // Uses the file name itself when the hack list has no label for it.
        const std::string label = m_xscreensaver->Hacks().LabelOf(name).value_or(name);
        if (const Status opened = m_xscreensaver->OpenSettings(); !opened) {
            Tell("The options of \"" + label + "\" cannot be opened: " + opened.message());
        } else {
            Tell("XScreenSaver's settings are opening: the options of \"" + label + "\" are under its entry there");
        }
        return;
    }
    if (!NameCanBeStarted(path)) {
        return;
    }
    const QStringList command = ScreensaverCommand(path, true);
    if (command.isEmpty()) {
        // NameCanBeStarted has already ruled out non-UTF-8 names. An empty command here therefore
        // means either a ".scr" file without Wine or a native program, which has no configure
        // command.
        const bool windowsProgram = EndsWithScr(path);
        Tell(windowsProgram ? "The options of " + path + " cannot be opened: Wine is not installed"
                            : path + " has no options that Kelvane can open: it is neither a Windows screensaver "
                                     "nor one of XScreenSaver's");
        return;
    }
    if (!QProcess::startDetached(command.front(), command.mid(1))) {
        Tell("The options of " + path + " cannot be opened: " + command.front().toStdString() +
             " could not be started");
    }
}

bool LinuxShell::NameCanBeStarted(const std::string& path)
{
    if (IsValidUtf8(LocalScreensaverFile(path))) {
        return true;
    }
    Tell(path + " cannot be started: its name is not UTF-8, and a program's arguments would change it");
    return false;
}

void LinuxShell::OpenScreensaverControlPanel()
{
    // A failed Status counts as false, so the desktop candidates below are still tried.
    if (m_xscreensaver && m_xscreensaver->OpenSettings()) {
        return;
    }
    // The settings programs of the desktops that have a screensaver of their own, most specific first.
    const QStringList candidates[] = {
        {QStringLiteral("xfce4-screensaver-preferences")},
        {QStringLiteral("mate-screensaver-preferences")},
        {QStringLiteral("cinnamon-settings"), QStringLiteral("screensaver")},
        {QStringLiteral("xscreensaver-settings")},
        {QStringLiteral("xscreensaver-demo")},
    };
    // The first program found on the search path wins, and any extra entries, such as
    // "screensaver" for cinnamon-settings, are passed as its arguments.
    for (const QStringList& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.front());
        if (!program.isEmpty()) {
            StartDetached(QStringList{program} + candidate.mid(1));
            return;
        }
    }
    Tell("No screensaver settings program is installed on this desktop");
}

void LinuxShell::ShowFileProperties(const std::string& path)
{
    AskFileManager(QStringLiteral("ShowItemProperties"), LocalScreensaverFile(path), "show the properties of " + path);
}

void LinuxShell::ShowFileInFolder(const std::string& path)
{
    AskFileManager(QStringLiteral("ShowItems"), LocalScreensaverFile(path), "show " + path + " in its folder");
}

void LinuxShell::CopyPathToClipboard(const std::string& path)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(FromUtf8(path));
    }
}

void LinuxShell::AskFileManager(const QString& method, const std::string& path, const std::string& what)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        OpenContainingFolder(path, what);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    // Both FileManager1 methods take a list of URIs and a startup id, which is sent empty here.
    call << QStringList{QUrl::fromLocalFile(FromUtf8(path)).toString()} << QString();
    // Asynchronous: a file manager that is slow to start must not freeze the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), this);
    // Path and description are copied into the lambda because it runs after this method has
    // returned. A D-Bus error, including the timeout, falls back to opening the folder.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, path, what] {
        if (watcher->isError()) {
            OpenContainingFolder(path, what);
        }
        watcher->deleteLater();
    });
}

void LinuxShell::OpenContainingFolder(const std::string& path, const std::string& what)
{
    // Takes the folder part of the file's path, for example "/a/b" for "/a/b/saver.scr". That
    // folder is opened even when the file itself is missing.
    const QString folder = QFileInfo(FromUtf8(path)).absolutePath();
    if (!QDir(folder).exists()) {
        Tell("Kelvane cannot " + what + ": the folder " + folder.toStdString() + " does not exist");
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        Tell("Kelvane cannot " + what + ": no file manager answers, and no program that opens folders is installed");
    }
}

void LinuxShell::Tell(const std::string& text)
{
    if (m_notices) {
        m_notices->Report(text);
    }
}

} // namespace kelvane::platform
