/*
 * Sends each action on one file through a single file check before it touches the setting or the
 * shell, and reports to listeners. Writes and clears end in ShowWritten, which reads the setting
 * again so that listeners see what it holds, then passes on any write error. m_activeText keeps
 * the last read and feeds RunActiveScreensaver.
 */
#include "library/ActiveScreensaver.h"

#include <algorithm>

namespace kelvane {

std::string MissingScreensaverText(const std::string& path)
{
    return "Screensaver file is missing, nothing done: " + path;
}

std::optional<std::string> PathForAction(SelectionNeed need, const std::vector<std::string>& selectedPaths)
{
    // An empty selection fails for either need; ExactlyOne also refuses two or more rows, while
    // AtLeastOne takes the first of any number.
    if (selectedPaths.empty() || (need == SelectionNeed::ExactlyOne && selectedPaths.size() != 1)) {
        return std::nullopt;
    }
    return selectedPaths.front();
}

ActiveScreensaverControl::ActiveScreensaverControl(platform::ScreensaverSetting& setting, platform::Shell& shell,
                                                   platform::ProcessesAndInput& processes)
    : m_setting(setting), m_shell(shell), m_processes(processes)
{}

void ActiveScreensaverControl::AddListener(ActiveScreensaverListener* listener)
{
    // A null listener, or one already added, is ignored, so no listener is told twice.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void ActiveScreensaverControl::RemoveListener(ActiveScreensaverListener* listener)
{
    // Removing a listener that was never added does nothing.
    std::erase(m_listeners, listener);
}

void ActiveScreensaverControl::GetActiveScreenSaverForDisplay()
{
    const std::string path = m_setting.ReadActiveScreensaverPath();
    m_activeText = path.empty() ? NoActiveScreensaver : path;
    // A copy: a listener may remove itself while it is told.
    for (ActiveScreensaverListener* listener : std::vector(m_listeners)) {
        listener->ActiveScreensaverChanged(m_activeText);
    }
}

void ActiveScreensaverControl::TellProblem(const std::string& message)
{
    for (ActiveScreensaverListener* listener : std::vector(m_listeners)) {
        listener->ActiveScreensaverProblem(message);
    }
}

bool ActiveScreensaverControl::FileIsThere(const std::string& path)
{
    if (m_shell.ScreensaverFileExists(path)) {
        return true;
    }
    TellProblem(MissingScreensaverText(path));
    return false;
}

void ActiveScreensaverControl::ShowWritten(const Status& written)
{
    // What the setting holds now, whether or not the write took; then why it did not.
    GetActiveScreenSaverForDisplay();
    if (!written) {
        TellProblem(written.message());
    }
}

bool ActiveScreensaverControl::ActivateScreensaver(const std::string& path)
{
    if (!FileIsThere(path)) {
        return false;
    }
    // Gives true once the file is found, even when the write fails; that failure reaches listeners
    // only.
    ShowWritten(m_setting.WriteActiveScreensaverPath(path));
    return true;
}

bool ActiveScreensaverControl::ActivateScreensaverInPlace(const std::string& path)
{
    if (!FileIsThere(path)) {
        return false;
    }
    // Kept so that the in-place show follows only a write that took.
    const Status written = m_setting.WriteActiveScreensaverPath(path);
    ShowWritten(written);
    // Only what the setting now holds: a screen showing a file the setting does not name would disagree
    // with the list.
    if (written) {
        m_shell.ShowInPlaceOfRunning(path);
    }
    return true;
}

bool ActiveScreensaverControl::RunScreensaverFile(const std::string& path)
{
    if (!FileIsThere(path)) {
        return false;
    }
    // No refresh here: running a file leaves the setting unchanged.
    m_shell.RunScreensaverFile(path);
    return true;
}

bool ActiveScreensaverControl::ConfigureScreensaverFile(const std::string& path)
{
    if (!FileIsThere(path)) {
        return false;
    }
    m_shell.ConfigureScreensaverFile(path);
    return true;
}

void ActiveScreensaverControl::SetNone()
{
    ShowWritten(m_setting.ClearActiveScreensaverPath());
}

void ActiveScreensaverControl::SetBlank()
{
    // The blank screensaver's path is written without FileIsThere, so "Set: Blank" never reports a
    // missing file.
    ShowWritten(m_setting.WriteActiveScreensaverPath(m_setting.BlankScreensaver()));
}

void ActiveScreensaverControl::RunActiveScreensaver()
{
    // Empty means no read yet, and "None" means none is set. Otherwise the remembered path goes
    // through the file check, so a file removed since the last read is reported missing.
    if (!m_activeText.empty() && m_activeText != NoActiveScreensaver) {
        RunScreensaverFile(m_activeText);
    }
}

bool ActiveScreensaverControl::CloseRunningScreensaver(const std::vector<std::string>& listPaths)
{
    for (const std::string& path : listPaths) {
        // The first path whose process is found ends the loop, so the input is sent at most once
        // per call.
        if (m_processes.FindProcessByExeName(path)) {
            // The input goes to the desktop, not to the process found; the process is never killed.
            m_processes.SendScreensaverExitInput();
            return true;
        }
    }
    return false;
}

} // namespace kelvane
