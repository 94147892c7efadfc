#pragma once

#include "common/Clock.h"
#include "common/TextEncoding.h"
#include "library/RotationSubset.h"
#include "library/ScreensaverList.h"
#include "library/iconUtils.h"
#include "platform/RegionalSettings.h"
#include "platform/TimeZone.h"
#include "program/UnsavedCopies.h"
#include "scheduler/EventLog.h"
#include "scheduler/EventsFile.h"
#include "scheduler/EventsJournal.h"
#include "scheduler/ScheduledEvent.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

inline constexpr const char* ScreensaverListFileBaseName = "ssList.txt";
inline constexpr const char* FolderListFileBaseName = "folderList.txt";
// The paths of the screensaver list left out of rotation, beside the list, which keeps its own format.
inline constexpr const char* NotInRotationFileBaseName = "ssNotInRotation.txt";

// What the window alone knows at a save: its state, normal rectangle and the events list's columns.
struct WindowSnapshot
{
    WindowState State = WindowState::Normal;
    WindowRect NormalRect;
    bool Maximized = false;            // also while minimised from the maximised state
    std::vector<int32_t> ColumnWidths; // of the set that belongs to that state
};

// Everything the program keeps for the user while it runs, and the files it lives in: the screensaver
// list, the folder lines, the scheduled events, the event log and the settings. These are the only
// copies; the windows show them and change them through their own rules.
class ProgramData
{
public:
    struct Services
    {
        const Clock& LocalClock;
        const TimeZone& Zone;
        const RegionalSettings& Regional;
        IconProvider& Icons;
    };

    // A file that cannot be written at a save has its content copied into the first of the folders
    // that takes it; without folders, it is only told.
    ProgramData(std::string dataFolder, Services services, UnsavedCopyFolders unsavedCopyFolders = {});
    ProgramData(const ProgramData&) = delete;
    ProgramData& operator=(const ProgramData&) = delete;

    const std::string& DataFolder() const { return m_dataFolder; }
    std::string SettingsFile() const;
    std::string ScreensaverListFile() const;
    std::string FolderListFile() const;
    std::string NotInRotationFile() const;
    std::string EventsFile() const;
    std::string EventLogFile() const;

    // The loads, in the order a start makes them (the windows do their own work between them).
    // The list of screensavers with the rows it leaves out of rotation, then the folder lines; without a
    // folder list, the Windows folder and its System32, and the folder of the desktop's own screensaver
    // programs when there is one. A file that is there but cannot be read is left alone for the session
    // (see StartProblems).
    void LoadListFiles(const std::string& windowsFolder, const std::string& programFolder = {});
    // The events file, or the two example events when there is none. A damaged file keeps what could be
    // read and a copy of itself; the result says what happened.
    EventsLoadResult LoadEventTable();
    // What the loads found wrong with the files, one text each, for the user to be told once.
    const std::vector<std::string>& StartProblems() const { return m_startProblems; }

    // Writes the event table as it is now; used by "Save Changes" and the exit. An events file the start
    // could not read, or of whose damage it could keep no copy, is not written over: the answer then says
    // why.
    Status SaveEventTable();
    // Saves what a scheduler pass changed in these rows (positions in the table) before the pass's
    // actions start: a few bytes added to the events file's journal, or the whole table when the journal
    // cannot take them or is due to be folded into the file.
    Status SaveEventProgress(const std::vector<size_t>& rows);
    // The section "Settings", with the log's switches; the log's file too when it is kept across runs.
    // A settings file that is there but could not be read is told as the other files are, and left
    // alone until the next start: the defaults used meanwhile never replace what it holds.
    void LoadSettings(const IniValues& stored);
    // Whether the file is left as it is for the rest of the session, the start having failed to read it.
    bool IsLeftAlone(const std::string& file) const { return m_leftAlone.contains(file); }
    // The header a start writes into a log that is kept across runs.
    void AddLogStartupHeader(const std::string& nowText);

    // Writes every file, in the exit's order: the folder lines, the screensaver list and the rows it
    // leaves out of rotation, the events, the settings with the window's placement (one write of the
    // whole file) and the event log (when it is kept). A file that cannot be written does not stop the
    // others; each failure's text is given, with the system's reason, and so is each file left alone
    // because the start could not read it. What such a file should hold now is copied to a folder for
    // unsaved copies, which the same text names, and a kept log records the failures too.
    std::vector<std::string> SaveAll(const WindowSnapshot& window);

    ScreensaverList& Screensavers() { return m_screensavers; }
    const ScreensaverList& Screensavers() const { return m_screensavers; }
    RotationSubset& InRotation() { return m_inRotation; }
    const RotationSubset& InRotation() const { return m_inRotation; }
    std::vector<std::string>& FolderLines() { return m_folderLines; }
    const std::vector<std::string>& FolderLines() const { return m_folderLines; }
    EventTable& Events() { return m_events; }
    const EventTable& Events() const { return m_events; }
    EventLog& Log() { return m_log; }
    const EventLog& Log() const { return m_log; }
    ProgramSettings& Settings() { return m_settings; }
    const ProgramSettings& Settings() const { return m_settings; }
    StartupFlags& Flags() { return m_flags; }
    const StartupFlags& Flags() const { return m_flags; }

private:
    // The file keeps what it holds for the rest of the session: nothing writes over it.
    void LeaveAlone(const std::string& file, std::string why);
    // A file there that the start could not read: left alone, and told once.
    void LeaveUnreadableAlone(const std::string& file, const std::string& why);
    // Why the file is not written, when it is left alone.
    Status LeftAlone(const std::string& file) const;

    // One SaveAll: its moment (for the copies' names), the folders for copies and the failures told.
    struct SaveRound;
    // What a file holds when it is written now; an error when it cannot be made.
    using FileContent = std::function<Result<std::string>()>;
    // Writes one file through the write given, unless it is left alone. A file not written is told, and
    // what it should hold now is kept in a copy elsewhere, named in the same text.
    void SaveFile(SaveRound& round, const std::string& file, const FileContent& content,
                  const std::function<Status()>& write);

    std::string m_dataFolder;
    Services m_services;
    UnsavedCopyFolders m_unsavedCopyFolders;
    IconCache m_iconCache;
    ScreensaverList m_screensavers;
    RotationSubset m_inRotation;
    std::vector<std::string> m_folderLines;
    TextEncoding m_folderEncoding;
    EventTable m_events;
    EventsJournal m_eventsJournal;
    EventLog m_log;
    ProgramSettings m_settings;
    StartupFlags m_flags;
    std::map<std::string, std::string> m_leftAlone; // file, and why it is not written in this session
    std::vector<std::string> m_startProblems;
};

} // namespace kelvane
