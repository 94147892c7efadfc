#include "scheduler/EventsTransfer.h"

#include "common/FileIO.h"
#include "scheduler/EventsFile.h"

namespace kelvane {

Status ExportEvents(const std::string& file, const std::vector<ScheduledEvent>& rows, const TimeZone& zone,
                    const RegionalFormats& formats)
{
    const Result<std::string> bytes = SerializeEvents(rows, zone, formats);
    if (!bytes) {
        return Status::Error(bytes.message()); // which row, and why
    }
    if (const Status written = WriteFileAtomically(file, bytes.value()); !written) {
        return Status::Error("Unable to write to " + file + " (" + written.message() + ")");
    }
    return Status::Ok();
}

Result<std::vector<ScheduledEvent>> ImportEvents(const std::string& file, const TimeZone& zone,
                                                 const RegionalFormats& formats)
{
    const Result<std::string> bytes = ReadFileBytes(file);
    if (!bytes) {
        return Result<std::vector<ScheduledEvent>>::Error(file + ": " + bytes.message() + ". No events were imported.");
    }
    // Into a scratch list: a damaged file's rows that could be read are no half import either.
    std::vector<ScheduledEvent> rows;
    if (const EventsLoadResult read = ParseEvents(bytes.value(), rows, zone, formats); read.Problem) {
        return Result<std::vector<ScheduledEvent>>::Error(file + " is damaged (" + *read.Problem +
                                                          "). No events were imported.");
    }
    if (rows.empty()) {
        return Result<std::vector<ScheduledEvent>>::Error(file + " holds no events.");
    }
    return rows;
}

} // namespace kelvane
