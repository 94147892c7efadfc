/*
 * Converts between civil dates and times and DateTime day counts with day 0 on 30 December 1899.
 * The whole part counts days and the fraction gives the time of day, running forward even for
 * negative days. DaysFromCivil and CivilFromDays work on a count that starts on 1 March of year 0,
 * and kDayZeroFromCivilOrigin shifts that count to day 0. The linear-millisecond and Unix
 * conversions build on the same encoding, and the linear count gives each instant one
 * representation.
 */
#include "common/DateTime.h"

#include <cmath>
#include <cstdlib>

namespace kelvane {
namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to 30 December 1899.
constexpr int64_t kDayZeroFromCivilOrigin = 693899;

// Days since 1 March of year 0 for a civil date (H. Hinnant's days_from_civil, shifted).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // January and February are counted as the months 10 and 11 of the year before, so any leap day
    // falls at the end of the shifted year.
    y -= m <= 2;
    // Rounds the 400-year era down for negative years, because integer division truncates toward
    // zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the shifted year: 1 March (m = 3) gives (0 + 2) / 5 + 1 - 1 = 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

CivilDate CivilFromDays(int64_t z)
{
    // Same floor division as above, now over days; doe then lies in 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back into 1 to 12, and the next line moves January and February
    // forward into their own year.
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

} // namespace

bool IsLeapYear(int32_t year)
{
    // 1900 is not a leap year, while 2000 is.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DaysInMonth(int32_t year, int32_t month)
{
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An out-of-range month gives 0 days, which makes IsValidDate fail on its day check.
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int32_t year, int32_t month, int32_t day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

int32_t DayNumber(const CivilDate& date)
{
    return static_cast<int32_t>(DaysFromCivil(date.Year, date.Month, date.Day) - kDayZeroFromCivilOrigin);
}

CivilDate DateOfDayNumber(int32_t dayNumber)
{
    return CivilFromDays(int64_t{dayNumber} + kDayZeroFromCivilOrigin);
}

DateTime EncodeDateTime(const CivilDateTime& value)
{
    // 1 January 1900 gives day 2, for example.
    const double day = DayNumber(value.Date);
    const double time =
        (((value.Time.Hour * 60.0 + value.Time.Minute) * 60.0 + value.Time.Second) * 1000.0 + value.Time.Millisecond) /
        static_cast<double>(MillisecondsPerDay);
    // Before day 0 the time of day still runs forward, away from zero in the number.
    return day < 0 ? day - time : day + time;
}

CivilDateTime DecodeDateTime(DateTime value)
{
    // Outside the calendar's years there is no date to give; such values decode as day 0 rather than
    // overflow the arithmetic.
    if (!std::isfinite(value) || value <= -693594.0 || value >= 2958466.0) {
        value = 0.0;
    }
    // Rounds to whole milliseconds first, so 23:59:59.9996 carries into the next day.
    const auto total = static_cast<int64_t>(std::llround(value * static_cast<double>(MillisecondsPerDay)));
    const int64_t day = total / MillisecondsPerDay; // toward zero, as the time of day is counted
    // For -1.25: total is -108000000, day is -1 and ms is 21600000, which decodes as 29 December
    // 1899 06:00.
    int64_t ms = std::llabs(total % MillisecondsPerDay);
    CivilDateTime result;
    result.Date = CivilFromDays(day + kDayZeroFromCivilOrigin);
    result.Time.Millisecond = static_cast<int32_t>(ms % 1000);
    ms /= 1000;
    result.Time.Second = static_cast<int32_t>(ms % 60);
    ms /= 60;
    result.Time.Minute = static_cast<int32_t>(ms % 60);
    result.Time.Hour = static_cast<int32_t>(ms / 60);
    return result;
}

int32_t IsoWeekday(const CivilDate& date)
{
    // Day 0, 30 December 1899, was a Saturday (6).
    const int64_t shifted = (int64_t{DayNumber(date)} + 5) % 7;
    // The result of % is negative for days before day 0, and adding 7 wraps it back into 0 to 6.
    // Day -6 gives (-1 + 7) % 7 + 1 = 7, a Sunday.
    return static_cast<int32_t>((shifted + 7) % 7) + 1;
}

DateTime DateOf(DateTime value)
{
    // Decoding first applies the same millisecond rounding as DecodeDateTime, so a value just
    // short of midnight yields the next date.
    return DayNumber(DecodeDateTime(value).Date);
}

int64_t ToLinearMilliseconds(DateTime value)
{
    if (!std::isfinite(value) || value <= -693594.0 || value >= 2958466.0) {
        value = 0.0;
    }
    const auto total = static_cast<int64_t>(std::llround(value * static_cast<double>(MillisecondsPerDay)));
    const int64_t day = total / MillisecondsPerDay;
    const int64_t ms = std::llabs(total % MillisecondsPerDay);
    // -1.25 becomes -86400000 + 21600000 = -64800000. -0.25 and 0.25 both become 21600000, since
    // day 0 has no negative side.
    return day * MillisecondsPerDay + ms;
}

DateTime FromLinearMilliseconds(int64_t milliseconds)
{
    // Floor division, so -64800000 gives day -1 and ms 21600000. This is the inverse of the count
    // above, and -1.25 comes back.
    const int64_t day = milliseconds >= 0 ? milliseconds / MillisecondsPerDay
                                          : -((-milliseconds + MillisecondsPerDay - 1) / MillisecondsPerDay);
    const int64_t ms = milliseconds - day * MillisecondsPerDay;
    const double time = static_cast<double>(ms) / static_cast<double>(MillisecondsPerDay);
    return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

int64_t ToUnixSeconds(DateTime value)
{
    // Subtracts the epoch in days and scales to seconds: UnixEpochDay itself gives 0.
    return std::llround((value - UnixEpochDay) * SecondsPerDay);
}

DateTime FromUnixSeconds(int64_t seconds)
{
    return UnixEpochDay + static_cast<double>(seconds) / SecondsPerDay;
}

} // namespace kelvane
