#pragma once

#include "common/RegionalFormats.h"
#include "common/Status.h"
#include "platform/TimeZone.h"
#include "scheduler/ScheduledEvent.h"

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

} // namespace kelvane
