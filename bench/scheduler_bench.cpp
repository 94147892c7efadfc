// One scheduler pass over 10,000 checked rows (a mix of types, few of them due) beside parsing their
// 10,000 event-time texts alone, as a ratio from one run; and the next-event text over the same rows.
// The clock is the real one over a fixed-offset zone.
//
// Then the "Upcoming" view over 10,000 events of a realistic mix (aim: under 100 ms), beside what a
// dry run that made every pass of the timer over the whole copy would take.
#include "BenchSupport.h"
#include "common/EventDateTimeText.h"
#include "common/SystemClock.h"
#include "scheduler/EventEngine.h"
#include "scheduler/EventTypes.h"
#include "scheduler/NextEvent.h"
#include "scheduler/UpcomingRuns.h"
#include "settings/SettingsFile.h"
#include "support/FakePlatform.h"
#include "support/Fakes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace kelvane;
using bench::MedianMilliseconds;
using bench::UsRegional;

class FixedZone final : public TimeZone
{
public:
    OffsetPeriod PeriodAt(int64_t) const override { return {3600, -OffsetPeriod::Always, OffsetPeriod::Always}; }
};

// Daylight saving time for a stretch of the coming year, so that the look ahead crosses two clock changes.
class ChangingZone final : public TimeZone
{
public:
    explicit ChangingZone(int64_t nowUnixSeconds)
        : m_summer(nowUnixSeconds + 60 * 86400), m_winter(nowUnixSeconds + 240 * 86400)
    {}
    OffsetPeriod PeriodAt(int64_t at) const override
    {
        if (at < m_summer) {
            return {-5 * 3600, -OffsetPeriod::Always, m_summer};
        }
        if (at < m_winter) {
            return {-4 * 3600, m_summer, m_winter};
        }
        return {-5 * 3600, m_winter, OffsetPeriod::Always};
    }

private:
    int64_t m_summer;
    int64_t m_winter;
};

// 10,000 events as a user who schedules a lot might have them: a third one-time (most of those past,
// run and unticked; the rest spread over the year), the others recurring of every kind; after an absence,
// one in a hundred of those missed and made up at the first pass.
std::vector<ScheduledEvent> RealisticEvents(size_t count, DateTime now, const RegionalFormats& formats, bool away)
{
    std::vector<ScheduledEvent> rows(count);
    for (size_t i = 0; i < count; ++i) {
        ScheduledEvent& row = rows[i];
        const auto spread = static_cast<double>((i * 7919) % 10007) / 10007.0; // 0 to 1, scattered
        row.Enabled = true;
        row.SetName("Event " + std::to_string(i));
        row.SetCloseCommand(i % 2 ? "True" : "False");
        row.SetAction(i % 3 ? "Run" : "Activate");
        row.SetScreensaver("C:\\Windows\\System32\\s" + std::to_string(i % 40) + ".scr");
        row.SetLastRun(ZeroDateTimeText(formats));
        std::string_view type;
        double offsetDays = 0.0;
        switch (i % 30) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: // one-time, run long ago
            type = OneTimeEvents;
            row.Enabled = false;
            row.SetHasRun("True");
            offsetDays = -300.0 * spread;
            break;
        case 7:
        case 8:
        case 9: // one-time, over the coming year
            type = OneTimeEvents;
            offsetDays = 366.0 * spread;
            break;
        case 10:
        case 11: // minute-based, every few minutes to a few hours
            type = MinuteBasedEvents;
            row.SetMinutes(std::to_string(5 + (i * 37) % 240));
            offsetDays = spread;
            break;
        case 12:
        case 13:
        case 14:
        case 15:
            type = DailyRecurringEvents;
            offsetDays = spread;
            break;
        case 16:
        case 17:
        case 18:
            type = WeeklyRecurringEvents;
            offsetDays = 7.0 * spread;
            break;
        case 19:
        case 20:
            type = MonthlyRecurringEvents;
            offsetDays = 30.0 * spread;
            break;
        case 21:
            type = YearlyRecurringEvents;
            offsetDays = 365.0 * spread;
            break;
        case 22:
        case 23:
        case 24:
            type = WeekdayTypeNames[i % 7];
            offsetDays = 7.0 * spread;
            break;
        default:
            type = EventTypeNames[15 + i % 19]; // a holiday
            offsetDays = 365.0 * spread;
            break;
        }
        if (away && type != OneTimeEvents && i % 100 == 3) {
            offsetDays = -3.0 - 20.0 * spread; // missed while away: made up at the first pass
        }
        row.SetEventType(std::string(type));
        row.SetEventTime(FormatEventDateTime(now + offsetDays, formats));
    }
    return rows;
}

} // namespace

int main()
{
    constexpr size_t kRows = 10000;
    const FixedZone zone;
    const UsRegional regional;
    const SystemClock clock(zone);
    const RegionalFormats formats;
    const DateTime now = clock.Now();

    // Future times for most rows; one row in a thousand lies in the past and is due.
    std::vector<ScheduledEvent> rows(kRows);
    for (size_t i = 0; i < kRows; ++i) {
        ScheduledEvent& row = rows[i];
        row.Enabled = true;
        row.SetName("Event " + std::to_string(i));
        row.SetAction("Unknown"); // performs nothing but its log line
        row.SetEventType(std::string(EventTypeNames[i % 14 == 6 ? 0 : i % 14]));
        const double offsetDays = i % 1000 == 0 ? -2.0 : 1.0 + static_cast<double>(i) / 100.0;
        row.SetEventTime(FormatEventDateTime(now + offsetDays, formats));
    }

    const double parseOnly = MedianMilliseconds([&] {
        for (const ScheduledEvent& row : rows) {
            (void)ParseEventDateTime(row.EventTime(), formats);
        }
    });
    // One table for every round; the few rows a pass performs are put back first, so each round has
    // the same work.
    EventTable table;
    table.Rows = rows;
    table.SelectedIndex = 0;
    EventLog log;
    log.LogIsOn = true;
    kelvane::test::FakePlatform platform;
    ActiveScreensaverControl active(platform, platform, platform);
    EventActionContext actions{log, active, nullptr};
    EventEngine engine(table, log, {clock, zone, regional}, actions, nullptr);
    const double pass = MedianMilliseconds([&] {
        for (size_t i = 0; i < kRows; i += 1000) {
            table.Rows[i] = rows[i];
        }
        (void)engine.CheckEvents(20);
    });
    const double nextEvent = MedianMilliseconds([&] { (void)GetNextEventText(rows, clock, formats); });

    std::printf("%zu checked rows\n", kRows);
    std::printf("parse the event times alone   %8.3f ms\n", parseOnly);
    std::printf("one CheckEvents pass          %8.3f ms\n", pass);
    std::printf("ratio pass / parse            %8.2f\n", pass / parseOnly);
    std::printf("GetNextEventText              %8.3f ms\n", nextEvent);

    // The upcoming runs, as the view asks for them, while the program runs and after it was away.
    const ChangingZone changing(ToUnixSeconds(now));
    const UpcomingRunsPlan plan{now, EventTimerPeriodMs(20), EventTimerPeriodMs(20), 20, 50, 366};
    for (const bool away : {false, true}) {
        const std::vector<ScheduledEvent> events = RealisticEvents(kRows, now, formats, away);
        std::vector<UpcomingRun> runs;
        const double upcoming =
            MedianMilliseconds([&] { runs = ComputeUpcomingRuns(events, plan, changing, formats); });
        // Every pass of the timer over the whole copy instead: one pass over the copy (nothing due in
        // it), times the passes until the last run listed.
        EventTable copy;
        copy.Rows = events;
        EventLog quiet;
        struct : EventActionPerformer
        {
            void Perform(const ScheduledEvent&) override {}
        } nothing;
        kelvane::test::FakeClock passClock(now);
        EventEngine dryEngine(copy, quiet, {passClock, changing, regional}, nothing, nullptr);
        (void)dryEngine.CheckEvents(20); // the catch-ups
        const double naivePass = MedianMilliseconds([&] { (void)dryEngine.CheckEvents(20); });
        const double passes =
            runs.empty() ? 0.0 : 1.0 + (runs.back().PassTime - now) * SecondsPerDay * 1000.0 / EventTimerPeriodMs(20);

        std::printf("\n%zu events of a realistic mix%s, %zu of them checked\n", events.size(),
                    away ? " after an absence" : "",
                    static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                                      [](const ScheduledEvent& row) { return row.Enabled; })));
        std::printf("Upcoming: %zu runs, the last %.2f hours ahead\n", runs.size(),
                    runs.empty() ? 0.0 : (runs.back().PassTime - now) * 24.0);
        std::printf("Upcoming (aim: under 100 ms)  %8.3f ms\n", upcoming);
        std::printf("every pass over the copy      %8.3f ms a pass, %.0f passes: %.1f ms\n", naivePass, passes,
                    naivePass * passes);
    }
    return 0;
}
