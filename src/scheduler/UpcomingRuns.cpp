#include "scheduler/UpcomingRuns.h"

#include "common/Clock.h"
#include "common/EventDateTimeText.h"
#include "common/LocalTime.h"
#include "platform/RegionalSettings.h"
#include "scheduler/EventActions.h"
#include "scheduler/EventEngine.h"
#include "scheduler/EventLog.h"

#include <queue>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace kelvane {
namespace {

constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

// The clock of the dry run: every reading within a pass gives the pass's time, as when a pass takes no time.
class PassClock final : public Clock
{
public:
    DateTime Now() const override { return now; }
    DateTime now = 0.0;
};

// The formats read once for the whole dry run.
class FixedRegional final : public RegionalSettings
{
public:
    explicit FixedRegional(const RegionalFormats& formats) : m_formats(formats) {}
    RegionalFormats Read() const override { return m_formats; }

private:
    const RegionalFormats& m_formats;
};

// Runs nothing.
class NoActions final : public EventActionPerformer
{
public:
    void Perform(const ScheduledEvent&) override {}
};

// The user's zone, with the few offset periods of the coming year remembered: the passes and the rows'
// next times ask about the same instants over and over, and a system zone may answer slowly.
class RememberedZone final : public TimeZone
{
public:
    explicit RememberedZone(const TimeZone& zone) : m_zone(zone) {}

    OffsetPeriod PeriodAt(int64_t utcSeconds) const override
    {
        for (const OffsetPeriod& period : m_periods) {
            if (period.Contains(utcSeconds)) {
                return period;
            }
        }
        return m_periods.emplace_back(m_zone.PeriodAt(utcSeconds));
    }

private:
    const TimeZone& m_zone;
    mutable std::vector<OffsetPeriod> m_periods;
};

int64_t MsOfUnixSeconds(int64_t seconds)
{
    if (seconds >= OffsetPeriod::Always / 1000) {
        return kForever;
    }
    if (seconds <= -OffsetPeriod::Always / 1000) {
        return -kForever;
    }
    return seconds * 1000 + UnixEpochMilliseconds;
}

// The event timer's ticks, as instants of real time: pass k comes at the first pass plus k periods. The
// local clock's reading at a pass follows the zone's offset then, so it jumps where the zone changes.
class PassGrid
{
public:
    PassGrid(const TimeZone& zone, int64_t firstUtcMs, int64_t periodMs, int64_t lastPass)
        : m_firstUtcMs(firstUtcMs), m_periodMs(periodMs), m_lastPass(lastPass)
    {
        const int64_t lastUtcMs = UtcAt(lastPass);
        int64_t at = firstUtcMs;
        while (true) {
            const OffsetPeriod period = zone.PeriodAt(FloorDiv(at - UnixEpochMilliseconds, 1000));
            const int64_t end = MsOfUnixSeconds(period.End);
            m_periods.push_back({MsOfUnixSeconds(period.Begin), end, int64_t{period.OffsetSeconds} * 1000});
            if (end > lastUtcMs || end <= at) {
                m_periods.back().EndMs = kForever; // a zone that does not go on is taken as staying so
                break;
            }
            at = end;
        }
        m_lastLocalMs = LocalAt(lastPass);
    }

    int64_t LastPass() const { return m_lastPass; }
    // No pass reads a later local time than this.
    int64_t LatestLocalMs() const { return m_lastLocalMs + MillisecondsPerDay; }

    int64_t LocalAt(int64_t pass) const
    {
        const int64_t utc = UtcAt(pass);
        for (const Period& period : m_periods) {
            if (utc < period.EndMs) {
                return utc + period.OffsetMs;
            }
        }
        return utc + m_periods.back().OffsetMs;
    }

    // The first pass from `from` on whose clock reading lies in the stretch; nothing up to the last pass.
    // Within one period of the zone the readings grow with the passes, so each period is looked at once.
    std::optional<int64_t> FirstPassIn(const DueStretch& stretch, int64_t from) const
    {
        const int64_t fromUtc = UtcAt(from);
        for (const Period& period : m_periods) {
            if (period.EndMs <= fromUtc) {
                continue;
            }
            const int64_t target = std::max({fromUtc, period.BeginMs, stretch.FromMs - period.OffsetMs});
            if (target >= period.EndMs) {
                continue;
            }
            const int64_t pass = from + CeilDiv(target - fromUtc, m_periodMs);
            if (pass > m_lastPass) {
                return std::nullopt;
            }
            const int64_t utc = UtcAt(pass);
            if (utc >= period.EndMs || utc + period.OffsetMs > stretch.UntilMs) {
                continue; // after this period, where the next one decides
            }
            return pass;
        }
        return std::nullopt;
    }

private:
    struct Period
    {
        int64_t BeginMs;
        int64_t EndMs;
        int64_t OffsetMs;
    };

    static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
    static int64_t CeilDiv(int64_t a, int64_t b) { return a / b + (a % b > 0 ? 1 : 0); }
    int64_t UtcAt(int64_t pass) const { return m_firstUtcMs + pass * m_periodMs; }

    int64_t m_firstUtcMs;
    int64_t m_periodMs;
    int64_t m_lastPass;
    int64_t m_lastLocalMs = 0;
    std::vector<Period> m_periods;
};

// A checked row of the copy, with its event time read once for every pass that does not change it.
struct CopiedRow
{
    ScheduledEvent Row;
    size_t Index;
    int64_t EventMs;
};

} // namespace

std::vector<UpcomingRun> ComputeUpcomingRuns(const std::vector<ScheduledEvent>& rows, const UpcomingRunsPlan& plan,
                                             const TimeZone& zone, const RegionalFormats& formats)
{
    if (plan.MaxRuns == 0 || plan.PeriodMs <= 0) {
        return {};
    }
    const RememberedZone rememberedZone(zone);
    LocalTimeConverter converter(rememberedZone);
    // The passes step in real time from now. In the hour that autumn repeats, the clock's reading does not
    // say which of the two it is: the later one is taken.
    const auto nowUtc = converter.LocalToUtc(converter.ExistingLocalTime(plan.Now));
    if (!nowUtc) {
        return {};
    }
    const int64_t firstUtcMs = ToLinearMilliseconds(nowUtc.value()) + std::max<int64_t>(plan.FirstPassInMs, 0);
    const int64_t horizonMs = int64_t{plan.Days} * MillisecondsPerDay - std::max<int64_t>(plan.FirstPassInMs, 0);
    if (horizonMs < 0) {
        return {};
    }
    const PassGrid grid(rememberedZone, firstUtcMs, plan.PeriodMs, horizonMs / plan.PeriodMs);

    // The copy: the checked rows, each read once. A row whose time cannot be read is passed over by every
    // pass, so it is left out.
    std::vector<CopiedRow> copies;
    for (size_t index = 0; index < rows.size(); ++index) {
        if (!rows[index].Enabled) {
            continue;
        }
        if (const auto eventTime = ParseEventDateTime(rows[index].EventTime(), formats)) {
            copies.push_back({rows[index], index, ToLinearMilliseconds(eventTime.value())});
        }
    }

    // The passes to make, each with the copied rows that may be due in it; a row waits in one place only.
    using Waiting = std::pair<int64_t, size_t>; // the pass, the row's place in `copies`
    std::priority_queue<Waiting, std::vector<Waiting>, std::greater<>> waiting;
    const auto waitForDue = [&](size_t copy, int64_t from) {
        const CopiedRow& row = copies[copy];
        // A day back: a clock set back in autumn reads earlier times again.
        int64_t after = grid.LocalAt(from) - MillisecondsPerDay;
        while (const auto stretch = NextDueStretch(row.Row.EventType(), row.EventMs, plan.ToleranceSeconds, after)) {
            if (const auto pass = grid.FirstPassIn(*stretch, from)) {
                waiting.push({*pass, copy});
                return;
            }
            if (stretch->UntilMs >= grid.LatestLocalMs()) {
                return;
            }
            after = stretch->UntilMs + 1;
        }
    };
    for (size_t copy = 0; copy < copies.size(); ++copy) {
        waitForDue(copy, 0);
    }

    PassClock clock;
    const FixedRegional regional(formats);
    EventTable passTable;
    EventLog scratchLog; // logging off: nothing recorded
    NoActions noActions;
    EventEngine engine(passTable, scratchLog, {clock, rememberedZone, regional}, noActions, nullptr);

    std::vector<UpcomingRun> runs;
    std::vector<size_t> inPass;
    while (!waiting.empty() && runs.size() < plan.MaxRuns) {
        const int64_t pass = waiting.top().first;
        inPass.clear();
        while (!waiting.empty() && waiting.top().first == pass) {
            inPass.push_back(waiting.top().second);
            waiting.pop();
        }
        // The copy keeps the table's order, which decides between rows due at the same time.
        std::sort(inPass.begin(), inPass.end());
        passTable.Rows.clear();
        for (const size_t copy : inPass) {
            passTable.Rows.push_back(std::move(copies[copy].Row));
        }
        clock.now = FromLinearMilliseconds(grid.LocalAt(pass));
        const EventPassResult result = engine.CheckEvents(plan.ToleranceSeconds);
        for (size_t i = 0; i < inPass.size(); ++i) {
            copies[inPass[i]].Row = std::move(passTable.Rows[i]);
        }

        for (const size_t i : result.Performed) {
            const CopiedRow& copy = copies[inPass[i]];
            runs.push_back({FromLinearMilliseconds(copy.EventMs), clock.now, copy.Index, rows[copy.Index].Serial(),
                            copy.Row.Name(), copy.Row.Action(), copy.Row.Screensaver()});
        }
        for (size_t i = 0; i < inPass.size(); ++i) {
            if (std::find(result.Skipped.begin(), result.Skipped.end(), i) != result.Skipped.end()) {
                continue; // a text no pass can read: never run
            }
            CopiedRow& copy = copies[inPass[i]];
            if (!copy.Row.Enabled) {
                continue; // a one-time row that ran
            }
            const auto eventTime = ParseEventDateTime(copy.Row.EventTime(), formats);
            if (!eventTime) {
                continue;
            }
            copy.EventMs = ToLinearMilliseconds(eventTime.value());
            waitForDue(inPass[i], pass + 1);
        }
    }
    if (runs.size() > plan.MaxRuns) {
        runs.resize(plan.MaxRuns);
    }
    return runs;
}

} // namespace kelvane
