#pragma once

#include "common/RegionalFormats.h"
#include "common/Status.h"
#include "platform/TimeZone.h"
#include "scheduler/ScheduledEvent.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// Moving events to another machine: a file in the events file's own format, so that it can also be
// put in the events file's place.

// Writes the rows to the file, replacing it whole; the file is untouched when a row cannot be written.
Status ExportEvents(const std::string& file, const std::vector<ScheduledEvent>& rows, const TimeZone& zone,
                    const RegionalFormats& formats);

// The rows of such a file, all or none: a file that cannot be read, is damaged or holds no events gives
// the message that says so.
Result<std::vector<ScheduledEvent>> ImportEvents(const std::string& file, const TimeZone& zone,
                                                 const RegionalFormats& formats);

// The rows of an import beside the table they are to join. A second import of the same file finds all of
// its rows identical (the same check box and every text the same) to rows the table has already.
struct EventsImport
{
    std::vector<ScheduledEvent> Rows;
    std::vector<bool> Identical; // for each row: the table holds one just like it
    size_t IdenticalCount = 0;
};
EventsImport CompareWithTable(std::vector<ScheduledEvent> imported, const std::vector<ScheduledEvent>& table);

// The question when some of the rows are identical to rows of the table: how many, and whether to skip
// them. Yes skips them, No imports every row, Cancel imports none. Nothing to ask when none is.
std::optional<std::string> IdenticalEventsQuestion(const EventsImport& import, const std::string& file);

enum class IdenticalEventsAnswer
{
    Skip,      // Yes
    ImportAll, // No
    Cancel,
};

// The rows that join the table after that answer, in the file's order.
std::vector<ScheduledEvent> RowsToImport(EventsImport import, IdenticalEventsAnswer answer);

// What the status bar says after an import: how many were added, and how many identical ones were skipped.
std::string ImportedEventsMessage(size_t added, size_t skipped, const std::string& file);

} // namespace kelvane
