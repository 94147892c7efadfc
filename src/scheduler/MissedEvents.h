#pragma once

#include "common/DateTime.h"
#include "common/RegionalFormats.h"
#include "scheduler/ScheduledEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

// A checked one-time event that never ran and whose time, tolerance and all, went by before the
// scheduler's first pass: no pass will run it.
struct MissedEvent
{
    size_t Row = 0;
    std::string Name;
    std::string EventTime; // as the row shows it
};

// The missed one-time events of the table, in table order, for a first pass at `firstPass` (local).
std::vector<MissedEvent> FindMissedOneTimeEvents(const std::vector<ScheduledEvent>& rows, DateTime firstPass,
                                                 int32_t toleranceSeconds, const RegionalFormats& formats);

// The event log's line for one of them.
std::string MissedEventLine(const MissedEvent& missed);

// The status bar's one line for all of them: the event's own line when there is one, else their count and
// the first few names.
std::string MissedEventsStatus(const std::vector<MissedEvent>& missed);

} // namespace kelvane
