#include "scheduler/EventsJournal.h"

#include "common/FileIO.h"
#include "common/LocalTime.h"
#include "scheduler/EventsJournalFormat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace kelvane {

std::string EventsJournalFileName(const std::string& eventsFile)
{
    return eventsFile + EventsJournalSuffix;
}

EventsJournal::EventsJournal(std::string eventsFile, const Clock& clock)
    : m_eventsFile(std::move(eventsFile)), m_file(EventsJournalFileName(m_eventsFile)), m_clock(clock)
{}

void EventsJournal::Forget()
{
    m_base.reset();
    m_baseStamp.reset();
    m_baseRows.clear();
    m_journal.clear();
    m_appendable = false;
    m_failed = false;
}

size_t EventsJournal::Replay(EventTable& table, const EventsLoadResult& loaded, const TimeZone& zone,
                             const RegionalFormats& formats)
{
    Forget();
    if (!loaded.Fingerprint || loaded.RowsAdded > table.Rows.size()) {
        return 0; // the file could not be read
    }
    const size_t firstRow = table.Rows.size() - loaded.RowsAdded;
    size_t applied = 0;
    const Result<std::string> bytes = ReadFileBytes(m_file);
    const std::optional<EventsJournalContent> content =
        bytes ? ParseEventsJournal(bytes.value()) : std::optional<EventsJournalContent>();
    const bool matches = content && content->Base == *loaded.Fingerprint;
    if (matches) {
        applied = ApplyEventProgress(content->Records, table.Rows, firstRow, zone, formats);
    }
    if (loaded.Problem) {
        return applied; // the rows of a damaged file are not all there: its positions mean nothing after a save
    }
    SetBase(*loaded.Fingerprint, table, firstRow);
    if (matches) {
        // A cut record at the end is dropped by the next write of the journal, which starts after the
        // records read whole.
        m_journal = bytes.value().substr(0, content->WholeBytes);
        m_appendable = content->WholeBytes == bytes.value().size();
    }
    return applied;
}

void EventsJournal::FileWritten(const EventTable& table, const EventsFileFingerprint& written)
{
    Forget();
    SetBase(written, table, 0);
    Remove();
}

void EventsJournal::SetBase(const EventsFileFingerprint& base, const EventTable& table, size_t firstRow)
{
    m_base = base;
    m_baseStamp = StampOfEventsFile();
    m_baseTime = m_clock.Now();
    m_baseRows.reserve(table.Rows.size() - firstRow);
    for (size_t row = firstRow; row < table.Rows.size(); ++row) {
        m_baseRows.push_back(table.Rows[row].Serial());
    }
}

std::optional<EventsJournal::FileStamp> EventsJournal::StampOfEventsFile() const
{
    std::error_code error;
    const std::filesystem::path path = PathFromUtf8(m_eventsFile);
    FileStamp stamp{std::filesystem::file_size(path, error), {}};
    if (!error) {
        stamp.Changed = std::filesystem::last_write_time(path, error);
    }
    if (error) {
        return std::nullopt;
    }
    return stamp;
}

void EventsJournal::Remove() const
{
    // Only a file: anything else of that name is the user's.
    std::error_code error;
    const std::filesystem::path path = PathFromUtf8(m_file);
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular) {
        std::filesystem::remove(path, error); // one left behind is passed over: it names the old file
    }
}

std::optional<uint32_t> EventsJournal::PositionInFile(size_t index, RowSerial serial) const
{
    // Most often the table is still in the file's order; rows added, deleted or moved since are looked for.
    if (index < m_baseRows.size() && m_baseRows[index] == serial) {
        return static_cast<uint32_t>(index);
    }
    const auto found = std::find(m_baseRows.begin(), m_baseRows.end(), serial);
    if (found == m_baseRows.end()) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(found - m_baseRows.begin());
}

bool EventsJournal::Record(const EventTable& table, const std::vector<size_t>& rows, const TimeZone& zone,
                           const RegionalFormats& formats)
{
    // One look at the file: records for a file that another has replaced would be passed over at the
    // next start.
    if (!m_base || m_failed || !m_baseStamp || StampOfEventsFile() != m_baseStamp) {
        return false;
    }
    LocalTimeConverter converter(zone);
    std::string records;
    for (const size_t index : rows) {
        if (index >= table.Rows.size()) {
            return false;
        }
        const ScheduledEvent& row = table.Rows[index];
        const std::optional<uint32_t> position = PositionInFile(index, row.Serial());
        if (!position) {
            return false;
        }
        const std::optional<EventProgress> progress = ProgressOfRow(row, *position, converter, formats);
        if (!progress) {
            return false;
        }
        const std::optional<std::string> record = EventsJournalRecord(*progress);
        if (!record) {
            return false;
        }
        records += *record;
    }
    if (records.empty()) {
        return true;
    }
    Status written = Status::Ok();
    if (m_appendable) {
        written = AppendFileDurably(m_file, records);
    } else {
        // A new journal, or one whose end is not known to be whole: written in one step, so that it is
        // never a header alone or a record cut short.
        const std::string whole = (m_journal.empty() ? EventsJournalHeader(*m_base) : m_journal) + records;
        written = WriteFileAtomically(m_file, whole);
        if (written) {
            m_journal = whole;
            m_appendable = true;
            return true;
        }
    }
    if (!written) {
        m_failed = true;
        return false;
    }
    m_journal += records;
    return true;
}

bool EventsJournal::FoldDue() const
{
    if (!m_base || m_journal.empty()) {
        return false;
    }
    const size_t grown = std::min<uint64_t>(m_base->Size / 4, FoldBytesLimit);
    // Either way: a clock set back is no reason to wait.
    const bool aMinuteOn = std::fabs(m_clock.Now() - m_baseTime) >= 60 * OneSecond;
    return m_journal.size() >= grown && aMinuteOn;
}

} // namespace kelvane
