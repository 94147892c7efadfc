#pragma once

#include "common/DateTime.h"
#include "common/RegionalFormats.h"
#include "platform/TimeZone.h"
#include "scheduler/ScheduledEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

// One run that the scheduler is going to make.
struct UpcomingRun
{
    DateTime ScheduledTime = 0.0; // the event time the run is for, as the row will hold it then
    DateTime PassTime = 0.0;      // the clock's reading at the pass that makes it
    size_t Row = 0;               // the row's position in the table
    RowSerial Serial = 0;         // which row it is
    std::string Name;
    std::string Action;
    std::string Screensaver;
};

// Where the looked-ahead passes fall: one at FirstPassInMs from now, then one every PeriodMs, as the event
// timer ticks; as far as Days ahead of now, and no further than MaxRuns runs.
struct UpcomingRunsPlan
{
    DateTime Now = 0.0; // local
    int64_t FirstPassInMs = 5000;
    int32_t PeriodMs = 5000;
    int32_t ToleranceSeconds = 20;
    size_t MaxRuns = 50;
    int32_t Days = 366;
};

// The runs the scheduler will make while nobody changes the events, in the order it will make them: a dry
// run of the scheduler's own passes over a copy of the checked rows. Each pass is EventEngine::CheckEvents
// with the clock set to the pass's time, a log that records nothing, actions that run nothing, nothing
// saved and nobody told; the table given is only read. Passes in which no row can be due by its type's
// rule are left out, which changes nothing, as the rules leave such rows alone; the clock's steps follow
// real time, so a clock change in spring or autumn moves the readings as it moves the timer's.
std::vector<UpcomingRun> ComputeUpcomingRuns(const std::vector<ScheduledEvent>& rows, const UpcomingRunsPlan& plan,
                                             const TimeZone& zone, const RegionalFormats& formats);

} // namespace kelvane
