// The upcoming runs against the real scheduler: the real engine's passes, made as the event timer makes
// them under a fake clock, must run exactly what the dry run listed at the start, in its order and for
// the same event times.
#include "scheduler/UpcomingRuns.h"

#include "common/EventDateTimeText.h"
#include "common/LocalTime.h"
#include "scheduler/EventActions.h"
#include "scheduler/EventEngine.h"
#include "scheduler/EventTypes.h"
#include "scheduler/EventsFile.h"
#include "scheduler/MissedEvents.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace kelvane {
namespace {

const RegionalFormats kUs;
constexpr int32_t kTolerance = 20;
constexpr int32_t kPeriodMs = 5000; // the timer's period at that tolerance
constexpr int64_t kMsPerDay = 86400000;

DateTime At(int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second = 0, int32_t year = 2024)
{
    return EncodeDateTime({{year, month, day}, {hour, minute, second, 0}});
}

ScheduledEvent Row(const std::string& name, std::string_view type, DateTime time, const char* minutes = "15")
{
    ScheduledEvent row;
    row.Enabled = true;
    row.SetName(name);
    row.SetEventTime(FormatEventDateTime(time, kUs));
    row.SetCloseCommand("False");
    row.SetAction("Run");
    row.SetScreensaver("/s/" + name + ".scr");
    row.SetEventType(std::string(type));
    row.SetLastRun(ZeroDateTimeText(kUs));
    row.SetMinutes(minutes);
    return row;
}

ScheduledEvent RanOnce(ScheduledEvent row)
{
    row.SetHasRun("True");
    row.SetRunCount("1");
    return row;
}

// One run: which row, for which event time, at which pass.
struct PerformedRun
{
    size_t Row;
    std::string EventTime;
    std::string PassTime;
    bool operator==(const PerformedRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PerformedRun& run)
{
    return out << "row " << run.Row << " for " << run.EventTime << " at " << run.PassTime;
}

class NoActions final : public EventActionPerformer
{
public:
    void Perform(const ScheduledEvent&) override {}
};

// The real engine as the timer drives it: a tick one period after the start, and one every period of
// real time after that (the clock goes by the zone, so it jumps at a clock change), for `days`.
std::vector<PerformedRun> RealRuns(const std::vector<ScheduledEvent>& rows, DateTime now, const TimeZone& zone,
                                   int32_t days)
{
    EventTable table;
    table.Rows = rows;
    EventLog log;
    NoActions actions;
    test::FakeClock clock;
    test::FakeRegionalSettings regional;
    EventEngine engine(table, log, {clock, zone, regional}, actions, nullptr);
    LocalTimeConverter converter(zone);
    const int64_t start = ToLinearMilliseconds(converter.LocalToUtc(now).value());
    std::vector<std::string> times; // each row's event time before the pass
    for (const ScheduledEvent& row : table.Rows) {
        times.emplace_back(row.EventTime());
    }
    std::vector<PerformedRun> runs;
    for (int64_t at = start + kPeriodMs; at <= start + days * kMsPerDay; at += kPeriodMs) {
        clock.now = converter.UtcToLocal(FromLinearMilliseconds(at));
        for (const size_t row : engine.Tick(kTolerance).Performed) {
            runs.push_back({row, times[row], FormatEventDateTime(clock.now, kUs)});
            times[row] = table.Rows[row].EventTime();
        }
    }
    return runs;
}

std::vector<PerformedRun> DryRuns(const std::vector<ScheduledEvent>& rows, const UpcomingRunsPlan& plan,
                                  const TimeZone& zone)
{
    std::vector<PerformedRun> runs;
    for (const UpcomingRun& run : ComputeUpcomingRuns(rows, plan, zone, kUs)) {
        runs.push_back({run.Row, FormatEventDateTime(run.ScheduledTime, kUs), FormatEventDateTime(run.PassTime, kUs)});
    }
    return runs;
}

UpcomingRunsPlan PlanFor(DateTime now, int32_t days = 7, size_t maxRuns = std::numeric_limits<size_t>::max())
{
    return {now, kPeriodMs, kPeriodMs, kTolerance, maxRuns, days};
}

struct KindCase
{
    const char* name;
    DateTime now;
    std::vector<ScheduledEvent> rows;
    size_t leastRuns; // so that a case cannot pass by running nothing at all
    int32_t days = 7;
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

// Eastern time of 2024: clocks go forward on 10 March at 02:00 and back on 3 November at 02:00.
const test::FakeTimeZone kZone = test::EasternTime2024();

class DryRunAgainstEngine : public testing::TestWithParam<KindCase>
{};

TEST_P(DryRunAgainstEngine, AWeekOfRealPassesRunsWhatTheDryRunListed)
{
    const KindCase& c = GetParam();
    const std::vector<PerformedRun> real = RealRuns(c.rows, c.now, kZone, c.days);
    EXPECT_GE(real.size(), c.leastRuns);
    EXPECT_EQ(DryRuns(c.rows, PlanFor(c.now, c.days), kZone), real);

    // The view's own list, fifty runs over a year, begins with the same runs.
    const std::vector<PerformedRun> upcoming = DryRuns(c.rows, PlanFor(c.now, 366, 50), kZone);
    const size_t common = std::min(upcoming.size(), real.size());
    EXPECT_EQ(std::vector<PerformedRun>(upcoming.begin(), upcoming.begin() + static_cast<std::ptrdiff_t>(common)),
              std::vector<PerformedRun>(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(common)));
    EXPECT_LE(upcoming.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DryRunAgainstEngine,
    testing::Values(
        KindCase{"one_time", At(7, 1, 9, 0), {Row("once", OneTimeEvents, At(7, 1, 10, 0))}, 1},
        // Within the tolerance of the first tick: run up to the tolerance early.
        KindCase{"one_time_at_the_first_tick", At(7, 1, 9, 0), {Row("once", OneTimeEvents, At(7, 1, 9, 0, 15))}, 1},
        KindCase{"one_time_that_has_run", At(7, 1, 9, 0), {RanOnce(Row("ran", OneTimeEvents, At(7, 1, 10, 0)))}, 0},
        KindCase{"every_15_minutes", At(7, 1, 9, 0), {Row("often", MinuteBasedEvents, At(7, 1, 9, 7))}, 600},
        // A run at every pass: a day of them is enough.
        KindCase{"every_pass", At(7, 1, 9, 0), {Row("always", MinuteBasedEvents, At(7, 1, 9, 0), "0")}, 17000, 1},
        KindCase{"daily", At(7, 1, 9, 0), {Row("day", DailyRecurringEvents, At(7, 1, 18, 30))}, 7},
        // Due just after midnight, it moves on from that day: every other day.
        KindCase{"daily_before_midnight", At(7, 1, 9, 0), {Row("late", DailyRecurringEvents, At(7, 1, 23, 59, 50))}, 3},
        KindCase{"weekly", At(7, 1, 9, 0), {Row("week", WeeklyRecurringEvents, At(7, 2, 8, 0))}, 1},
        KindCase{"monthly_on_the_31st", At(1, 29, 9, 0), {Row("month", MonthlyRecurringEvents, At(1, 31, 10, 0))}, 1},
        KindCase{"yearly", At(7, 1, 9, 0), {Row("year", YearlyRecurringEvents, At(7, 4, 12, 0))}, 1},
        KindCase{
            "monday_missed_last_week", At(7, 3, 9, 0), {Row("monday", "Monday Recurring Events", At(7, 1, 9, 0))}, 1},
        KindCase{"holidays",
                 At(7, 2, 12, 0),
                 {Row("fourth", "IndependenceDay", At(7, 4, 0, 0)), Row("eve", "NewYearsEve", At(7, 5, 9, 0))},
                 2},
        KindCase{"catch_up_of_missed_recurring_events",
                 At(7, 1, 9, 0),
                 {Row("daily", DailyRecurringEvents, At(6, 20, 8, 0)),
                  Row("weekly", WeeklyRecurringEvents, At(6, 1, 10, 0)),
                  Row("minutes", MinuteBasedEvents, At(6, 30, 0, 0), "60"),
                  Row("friday", "Friday Recurring Events", At(6, 7, 7, 0))},
                 3},
        KindCase{"same_time_keeps_table_order",
                 At(7, 1, 9, 0),
                 {Row("b", OneTimeEvents, At(7, 1, 10, 0)), Row("c", OneTimeEvents, At(7, 1, 10, 0)),
                  Row("a", OneTimeEvents, At(7, 1, 9, 59, 59))},
                 3},
        KindCase{"spring_clock_change",
                 At(3, 8, 12, 0),
                 {Row("daily", DailyRecurringEvents, At(3, 9, 2, 30)),
                  Row("minutes", MinuteBasedEvents, At(3, 9, 23, 0), "20"),
                  Row("before", OneTimeEvents, At(3, 10, 1, 59, 50)), Row("after", OneTimeEvents, At(3, 10, 3, 0, 10)),
                  Row("sunday", "Sunday Recurring Events", At(3, 3, 2, 10))},
                 30},
        KindCase{"autumn_clock_change",
                 At(11, 1, 12, 0),
                 {Row("daily", DailyRecurringEvents, At(11, 2, 1, 30)),
                  Row("minutes", MinuteBasedEvents, At(11, 2, 23, 0), "20"),
                  Row("once", OneTimeEvents, At(11, 3, 1, 30)),
                  Row("sunday", "Sunday Recurring Events", At(10, 27, 1, 10)),
                  RanOnce(Row("ran", OneTimeEvents, At(11, 3, 1, 40)))},
                 30},
        KindCase{"unreadable_rows_never_run",
                 At(7, 1, 9, 0),
                 {Row("no minutes", MinuteBasedEvents, At(7, 1, 9, 0), "x"),
                  Row("day", DailyRecurringEvents, At(7, 1, 12, 0)),
                  Row("separator", EventTypeNames[6], At(7, 1, 9, 30))},
                 7}),
    [](const auto& test) { return std::string(test.param.name); });

// Only checked rows are looked ahead, fifty runs at most, no further than the year, in the order of the
// passes that make them.
TEST(UpcomingRuns, TheViewsListIsTheNextFiftyRunsWithinTheYear)
{
    std::vector<ScheduledEvent> rows = {
        Row("hourly", MinuteBasedEvents, At(7, 1, 10, 0), "60"), Row("soon", OneTimeEvents, At(7, 1, 9, 30)),
        Row("off", OneTimeEvents, At(7, 1, 9, 10)), Row("next year", OneTimeEvents, At(7, 3, 9, 0, 0, 2025))};
    rows[2].Enabled = false;
    const std::vector<UpcomingRun> runs = ComputeUpcomingRuns(rows, PlanFor(At(7, 1, 9, 0), 366, 50), kZone, kUs);
    ASSERT_EQ(runs.size(), 50u);
    EXPECT_EQ(runs[0].Name, "soon");
    EXPECT_EQ(runs[0].Row, 1u);
    EXPECT_EQ(runs[0].Serial, rows[1].Serial());
    EXPECT_EQ(runs[0].Action, "Run");
    EXPECT_EQ(runs[0].Screensaver, "/s/soon.scr");
    EXPECT_EQ(FormatEventDateTime(runs[0].PassTime, kUs), "07/01/2024 09:29:40 AM") << "the first tick in the window";
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].Name, "hourly");
        EXPECT_LT(runs[i - 1].PassTime, runs[i].PassTime);
    }
    EXPECT_EQ(FormatEventDateTime(runs[1].ScheduledTime, kUs), "07/01/2024 10:00:00 AM");

    rows.erase(rows.begin());
    const std::vector<UpcomingRun> rest = ComputeUpcomingRuns(rows, PlanFor(At(7, 1, 9, 0), 366, 50), kZone, kUs);
    ASSERT_EQ(rest.size(), 1u) << "next year's event lies beyond 366 days";
    EXPECT_EQ(rest[0].Name, "soon");
}

// Looking ahead changes nothing: not the rows, not what the events file would hold.
TEST(UpcomingRuns, TheDryRunLeavesTheTableAsItWas)
{
    const std::vector<ScheduledEvent> rows = {
        Row("once", OneTimeEvents, At(7, 1, 9, 0, 5)), Row("daily", DailyRecurringEvents, At(6, 1, 8, 0)),
        Row("minutes", MinuteBasedEvents, At(7, 1, 9, 0), "0"), Row("eve", "NewYearsEve", At(7, 1, 8, 0))};
    EventTable table;
    table.Rows = rows;
    std::vector<RowSerial> serials;
    for (const ScheduledEvent& row : table.Rows) {
        serials.push_back(row.Serial());
    }
    const std::string file = SerializeEvents(table.Rows, kZone, kUs).value();
    const auto runs = ComputeUpcomingRuns(table.Rows, PlanFor(At(7, 1, 9, 0), 366, 50), kZone, kUs);
    EXPECT_EQ(runs.size(), 50u);
    EXPECT_EQ(table.Rows, rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(table.Rows[i].Serial(), serials[i]);
    }
    EXPECT_EQ(SerializeEvents(table.Rows, kZone, kUs).value(), file);
}

// A one-time event is missed when its whole window lies before the first pass; a recurring one is caught
// up instead, and one that ran is passed over by the rules anyway.
TEST(MissedEvents, OnlyOneTimeEventsWhoseWindowWentBy)
{
    std::vector<ScheduledEvent> rows = {
        Row("gone", OneTimeEvents, At(7, 1, 8, 0)),         Row("in window", OneTimeEvents, At(7, 1, 8, 59, 50)),
        Row("daily", DailyRecurringEvents, At(6, 1, 8, 0)), RanOnce(Row("ran", OneTimeEvents, At(6, 1, 8, 0))),
        Row("unchecked", OneTimeEvents, At(6, 1, 8, 0)),    Row("just gone", OneTimeEvents, At(7, 1, 8, 59, 44))};
    rows[4].Enabled = false;
    const auto missed = FindMissedOneTimeEvents(rows, At(7, 1, 9, 0, 5), kTolerance, kUs);
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0].Row, 0u);
    EXPECT_EQ(missed[1].Row, 5u);
    EXPECT_EQ(MissedEventLine(missed[0]),
              "The one-time event \"gone\" was due at 07/01/2024 08:00:00 AM while Kelvane was not running: it will "
              "not run.");
    EXPECT_EQ(MissedEventsStatus({missed[0]}), MissedEventLine(missed[0]));
    EXPECT_EQ(MissedEventsStatus(missed),
              "2 one-time events were due while Kelvane was not running and will not run: \"gone\", \"just gone\".");
    EXPECT_EQ(MissedEventsStatus({missed[0], missed[0], missed[1], missed[1], missed[0]}),
              "5 one-time events were due while Kelvane was not running and will not run: \"gone\", \"gone\", "
              "\"just gone\" and 2 more.");
    EXPECT_EQ(MissedEventsStatus({}), "");
}

} // namespace
} // namespace kelvane
