/*
 * Loads and saves the program's own files in its data folder: the screensaver list, its
 * not-in-rotation marks, the folder lines, the events, the settings and the event log. A load that
 * finds a file present but unreadable records it in m_leftAlone and adds one start problem, and
 * from then on LeftAlone turns every write of that file into an error for the session. Between
 * full saves, a scheduler pass's progress goes to the events journal, and each full write of the
 * events file is reported back to it. SaveAll passes each file through SaveFile with one SaveRound
 * shared by all the calls, so a failed write leaves an unsaved copy and one distinct failure text.
 */
#include "program/ProgramData.h"

#include "common/FileIO.h"
#include "library/ListFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace kelvane {

// m_iconCache is built before m_screensavers uses it, and m_dataFolder before m_eventsJournal uses
// it, only because the header declares those members in that order.
ProgramData::ProgramData(std::string dataFolder, Services services, UnsavedCopyFolders unsavedCopyFolders)
    : m_dataFolder(std::move(dataFolder)), m_services(services), m_unsavedCopyFolders(std::move(unsavedCopyFolders)),
      m_iconCache(services.Icons), m_screensavers(m_iconCache), m_folderEncoding(DefaultListFileEncoding()),
      m_eventsJournal(EventsFileName(m_dataFolder), services.LocalClock)
{}

std::string ProgramData::SettingsFile() const
{
    return SettingsFileName(m_dataFolder);
}

std::string ProgramData::ScreensaverListFile() const
{
    return m_dataFolder + ScreensaverListFileBaseName;
}

std::string ProgramData::FolderListFile() const
{
    return m_dataFolder + FolderListFileBaseName;
}

std::string ProgramData::NotInRotationFile() const
{
    return m_dataFolder + NotInRotationFileBaseName;
}

std::string ProgramData::EventsFile() const
{
    return EventsFileName(m_dataFolder);
}

std::string ProgramData::EventLogFile() const
{
    return EventLogFileName(m_dataFolder);
}

void ProgramData::LeaveAlone(const std::string& file, std::string why)
{
    // A later reason for the same file replaces the earlier one, so the map holds one reason per
    // file.
    m_leftAlone[file] = std::move(why);
}

void ProgramData::LeaveUnreadableAlone(const std::string& file, const std::string& why)
{
    // A file that is there but cannot be read (it belongs to another user, say) still holds the user's
    // data: writing the empty or default table over it at the exit would lose it for good.
    LeaveAlone(file, "it could not be read at the start (" + why + ")");
    // Each call adds its own text, so a file should reach this only once per start.
    m_startProblems.push_back(file + " could not be read: " + why +
                              ". Kelvane leaves it as it is and does not write it until the next start.");
}

Status ProgramData::LeftAlone(const std::string& file) const
{
    const auto found = m_leftAlone.find(file);
    // A file with no entry may be written.
    if (found == m_leftAlone.end()) {
        return Status::Ok();
    }
    return Status::Error(file + " was not written: " + found->second + ".");
}

void ProgramData::LoadListFiles(const std::string& windowsFolder, const std::string& programFolder)
{
    const auto unreadable = [this](const std::string& file, const std::string& why) {
        LeaveUnreadableAlone(file, why);
    };
    // A missing file is not a problem: the list stays empty, and the save creates the file.
    if (FileExists(ScreensaverListFile())) {
        if (const Status read = m_screensavers.LoadListFromFile(ScreensaverListFile()); !read) {
            unreadable(ScreensaverListFile(), read.message());
        }
    }
    // Without a file of marks every row is in rotation; one that cannot be read is kept as it is.
    if (FileExists(NotInRotationFile())) {
        if (const Status read = m_inRotation.LoadFromFile(NotInRotationFile()); !read) {
            unreadable(NotInRotationFile(), read.message());
        }
    }
    // These are the default lines. For example, with '/' as the separator, "/win" gives "/win" and
    // "/win/System32". A readable folder list replaces them entirely.
    m_folderLines = {windowsFolder,
                     windowsFolder + static_cast<char>(std::filesystem::path::preferred_separator) + "System32"};
    if (!programFolder.empty()) {
        m_folderLines.push_back(programFolder);
    }
    if (FileExists(FolderListFile())) {
        if (auto read = ReadListFile(FolderListFile())) {
            const ListFileText& text = read.value();
            // The file's encoding is kept only when a byte order mark showed it, so that a save
            // writes it back the same way. This must come before the move below, which empties the
            // lines that text refers to.
            m_folderEncoding = text.HadByteOrderMark ? text.Encoding : DefaultListFileEncoding();
            m_folderLines = std::move(read).value().Lines;
        } else {
            // The default lines stay in use, but the file is left alone, so they are never written
            // over it.
            unreadable(FolderListFile(), read.message());
        }
    }
}

EventsLoadResult ProgramData::LoadEventTable()
{
    EventsLoadResult result;
    if (FileExists(EventsFile())) {
        result = LoadEvents(EventsFile(), m_events, m_services.Zone, m_services.Regional);
        // The progress of the scheduler's passes since the file was last written.
        m_eventsJournal.Replay(m_events, result, m_services.Zone, m_services.Regional.Read());
        const std::string problem = result.Problem.value_or(std::string());
        if (result.Unreadable) {
            LeaveUnreadableAlone(EventsFile(), problem);
        } else if (result.Problem) {
            std::string told = EventsFile() + " is damaged (" + problem +
                               "). Kelvane loaded the events it could read (" + std::to_string(result.RowsAdded) + ")";
            if (result.BackupFile) {
                told += " and kept the damaged file as " + *result.BackupFile + ".";
            } else {
                const std::string why = result.BackupProblem.value_or(std::string());
                LeaveAlone(EventsFile(), "it is damaged, and no copy of it could be kept (" + why + ")");
                told += ". No copy of it could be kept (" + why +
                        "), so Kelvane leaves it as it is and does not write it until the next start.";
            }
            m_startProblems.push_back(std::move(told));
        }
    } else {
        // No file means the example events. Nothing is left alone, so the first save creates the
        // file.
        CreateDefaultEvents(m_events, m_services.LocalClock, m_services.Regional);
    }
    // The first row is selected, or -1 when the table is empty.
    m_events.SelectedIndex = m_events.Rows.empty() ? -1 : 0;
    return result;
}

Status ProgramData::SaveEventTable()
{
    if (Status leftAlone = LeftAlone(EventsFile()); !leftAlone) {
        return leftAlone;
    }
    EventsFileFingerprint written;
    // The fingerprint of what was written tells the journal which state of the file its later
    // records build on.
    Status saved = SaveEvents(EventsFile(), m_events, m_services.Zone, m_services.Regional, &written);
    if (saved) {
        m_eventsJournal.FileWritten(m_events, written);
    }
    return saved;
}

Status ProgramData::SaveEventProgress(const std::vector<size_t>& rows)
{
    if (Status leftAlone = LeftAlone(EventsFile()); !leftAlone) {
        return leftAlone;
    }
    // A progress record is enough only when the journal took it and is not due to be folded.
    // Otherwise the whole table is written, and FileWritten lets the journal start again from that
    // file.
    if (m_eventsJournal.Record(m_events, rows, m_services.Zone, m_services.Regional.Read()) &&
        !m_eventsJournal.FoldDue()) {
        return Status::Ok();
    }
    return SaveEventTable();
}

void ProgramData::LoadSettings(const IniValues& stored)
{
    if (!stored.ReadProblem().empty()) {
        // The settings are still read below, so defaults fill in, but the file itself is never
        // written in this session.
        LeaveUnreadableAlone(SettingsFile(), stored.ReadProblem());
    }
    m_settings = ReadProgramSettings(stored, m_settings.Action);
    m_log.MaxLogLines = m_settings.MaxLogLines;
    m_log.LogIsOn = m_settings.LogIsOn;
    m_log.SaveLog = m_settings.SaveLog;
    if (m_log.SaveLog) {
        // The log's file is read only when the log is kept across runs.
        m_log.LoadFile(EventLogFile());
    }
}

void ProgramData::AddLogStartupHeader(const std::string& nowText)
{
    if (m_log.SaveLog) {
        m_log.AddStartupHeader(nowText, m_settings.EventTimerEnabled, m_settings.EventTimerInterval,
                               m_settings.ToleranceSeconds);
    }
}

struct ProgramData::SaveRound
{
    DateTime Moment;
    std::optional<std::vector<std::string>> CopyFolders; // asked once, when the first copy is needed
    std::vector<std::string> Failures;
};

void ProgramData::SaveFile(SaveRound& round, const std::string& file, const FileContent& content,
                           const std::function<Status()>& write)
{
    // A left-alone file skips the write, and its reason becomes the failure; its current content
    // is still copied aside below.
    Status status = LeftAlone(file);
    if (status) {
        status = write();
    }
    if (status) {
        return;
    }
    // Kept rather than lost when the program ends.
    std::string told = status.message();
    if (const Result<std::string> bytes = content()) {
        if (!round.CopyFolders) {
            // The folders are asked for at most once per round. Without a provider there are no
            // folders, and KeepUnsavedCopy then reports that the copy was not made.
            round.CopyFolders = m_unsavedCopyFolders ? m_unsavedCopyFolders() : std::vector<std::string>();
        }
        const Result<std::string> copy = KeepUnsavedCopy(file, bytes.value(), *round.CopyFolders, round.Moment);
        // A period is added only when the message lacks one, e.g. "X was not written: why." is
        // left as it is.
        told += told.ends_with('.') ? "" : ".";
        told += copy ? " Its new content was saved as " + copy.value() + "."
                     : " Its new content could not be saved anywhere else either (" + copy.message() + ").";
    }
    // Two files failing for the same text are told once.
    if (std::find(round.Failures.begin(), round.Failures.end(), told) == round.Failures.end()) {
        round.Failures.push_back(std::move(told));
    }
}

std::vector<std::string> ProgramData::SaveAll(const WindowSnapshot& window)
{
    SaveRound round{m_services.LocalClock.Now(), std::nullopt, {}};
    // The lines are serialized when they are asked for, both for the write and for an unsaved
    // copy.
    const FileContent folderLines = [this] { return Result(SerializeListFile(m_folderLines, m_folderEncoding)); };
    SaveFile(round, FolderListFile(), folderLines, [&] {
        const Status written = WriteFileAtomically(FolderListFile(), folderLines().value());
        return written ? written : Status::Error(UnableToWrite(FolderListFile(), written.message()));
    });
    SaveFile(
        round, ScreensaverListFile(), [this] { return Result(m_screensavers.ListFileBytes()); },
        [this] { return m_screensavers.SaveListToFile(ScreensaverListFile()); });
    // Only beside a list written now: the marks are kept for the listed paths, and a list left alone
    // lists none in this session.
    if (!IsLeftAlone(ScreensaverListFile()) || IsLeftAlone(NotInRotationFile())) {
        SaveFile(
            round, NotInRotationFile(), [this] { return Result(m_inRotation.FileBytes(m_screensavers.Paths())); },
            [this] { return m_inRotation.SaveToFile(NotInRotationFile(), m_screensavers.Paths()); });
    }
    // SaveEventTable checks again whether the file is left alone, and updates the journal after it
    // writes.
    SaveFile(
        round, EventsFile(),
        [this] { return SerializeEvents(m_events.Rows, m_services.Zone, m_services.Regional.Read()); },
        [this] { return SaveEventTable(); });

    // Every key of the settings, the window's placement among them, goes into the file in one write.
    m_settings.LogIsOn = m_log.LogIsOn;
    m_settings.SaveLog = m_log.SaveLog;
    IniFileEdit settings(SettingsFile());
    PutProgramSettings(settings, m_flags, m_settings);
    PutColumnWidths(settings, window.Maximized, window.ColumnWidths);
    PutWindowPlacement(settings, window.State, window.NormalRect);
    SaveFile(
        round, SettingsFile(), [&settings] { return Result(settings.Content()); },
        [&settings] { return settings.Commit(); });
    // The failures are added before the log is written, so the log's file records those of every
    // earlier file; a failure of the log's own write appears only in the returned list.
    if (m_log.SaveLog) {
        // The log kept in its file records what could not be saved, for a look after the program ended.
        for (const std::string& failure : round.Failures) {
            m_log.AddLogLine(failure);
        }
        if (!m_log.Lines().empty()) {
            SaveFile(
                round, EventLogFile(), [this] { return Result(m_log.FileBytes()); },
                [this] { return m_log.SaveFile(EventLogFile()); });
        }
    }
    return std::move(round.Failures);
}

} // namespace kelvane
