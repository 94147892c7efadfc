/*
 * Finds the nearest future event among the checked rows and words it. FindNextEvent measures each
 * readable event time against one clock reading and keeps the smallest positive distance in days.
 * The text functions format that result, and NextEventTextParts cuts GetNextEventText's line back
 * into head, name and countdown.
 */
#include "scheduler/NextEvent.h"

#include "common/EventDateTimeText.h"

#include <cmath>

namespace kelvane {

std::optional<NextEvent> FindNextEvent(const std::vector<ScheduledEvent>& rows, const Clock& clock,
                                       const RegionalFormats& formats)
{
    // One reading for the whole scan, so every row is measured against the same instant.
    const DateTime now = clock.Now();
    std::optional<NextEvent> best;
    for (const ScheduledEvent& row : rows) {
        if (!row.Enabled) {
            continue;
        }
        const auto when = ParseEventDateTime(row.EventTime(), formats);
        if (!when || when.value() <= now) {
            continue;
        }
        const double distance = when.value() - now;
        if (!best || distance < best->DaysAway) {
            best = NextEvent{row.Name(), distance};
        }
    }
    return best;
}

std::string DistanceInWords(double days)
{
    // Rounds to the nearest millisecond, then truncates: 1.5 days gives 129600000 ms, which is 1
    // day and 43200 s, printed as 12 hours, 0 minutes and 0 seconds.
    const auto ms = static_cast<int64_t>(std::llround(days * static_cast<double>(MillisecondsPerDay)));
    const int64_t wholeDays = ms / MillisecondsPerDay;
    const int64_t seconds = (ms % MillisecondsPerDay) / 1000;
    return " in: " + std::to_string(wholeDays) + " Day(s), " + std::to_string(seconds / 3600) + " Hour(s), " +
           std::to_string(seconds / 60 % 60) + " Minute(s), and " + std::to_string(seconds % 60) + " Second(s)";
}

std::string GetNextEventText(const std::vector<ScheduledEvent>& rows, const Clock& clock,
                             const RegionalFormats& formats)
{
    const auto next = FindNextEvent(rows, clock, formats);
    if (!next) {
        return "Next Event: No upcoming events found.";
    }
    return "Next Event: " + next->Name + DistanceInWords(next->DaysAway);
}

PanelTextParts NextEventTextParts(std::string_view line)
{
    constexpr std::string_view head = "Next Event: ";
    // The countdown is the last " in: ": a name may hold those words too.
    const size_t countdown = line.rfind(" in: ");
    if (!line.starts_with(head) || countdown == std::string_view::npos || countdown < head.size()) {
        // With no head or no countdown, as in the no-events line, the whole line goes in the first
        // part and the name and countdown stay empty.
        return {std::string(line), {}, {}};
    }
    // "Next Event: A in: 0 Day(s)..." splits into "Next Event: ", "A" and " in: 0 Day(s)...", and
    // the countdown keeps its leading space.
    return {std::string(head), std::string(line.substr(head.size(), countdown - head.size())),
            std::string(line.substr(countdown))};
}

std::string NextEventMessage(const std::vector<ScheduledEvent>& rows, const Clock& clock,
                             const RegionalFormats& formats)
{
    const auto next = FindNextEvent(rows, clock, formats);
    if (!next) {
        return "No upcoming events found.";
    }
    return "Next Event " + next->Name + DistanceInWords(next->DaysAway);
}

} // namespace kelvane
