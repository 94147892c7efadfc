#pragma once

#include "common/Clock.h"
#include "common/RegionalFormats.h"
#include "platform/TimeZone.h"
#include "scheduler/EventsFile.h"
#include "scheduler/ScheduledEvent.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

inline constexpr const char* EventsJournalSuffix = ".journal";
std::string EventsJournalFileName(const std::string& eventsFile);

// The scheduler's progress between two writes of the events file. Writing the whole file before every
// pass's actions (so that a kill never runs an event twice) would write megabytes at every pass of a
// large table; instead each pass adds one small record per row it moved on to a journal beside the file
// ("events.dat.journal"), flushed to disk before its actions start. The file itself stays as it was
// until the next whole write: "Save Changes", the exit, or a fold of the journal once it has grown.
//
// The journal names the bytes of the events file it was written against, so a start applies it only to
// that file: after any other write of the file (a save whose removal of the journal a kill prevented, or
// a file put there by hand) it is passed over.
class EventsJournal
{
public:
    EventsJournal(std::string eventsFile, const Clock& clock);

    const std::string& File() const { return m_file; }

    // After the events file was loaded into the table: applies the journal written against exactly the
    // bytes read to the rows the load added, and journals the coming progress against that file. A
    // damaged file is not journaled against (its first progress writes the whole table). Returns how many
    // records were applied.
    size_t Replay(EventTable& table, const EventsLoadResult& loaded, const TimeZone& zone,
                  const RegionalFormats& formats);

    // After the whole table was written to the events file, whose new bytes have this fingerprint: the
    // journal's records are in it, so the journal goes, and the next progress starts a new one.
    void FileWritten(const EventTable& table, const EventsFileFingerprint& written);

    // Records the progress of these rows (positions in the table) on disk. False when it cannot: no events
    // file was read or written whole in this session, or another file took its place since (an export
    // into it, say), a row is not in the file (added since), a row's event time cannot be stored, or the
    // journal cannot be written (then nothing more is journaled until the next whole write, which carries
    // it all). The whole table must then be written instead.
    bool Record(const EventTable& table, const std::vector<size_t>& rows, const TimeZone& zone,
                const RegionalFormats& formats);

    // Whether the journal is to be folded into the events file now: it has grown to a quarter of the
    // file's size (or to FoldBytesLimit), and a minute has passed since the file was last written or read.
    // So a pass writes a few kilobytes at most, and the whole file at most once a minute.
    bool FoldDue() const;
    static constexpr size_t FoldBytesLimit = size_t{1} << 20;

    // The journal's bytes on disk.
    size_t Bytes() const { return m_journal.size(); }

private:
    // What the events file on disk looks like now: its size and time of change (links followed).
    struct FileStamp
    {
        uintmax_t Size = 0;
        std::filesystem::file_time_type Changed;
        bool operator==(const FileStamp&) const = default;
    };
    std::optional<FileStamp> StampOfEventsFile() const;
    // Journals against the file as it is on disk now.
    void SetBase(const EventsFileFingerprint& base, const EventTable& table, size_t firstRow);
    // The row's position in the events file; nothing when the file does not hold it.
    std::optional<uint32_t> PositionInFile(size_t index, RowSerial serial) const;
    // The file is gone from the folder, if it is a journal file.
    void Remove() const;
    // From now on nothing journals against a file until one is written or read whole.
    void Forget();

    std::string m_eventsFile;
    std::string m_file;
    const Clock& m_clock;
    std::optional<EventsFileFingerprint> m_base; // the events file the journal applies to
    std::optional<FileStamp> m_baseStamp;        // that file on disk: another one there is no base
    std::vector<RowSerial> m_baseRows;           // the rows of that file, in its order
    DateTime m_baseTime = 0.0;                   // when that file was written or read
    std::string m_journal;                       // the journal as it is on disk; empty when there is none
    bool m_appendable = false;                   // the file on disk ends where m_journal does
    bool m_failed = false;                       // a write of the journal failed since the base was set
};

} // namespace kelvane
