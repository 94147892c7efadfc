/*
 * Tests the event log's line limit and its file round trip, and the "next event" texts built from
 * scheduled rows. EventLog is driven by switching LogIsOn and MaxLogLines and by saving to and
 * loading from a temporary directory. NextEventTest builds rows against a fixed fake clock and
 * shared regional formats, then checks GetNextEventText, NextEventMessage, NextEventTextParts and
 * DistanceInWords against exact strings, so any change in wording, trimming order or rounding
 * shows up here.
 */
#include "common/EventDateTimeText.h"
#include "scheduler/EventLog.h"
#include "scheduler/NextEvent.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace std::string_literals;

// Copies the log's lines into a vector so EXPECT_EQ can compare them with a literal list, whatever
// container Lines() hands back.
std::vector<std::string> Lines(const EventLog& log)
{
    return {log.Lines().begin(), log.Lines().end()};
}

TEST(EventLogLimit, TrimsBeforeAppendingSoTheLimitPlusOneStays)
{
    EventLog log;
    log.AddLogLine("ignored");
    // While LogIsOn is false, AddLogLine drops the line rather than keeping it for later.
    EXPECT_TRUE(log.Lines().empty()) << "logging off";

    log.LogIsOn = true;
    log.MaxLogLines = 3;
    // Trimming runs before each append. After "4" the log holds 1-4, and appending "5" first trims
    // to 2,3,4 and then adds 5. Appending "6" trims to 3,4,5 and then adds 6, so four lines stay.
    for (int i = 1; i <= 6; ++i) {
        log.AddLogLine(std::to_string(i));
    }
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"3", "4", "5", "6"}));

    // With a limit of zero, each append trims the log to empty and then adds its line, so exactly
    // the newest line survives.
    log.MaxLogLines = 0;
    log.AddLogLine("only");
    EXPECT_EQ(Lines(log), std::vector<std::string>{"only"});
    log.AddLogLine("newest");
    EXPECT_EQ(Lines(log), std::vector<std::string>{"newest"});
}

TEST(EventLogFile, ComesBackWholeAndKeepsItsEncoding)
{
    test::TempDir dir;
    EventLog log;
    log.LogIsOn = true;
    log.AddLogLine("Checking Events");
    log.AddLogLine("Name: Gl\xC3\xBChwein");
    ASSERT_TRUE(log.SaveFile(dir.file("eventLog.txt")).ok());
#ifdef _WIN32
    // On this platform the saved file is in the system code page, not UTF-8. Both builds end lines
    // with CRLF.
    EXPECT_EQ(dir.read("eventLog.txt"), "Checking Events\r\nName: Gl\xFChwein\r\n") << "the system's code page";
#else
    EXPECT_EQ(dir.read("eventLog.txt"), "Checking Events\r\nName: Gl\xC3\xBChwein\r\n");
#endif

    // A file from elsewhere, UTF-16 with its mark and more lines than the limit: read whole, written back alike.
    dir.write("old.txt", "\xFF\xFE"
                         "a\0\r\0\n\0b\0\r\0\n\0c\0\r\0\n\0"s);
    // LoadFile ignores MaxLogLines and keeps all three lines. The limit of one only applies at the
    // next append, which trims to "c" before adding "d".
    EventLog reloaded;
    reloaded.MaxLogLines = 1;
    reloaded.LoadFile(dir.file("old.txt"));
    EXPECT_EQ(Lines(reloaded), (std::vector<std::string>{"a", "b", "c"}));
    reloaded.LogIsOn = true;
    reloaded.AddLogLine("d");
    EXPECT_EQ(Lines(reloaded), (std::vector<std::string>{"c", "d"}));
    // SaveFile reuses the encoding LoadFile found, so the rewrite keeps the mark and two-byte
    // units, with CRLF ends.
    ASSERT_TRUE(reloaded.SaveFile(dir.file("old.txt")).ok());
    EXPECT_EQ(dir.read("old.txt"), "\xFF\xFE"
                                   "c\0\r\0\n\0d\0\r\0\n\0"s);

    // A missing file loads as an empty log, while saving into a folder that does not exist returns
    // a non-ok status.
    EventLog untouched;
    untouched.LoadFile(dir.file("missing.txt"));
    EXPECT_TRUE(untouched.Lines().empty());
    EXPECT_FALSE(untouched.SaveFile(dir.file("no/such/folder.txt")).ok());
}

class NextEventTest : public testing::Test
{
protected:
    void Add(const std::string& name, DateTime when, bool enabled = true)
    {
        ScheduledEvent row;
        row.SetName(name);
        row.SetEventTime(FormatEventDateTime(when, formats));
        row.Enabled = enabled;
        rows.push_back(row);
    }
    std::string Text() const { return GetNextEventText(rows, clock, formats); }

    RegionalFormats formats;
    test::FakeClock clock{EncodeDateTime({{2024, 5, 1}, {12, 0, 0, 0}})};
    std::vector<ScheduledEvent> rows;
};

TEST_F(NextEventTest, NamesTheNearestCheckedFutureRow)
{
    EXPECT_EQ(Text(), "Next Event: No upcoming events found.");
    Add("past", clock.now - 1.0);
    // A row at exactly the clock time is not upcoming: only times after now count.
    Add("now", clock.now);
    EXPECT_EQ(Text(), "Next Event: No upcoming events found.");
    EXPECT_EQ(NextEventMessage(rows, clock, formats), "No upcoming events found.");

    // 2*3600 + 3*60 + 4 = 7384 seconds, divided by 86400 to make a day fraction. Added to one
    // whole day, it gives the countdown 1 day, 2 hours, 3 minutes and 4 seconds.
    Add("later", clock.now + 1 + (2 * 3600 + 3 * 60 + 4) / 86400.0);
    // This row is nearer but disabled, so it is skipped.
    Add("disabled nearer", clock.now + 10 * OneSecond, false);
    EXPECT_EQ(Text(), "Next Event: later in: 1 Day(s), 2 Hour(s), 3 Minute(s), and 4 Second(s)");
    // The message form has no colon after "Next Event", and its empty case drops the prefix
    // entirely.
    EXPECT_EQ(NextEventMessage(rows, clock, formats),
              "Next Event later in: 1 Day(s), 2 Hour(s), 3 Minute(s), and 4 Second(s)");

    // Two rows share one instant. The one earlier in the list wins, and the "%" in its name comes
    // through verbatim.
    Add("50% off", clock.now + 30 * OneSecond);
    Add("same time, lower", clock.now + 30 * OneSecond);
    EXPECT_EQ(Text(), "Next Event: 50% off in: 0 Day(s), 0 Hour(s), 0 Minute(s), and 30 Second(s)");

    // A copy of the last row with an unparseable time goes first. It is passed over and the answer
    // is unchanged.
    rows.insert(rows.begin(), rows.back());
    rows.front().SetEventTime("not a time");
    EXPECT_EQ(Text(), "Next Event: 50% off in: 0 Day(s), 0 Hour(s), 0 Minute(s), and 30 Second(s)")
        << "an unreadable row cannot be next";
}

// A narrow status panel shortens the event's name before the countdown.
TEST_F(NextEventTest, TheNameIsThePartThatGivesWay)
{
    // The name itself contains " in: ", so the split must use the last occurrence to keep the
    // whole name in the middle part.
    Add("/home/u/a long in: name/bubbles", clock.now + 30 * OneSecond);
    EXPECT_EQ(NextEventTextParts(Text()), (PanelTextParts{"Next Event: ", "/home/u/a long in: name/bubbles",
                                                          " in: 0 Day(s), 0 Hour(s), 0 Minute(s), and 30 Second(s)"}))
        << "the countdown is the last \" in: \"";
    // Lines with no countdown come back whole in the first part, leaving nothing to shorten.
    for (const std::string line : {"Next Event: No upcoming events found.", "Event Schedules are OFF"}) {
        EXPECT_EQ(NextEventTextParts(line), (PanelTextParts{line, "", ""})) << "nothing to shorten: " << line;
    }
}

TEST(DistanceInWordsText, SecondsAreNotRoundedUp)
{
    // DistanceInWords takes a span in days. 0.4 s short of a minute shows 59 seconds, yet 0.1 ms
    // short of four days counts as four whole days.
    EXPECT_EQ(DistanceInWords(59.6 / 86400.0), " in: 0 Day(s), 0 Hour(s), 0 Minute(s), and 59 Second(s)");
    EXPECT_EQ(DistanceInWords(3.0 + 86399.9999 / 86400.0), " in: 4 Day(s), 0 Hour(s), 0 Minute(s), and 0 Second(s)");
}

} // namespace
} // namespace kelvane
