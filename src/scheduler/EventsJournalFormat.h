#pragma once

#include "common/LocalTime.h"
#include "common/RegionalFormats.h"
#include "scheduler/EventsFile.h"
#include "scheduler/ScheduledEvent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The journal of the scheduler's progress, beside the events file: binary, little-endian.
//
// The header names the events file the records apply to: 8 bytes "KvnJrnl1", that file's size and
// digest (EventsFileFingerprint, 8 bytes each), and a 4-byte check of those 24 bytes. Each record after
// it: the length of its body (4 bytes), the body, and a 4-byte check of the length and the body. A body:
// the row's position in the events file (4 bytes), its check box (1 byte), its event time as a UTC day
// count (an IEEE double), then its last run, has run and run count as texts written as in the events
// file (a base-128 length, then the UTF-8 bytes). A record holds the row's state, not a change of it, so
// that a record applied twice does no harm.

inline constexpr size_t EventsJournalHeaderBytes = 28;
// A body longer than this is no record: nothing the scheduler writes comes near it.
inline constexpr size_t MaxEventsJournalBody = 4096;

// One row's progress as a pass left it: what the scheduler changes in a row, for the row at that position
// of the events file.
struct EventProgress
{
    uint32_t Position = 0;
    bool Enabled = false;      // a one-time row that ran takes itself out of scheduling
    double EventTimeUtc = 0.0; // the next time, as the events file stores it
    std::string LastRun;
    std::string HasRun;
    std::string RunCount;

    bool operator==(const EventProgress&) const = default;
};

// The progress of the row, which is at that position of the events file; nothing when its event time
// cannot be stored (a text that cannot be read, or one in the hour skipped when daylight saving time
// begins).
std::optional<EventProgress> ProgressOfRow(const ScheduledEvent& row, uint32_t position, LocalTimeConverter& converter,
                                           const RegionalFormats& formats);

std::string EventsJournalHeader(const EventsFileFingerprint& base);
// Nothing when the record would be longer than any record may be.
std::optional<std::string> EventsJournalRecord(const EventProgress& progress);

struct EventsJournalContent
{
    EventsFileFingerprint Base;
    std::vector<EventProgress> Records;
    // The bytes of the header and of the records read whole. A record cut short (a kill while it was
    // written) or damaged ends the reading: it and everything after it are not taken.
    size_t WholeBytes = 0;
};

// Nothing when the bytes do not begin with a whole header.
std::optional<EventsJournalContent> ParseEventsJournal(std::string_view bytes);

// Applies the records, in their order, to the rows of the events file they were written against, which
// begin at `firstRow` of `rows`. A record for a position past those rows (a damaged file read in part)
// is passed over. Returns how many were applied.
size_t ApplyEventProgress(const std::vector<EventProgress>& records, std::vector<ScheduledEvent>& rows, size_t firstRow,
                          const TimeZone& zone, const RegionalFormats& formats);

} // namespace kelvane
