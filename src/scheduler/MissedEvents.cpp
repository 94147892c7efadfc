/*
 * Reports checked one-time rows that never ran and can no longer run. FindMissedOneTimeEvents asks
 * NextDueStretch whether any due stretch is left from the first pass's time on, and a row with
 * none left is missed. MissedEventsStatus reuses MissedEventLine when there is a single event, so
 * the log and the status bar then say the same.
 */
#include "scheduler/MissedEvents.h"

#include "common/AppIdentity.h"
#include "common/EventDateTimeText.h"
#include "scheduler/EventEngine.h"
#include "scheduler/EventTypes.h"

namespace kelvane {

std::vector<MissedEvent> FindMissedOneTimeEvents(const std::vector<ScheduledEvent>& rows, DateTime firstPass,
                                                 int32_t toleranceSeconds, const RegionalFormats& formats)
{
    std::vector<MissedEvent> missed;
    const int64_t firstPassMs = ToLinearMilliseconds(firstPass);
    for (size_t index = 0; index < rows.size(); ++index) {
        const ScheduledEvent& row = rows[index];
        // One that ran (and was ticked again by hand) is passed over by the rules anyway: nothing was missed.
        if (!row.Enabled || row.EventType() != OneTimeEvents || row.HasRun() == "True") {
            continue;
        }
        // A time the formats cannot read is not reported as missed.
        const auto eventTime = ParseEventDateTime(row.EventTime(), formats);
        if (eventTime &&
            !NextDueStretch(row.EventType(), ToLinearMilliseconds(eventTime.value()), toleranceSeconds, firstPassMs)) {
            // Row is the row's index in `rows`, not a serial.
            missed.push_back({index, row.Name(), row.EventTime()});
        }
    }
    return missed;
}

std::string MissedEventLine(const MissedEvent& missed)
{
    return "The one-time event \"" + missed.Name + "\" was due at " + missed.EventTime + " while " + ApplicationTitle +
           " was not running: it will not run.";
}

std::string MissedEventsStatus(const std::vector<MissedEvent>& missed)
{
    if (missed.size() == 1) {
        return MissedEventLine(missed.front());
    }
    if (missed.empty()) {
        return {};
    }
    constexpr size_t kNamed = 3;
    std::string text = std::to_string(missed.size()) + " one-time events were due while " + ApplicationTitle +
                       " was not running and will not run: ";
    // With five missed, the first three names follow, then " and 2 more" and the closing period.
    for (size_t i = 0; i < missed.size() && i < kNamed; ++i) {
        text += (i == 0 ? "\"" : ", \"") + missed[i].Name + "\"";
    }
    if (missed.size() > kNamed) {
        text += " and " + std::to_string(missed.size() - kNamed) + " more";
    }
    return text + ".";
}

} // namespace kelvane
