/*
 * Tests the binary events file. ParseEvents and SerializeEvents are checked for byte layout and
 * damage handling, LoadEvents and SaveEvents for disk behaviour including numbered backup copies
 * and time-zone conversion, and CreateDefaultEvents and UpdateSelectedEvent for building and
 * editing rows. The fixture parses with a UTC fake zone and default RegionalFormats, while row
 * bytes come from the shared Count and Row helpers. Each test gets its own temporary directory, so
 * events.dat and its copies start absent.
 */
#include "scheduler/EventsFile.h"

#include "common/EventDateTimeText.h"
#include "scheduler/EventTypes.h"
#include "support/EventsFixture.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <functional>

namespace kelvane {
namespace {

using namespace std::string_literals;

using test::Count;
using test::Row;
using test::Str;
using test::Time;

// Default formats: the expectations below show month/day/year with a 12-hour clock.
const RegionalFormats kUs;

class EventsFileTest : public testing::Test
{
protected:
    // Always parses into a fresh vector and optionally hands back the load result, so a test can
    // check Problem and RowsAdded beside the rows.
    std::vector<ScheduledEvent> Parse(const std::string& bytes, EventsLoadResult* result = nullptr)
    {
        std::vector<ScheduledEvent> rows;
        const EventsLoadResult loaded = ParseEvents(bytes, rows, utc, kUs);
        if (result) {
            *result = loaded;
        }
        return rows;
    }

    // Fills every text field, so whole-row comparisons after a round trip or an edit cover all of
    // them.
    static ScheduledEvent Sample(const std::string& name, const std::string& time)
    {
        ScheduledEvent row;
        row.Enabled = true;
        row.SetName(name);
        row.SetEventTime(time);
        row.SetCloseCommand("False");
        row.SetAction("Activate");
        row.SetScreensaver("/home/u/.scr/glow.scr");
        row.SetEventType(std::string(DailyRecurringEvents));
        row.SetLastRun(ZeroDateTimeText(kUs));
        return row;
    }

    test::FakeTimeZone utc;
    test::TempDir dir;
    // Built from dir at construction; this works only because dir is declared before file and
    // members initialize in declaration order.
    std::string file = dir.file("events.dat");
};

TEST_F(EventsFileTest, ZeroRowsAreFourZeroBytes)
{
    // The file opens with a four-byte row count, and zero rows serialize to that count alone.
    EXPECT_EQ(SerializeEvents({}, utc, kUs).value(), "\0\0\0\0"s);
    EventsLoadResult result;
    EXPECT_TRUE(Parse("\0\0\0\0"s, &result).empty());
    EXPECT_FALSE(result.Problem.has_value());
    // An input with no count at all is accepted without a Problem, unlike a count cut short
    // (cut_in_the_count below).
    EXPECT_TRUE(Parse("", &result).empty()) << "an empty file is an empty table";
    EXPECT_FALSE(result.Problem.has_value());
}

TEST_F(EventsFileTest, AHandMadeRowLoadsFieldByField)
{
    // Row stores the time as a DateTime number. Read in UTC with kUs, 14:00 comes out as "02:00:00
    // PM".
    const double christmasTwoPm = EncodeDateTime({{2023, 12, 25}, {14, 0, 0, 0}});
    const auto rows = Parse(Count(1) + Row("Zo\xC3\xAB", christmasTwoPm));
    ASSERT_EQ(rows.size(), 1u);
    const ScheduledEvent& row = rows[0];
    EXPECT_TRUE(row.Enabled);
    EXPECT_EQ(row.Caption(), "");
    EXPECT_EQ(row.Name(), "Zo\xC3\xAB");
    EXPECT_EQ(row.EventTime(), "12/25/2023 02:00:00 PM");
    // The fields are read in file order, so a parser that slipped by one field would put these
    // texts in the wrong getters.
    EXPECT_EQ(row.CloseCommand(), "True");
    EXPECT_EQ(row.Action(), "Run");
    EXPECT_EQ(row.Screensaver(), "C:\\s\\ribbons.scr");
    EXPECT_EQ(row.EventType(), "One-Time Events");
    EXPECT_EQ(row.LastRun(), "12/30/1899 12:00:00 AM");
    EXPECT_EQ(row.Minutes(), "15");
    EXPECT_EQ(row.HasRun(), "False");
    EXPECT_EQ(row.RunCount(), "0");
    // And it is written back byte for byte.
    EXPECT_EQ(SerializeEvents(rows, utc, kUs).value(), Count(1) + Row("Zo\xC3\xAB", christmasTwoPm));
}

TEST_F(EventsFileTest, LengthsCountBytesInBase128)
{
    ScheduledEvent row = Sample("Zo\xC3\xAB", "01/01/2024 12:00:00 AM");
    row.SetScreensaver(std::string(200, 'x'));
    row.SetCaption("");
    const std::string bytes = SerializeEvents({row}, utc, kUs).value();
    // Offset 5 skips the four-byte count and one more byte. Then come the empty caption's single
    // length byte 0 and the name's length 4, which counts bytes.
    EXPECT_EQ(bytes.substr(5, 6), "\x00\x04Zo\xC3\xAB"s) << "empty caption, then a four-byte name";
    // 200 = 1*128 + 72. The low seven bits, 72, with the continuation bit set make 0xC8, and the
    // remaining 1 follows as 0x01.
    EXPECT_NE(bytes.find("\xC8\x01" + std::string(200, 'x')), std::string::npos) << "200 is C8 01";
    EXPECT_EQ(Parse(bytes), std::vector<ScheduledEvent>{row});

    // 300000 is at least 2^14 = 16384 and below 2^21 = 2097152, so its length needs three
    // seven-bit groups.
    row.SetName(std::string(300000, 'n')); // a three-byte length
    EXPECT_EQ(Parse(SerializeEvents({row}, utc, kUs).value()), std::vector<ScheduledEvent>{row});
}

TEST_F(EventsFileTest, ACutOrCorruptFileKeepsTheWholeRowsBeforeIt)
{
    const double t = EncodeDate(2024, 5, 1);
    const std::string two = Row("first", t) + Row("second", t);
    // Each case damages the bytes differently. The length prefix runs on past five bytes, a length
    // of 0x7F claims more than "short" supplies, or a time of infinity has no calendar date.
    // Parsing keeps only the rows read before the damage and always sets Problem.
    const struct
    {
        const char* name;
        std::string bytes;
        size_t rows;
    } cases[] = {
        {"cut_in_the_second_row", Count(2) + two.substr(0, two.size() - 3), 1},
        {"cut_in_the_count", "\x02\x00"s, 0},
        {"more_rows_claimed", Count(5) + two, 2},
        {"length_prefix_over_five_bytes", Count(2) + Row("first", t) + "\x01\x80\x80\x80\x80\x80\x01"s, 1},
        {"length_past_the_end", Count(1) + "\x01\x00\x7Fshort"s, 0},
        {"time_no_calendar_date", Count(2) + Row("first", t) + Row("bad", std::numeric_limits<double>::infinity()), 1},
    };
    for (const auto& c : cases) {
        EventsLoadResult result;
        const auto rows = Parse(c.bytes, &result);
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        EXPECT_TRUE(result.Problem.has_value()) << c.name;
        for (const auto& row : rows) {
            // The last getter checked in the field-by-field test must still hold its value, so a
            // row cut short cannot pass.
            EXPECT_EQ(row.RunCount(), "0") << c.name << ": every kept row is whole";
        }
    }
}

// The count is the file's own word on its rows; when the bytes say otherwise (a damaged count, or a crash
// that zeroed the file) the file is damaged, and every whole row is still read.
TEST_F(EventsFileTest, ACountThatDoesNotMatchTheRowsMakesTheFileDamaged)
{
    const double t = EncodeDate(2024, 5, 1);
    const std::string two = Row("first", t) + Row("second", t);
    const std::string zeros(64, '\0');
    const std::vector<std::string> both{"first", "second"};
    // Rows are read until the bytes run out, not just as many as the count says. A count that is
    // negative, zero or too small, or trailing bytes after the last row, marks the file damaged.
    // The 64 zero bytes parse as a zero count followed by extra bytes, unlike the clean four-byte
    // file above.
    const struct
    {
        const char* name;
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"negative_before_rows", Count(-3) + two, both},
        {"negative_alone", Count(-1), {}},
        {"zero_before_rows", Count(0) + two, both},
        {"too_small", Count(1) + two, both},
        {"zero_filled", zeros, {}},
        {"too_small_then_zero_filled", Count(1) + two + zeros, both},
        {"too_small_then_a_cut_row", Count(1) + two.substr(0, two.size() - 3), {"first"}},
    };
    for (const auto& c : cases) {
        EventsLoadResult result;
        std::vector<std::string> names;
        for (const auto& row : Parse(c.bytes, &result)) {
            names.push_back(row.Name());
        }
        EXPECT_EQ(names, c.rows) << c.name;
        // RowsAdded reports the rows actually kept, not the count written in the file.
        EXPECT_EQ(result.RowsAdded, c.rows.size()) << c.name;
        EXPECT_TRUE(result.Problem.has_value()) << c.name;
    }
}

// The count claims two billion rows, but three follow. The small capacity and the time bound show
// the vector grows only with rows read and never reserves for the claim.
TEST_F(EventsFileTest, AHugeClaimedCountLoadsWhatIsThereWithoutAllocatingForIt)
{
    const double t = EncodeDate(2024, 5, 1);
    const std::string bytes = Count(2000000000) + Row("a", t) + Row("b", t) + Row("c", t);
    const auto started = std::chrono::steady_clock::now();
    std::vector<ScheduledEvent> rows;
    const EventsLoadResult result = ParseEvents(bytes, rows, utc, kUs);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_LT(rows.capacity(), 1000u);
    EXPECT_TRUE(result.Problem.has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(EventsFileTest, LoadingACorruptFileKeepsACopyBesideIt)
{
    // The count claims three rows, but only one whole row and two stray bytes follow.
    const std::string damaged = Count(3) + Row("only", EncodeDate(2024, 5, 1)) + "\x01\x00"s;
    dir.write("events.dat", damaged);
    EventTable table;
    const test::FakeRegionalSettings regional;
    const EventsLoadResult result = LoadEvents(file, table, utc, regional);
    EXPECT_EQ(table.Rows.size(), 1u);
    // The damaged bytes are copied unchanged beside the file, and BackupFile names the copy.
    ASSERT_EQ(result.BackupFile, file + ".bak");
    EXPECT_EQ(dir.read("events.dat.bak"), damaged);

    dir.write("good.dat", "\0\0\0\0"s);
    // The same table is reused; a clean file sets no BackupFile and leaves no copy.
    const EventsLoadResult good = LoadEvents(dir.file("good.dat"), table, utc, regional);
    EXPECT_FALSE(good.BackupFile.has_value());
    EXPECT_FALSE(std::filesystem::exists(dir.file("good.dat.bak")));
}

TEST_F(EventsFileTest, AFileThatCannotBeReadIsSaidSoAndNotCopied)
{
    // A directory at the path cannot be read as a file. LoadEvents reports Unreadable and a
    // Problem and makes no copy.
    std::filesystem::create_directory(file); // opens as no file at all
    EventTable table;
    const EventsLoadResult result = LoadEvents(file, table, utc, test::FakeRegionalSettings());
    EXPECT_TRUE(result.Unreadable);
    EXPECT_TRUE(result.Problem.has_value());
    EXPECT_FALSE(result.BackupFile.has_value());
    EXPECT_FALSE(std::filesystem::exists(file + ".bak"));

    // A damaged file whose copy cannot be made says why: every name for a copy is taken.
    std::filesystem::remove(file);
    // A lone negative count is damaged but readable, so a copy is attempted. Every numbered copy
    // name is then filled with a directory, so none can be made.
    dir.write("events.dat", Count(-1));
    for (int number = 0; number < MaxDamagedCopies; ++number) {
        std::filesystem::create_directory(DamagedCopyName(file, number));
    }
    const EventsLoadResult uncopied = LoadEvents(file, table, utc, test::FakeRegionalSettings());
    EXPECT_FALSE(uncopied.Unreadable);
    EXPECT_FALSE(uncopied.BackupFile.has_value());
    ASSERT_TRUE(uncopied.BackupProblem.has_value());
    // BackupProblem must mention the name ending ".99.bak".
    EXPECT_NE(uncopied.BackupProblem->find(file + ".99.bak"), std::string::npos) << *uncopied.BackupProblem;
}

// Each damaged file found at a start keeps a copy of its own: an earlier copy holds rows that could not be
// read from that file, and is never written over.
TEST_F(EventsFileTest, EachDamagedFileIsKeptUnderANameOfItsOwn)
{
    const test::FakeRegionalSettings regional;
    const std::string first = Count(3) + Row("first", EncodeDate(2024, 5, 1));
    const std::string second = Count(-1) + Row("second", EncodeDate(2024, 5, 2));
    const std::string third = Count(2) + Row("third", EncodeDate(2024, 5, 3));
    const struct
    {
        const std::string& bytes;
        const char* keptAs;
    } starts[] = {
        {first, "events.dat.bak"},    // the name users and older versions know
        {second, "events.dat.1.bak"}, // a second damage, a second copy
        {first, "events.dat.bak"},    // the first damage again (no save came between): the copy there is named
        {third, "events.dat.3.bak"},  // past a name that something else holds (below)
    };
    // A broken link holds the name, as anything else would (a folder where links cannot be made).
    std::error_code noLinks;
    // This create_symlink overload reports failure through noLinks instead of throwing. On
    // failure, a directory takes the name instead.
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("events.dat.2.bak"), noLinks);
    if (noLinks) {
        std::filesystem::create_directory(dir.file("events.dat.2.bak"));
    }
    // The first damage takes the plain ".bak" name and different bytes take ".1.bak". The same
    // bytes again are matched to the existing copy instead of making a new one. The third skips
    // the occupied ".2.bak" for ".3.bak".
    for (const auto& start : starts) {
        dir.write("events.dat", start.bytes);
        EventTable table;
        const EventsLoadResult result = LoadEvents(file, table, utc, regional);
        EXPECT_EQ(result.BackupFile, dir.file(start.keptAs)) << start.keptAs;
    }
    EXPECT_EQ(dir.read("events.dat.bak"), first);
    EXPECT_EQ(dir.read("events.dat.1.bak"), second);
    // The link's target is still absent, so the copy did not follow the link.
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere"))) << "nothing is written through the link";
    EXPECT_EQ(dir.read("events.dat.3.bak"), third);
    // No ".4.bak" exists, which confirms the repeated first damage created no extra copy.
    EXPECT_FALSE(std::filesystem::exists(dir.file("events.dat.4.bak")));
}

TEST_F(EventsFileTest, SummerAndWinterEventsKeepTheirTextsThroughSaveAndLoad)
{
    const test::FakeTimeZone eastern = test::EasternTime2024();
    const test::FakeRegionalSettings regional;
    EventTable saved;
    // The times sit on both sides of the spring gap (01:59:59 and 03:00 on 10 March) and inside
    // the repeated autumn hour (01:30 on 3 November).
    for (const char* time : {"01/15/2024 08:30:00 AM", "07/04/2024 09:15:45 PM", "03/10/2024 01:59:59 AM",
                             "03/10/2024 03:00:00 AM", "11/03/2024 01:30:00 AM", "12/31/2024 11:59:59 PM"}) {
        saved.Rows.push_back(Sample(time, time));
    }
    // Disabling the last row and giving it a caption checks that Enabled and Caption survive the
    // trip as well.
    saved.Rows.back().Enabled = false;
    saved.Rows.back().SetCaption("kept caption");
    ASSERT_TRUE(SaveEvents(file, saved, eastern, regional).ok());

    EventTable loaded;
    EXPECT_FALSE(LoadEvents(file, loaded, eastern, regional).Problem.has_value());
    EXPECT_EQ(loaded.Rows, saved.Rows);

    // Stored as UTC: the July event at 21:15:45 EDT is 01:15:45 UTC the next day.
    std::vector<ScheduledEvent> inUtc;
    ASSERT_FALSE(ParseEvents(dir.read("events.dat"), inUtc, utc, kUs).Problem);
    // 21:15:45 EDT is UTC-4, so adding four hours passes midnight.
    EXPECT_EQ(inUtc[1].EventTime(), "07/05/2024 01:15:45 AM");
    EXPECT_EQ(inUtc[4].EventTime(), "11/03/2024 06:30:00 AM") << "the repeated hour's second pass";

    // The machine moved one hour east: every event keeps its instant and shows one hour later.
    const test::FakeTimeZone oneHourEast(-4 * 3600);
    EventTable moved;
    ASSERT_FALSE(LoadEvents(file, moved, oneHourEast, regional).Problem);
    EXPECT_EQ(moved.Rows[0].EventTime(), "01/15/2024 09:30:00 AM");
}

TEST_F(EventsFileTest, ARowThatCannotBeSavedLeavesTheOldFileAndIsNamed)
{
    const test::FakeTimeZone eastern = test::EasternTime2024();
    const test::FakeRegionalSettings regional;
    dir.write("events.dat", "old bytes");
    const struct
    {
        const char* time;
        const char* message;
    } cases[] = {
        {"not a time",
         "The scheduled events were not saved: the event time of row 2 (\"second\") cannot be used: 'not a time' is "
         "not a valid date and time."},
        {"03/10/2024 02:30:00 AM",
         "The scheduled events were not saved: the event time of row 2 (\"second\") cannot be used: '03/10/2024 "
         "02:30:00 AM' lies in the hour skipped when daylight saving time begins."},
    };
    // The second row's time is either unparseable or falls in the hour skipped on 10 March. The
    // message gives its 1-based row number and name, and the file keeps its old bytes.
    for (const auto& c : cases) {
        EventTable table;
        table.Rows = {Sample("first", "01/01/2024 10:00:00 AM"), Sample("second", c.time)};
        const Status status = SaveEvents(file, table, eastern, regional);
        EXPECT_EQ(status.message(), c.message);
        EXPECT_EQ(dir.read("events.dat"), "old bytes");
    }
}

TEST_F(EventsFileTest, DefaultEventsRunRibbonsInThreeMinutesAndActivateBubblesInFive)
{
    const test::FakeClock clock(EncodeDateTime({{2024, 1, 15}, {11, 58, 30, 0}}));
    const test::FakeRegionalSettings regional;
    EventTable table;
    table.Rows.push_back(Sample("replaced", "01/01/2024 10:00:00 AM"));
    // The existing row is replaced, not kept. From 11:58:30, Ribbons runs three minutes later at
    // 12:01:30 and Bubbles five minutes later at 12:03:30.
    CreateDefaultEvents(table, clock, regional);
    ASSERT_EQ(table.Rows.size(), 2u);
    const ScheduledEvent& ribbons = table.Rows[0];
    const ScheduledEvent& bubbles = table.Rows[1];
    EXPECT_TRUE(ribbons.Enabled && bubbles.Enabled);
    EXPECT_EQ(ribbons.Name(), "Ribbons");
    EXPECT_EQ(ribbons.EventTime(), "01/15/2024 12:01:30 PM");
    EXPECT_EQ(ribbons.Action(), "Run");
    EXPECT_EQ(ribbons.Screensaver(), "C:\\Windows\\System32\\ribbons.scr");
    EXPECT_EQ(bubbles.Name(), "Bubbles");
    EXPECT_EQ(bubbles.EventTime(), "01/15/2024 12:03:30 PM");
    EXPECT_EQ(bubbles.Action(), "Activate");
    EXPECT_EQ(bubbles.Screensaver(), "C:\\Windows\\System32\\bubbles.scr");
    for (const ScheduledEvent& row : table.Rows) {
        EXPECT_EQ(row.Caption(), "");
        EXPECT_EQ(row.CloseCommand(), "True");
        EXPECT_EQ(row.EventType(), "One-Time Events");
        EXPECT_EQ(row.LastRun(), "12/30/1899 12:00:00 AM");
        EXPECT_EQ(row.Minutes(), "15");
        EXPECT_EQ(row.HasRun(), "False");
        EXPECT_EQ(row.RunCount(), "0");
    }
}

TEST_F(EventsFileTest, TheEditorUpdatesTheRowItShowsAndKeepsItsHistory)
{
    // With these settings, times are written with dots, as "02.03.2025 04.05.06 PM" below shows.
    const test::FakeRegionalSettings regional({".", ".", ","});
    EventTable table;
    table.Rows = {Sample("a", "x"), Sample("b", "y")};
    table.Rows[1].SetHasRun("True");
    table.Rows[1].SetRunCount("4");
    table.Rows[1].SetLastRun("05.01.2024 10.00.00 AM");
    // A fresh row's serial matches no row in the table, so nothing is updated.
    const RowSerial gone = ScheduledEvent().Serial();
    EventEditorFields fields;
    fields.Year = 2025, fields.Month = 2, fields.Day = 3, fields.Hour = 16, fields.Minute = 5, fields.Second = 6;
    fields.Enabled = false;
    fields.Name = "renamed";
    fields.SendCloseCommand = true;
    fields.Action = "Run";
    fields.Screensaver = "/x.scr";
    fields.EventType = std::string(MinuteBasedEvents);
    fields.Minutes = 45;

    EXPECT_FALSE(UpdateSelectedEvent(table, gone, EditorFieldSet::All(), fields, regional)) << "a deleted row";
    EXPECT_EQ(table.Rows[1].Name(), "b");
    // Returns 1 for the single row changed. HasRun, RunCount and LastRun are not editor fields, so
    // they survive even an edit of all fields.
    ASSERT_EQ(UpdateSelectedEvent(table, table.Rows[1].Serial(), EditorFieldSet::All(), fields, regional), 1u);
    const ScheduledEvent& row = table.Rows[1];
    EXPECT_FALSE(row.Enabled);
    EXPECT_EQ(row.Name(), "renamed");
    // Hour 16 is written as "04 ... PM" in the 12-hour form.
    EXPECT_EQ(row.EventTime(), "02.03.2025 04.05.06 PM");
    EXPECT_EQ(row.CloseCommand(), "True");
    EXPECT_EQ(row.Action(), "Run");
    EXPECT_EQ(row.Screensaver(), "/x.scr");
    EXPECT_EQ(row.EventType(), "Minute-Based Events");
    EXPECT_EQ(row.Minutes(), "45");
    EXPECT_EQ(row.HasRun(), "True");
    EXPECT_EQ(row.RunCount(), "4");
    EXPECT_EQ(row.LastRun(), "05.01.2024 10.00.00 AM");
    EXPECT_EQ(table.Rows[0].Name(), "a");
}

TEST_F(EventsFileTest, TheEditorWritesOnlyTheFieldsTheUserEdited)
{
    const test::FakeRegionalSettings regional;
    ScheduledEvent before = Sample("as loaded", "03/04/2024 10:00:00 AM");
    before.SetCloseCommand("true"); // texts the editor would not write this way
    before.SetAction("Bogus");
    before.SetMinutes("abc");
    EventEditorFields fields;
    fields.Year = 2025, fields.Month = 2, fields.Day = 3, fields.Hour = 16, fields.Minute = 5, fields.Second = 6;
    fields.Enabled = false;
    fields.Name = "renamed";
    fields.SendCloseCommand = true;
    fields.Action = "Run";
    fields.Screensaver = "/x.scr";
    fields.EventType = std::string(MinuteBasedEvents);
    fields.Minutes = 45;

    using enum EditorField;
    // An empty set leaves even nonstandard texts such as "true", "Bogus" and "abc" alone. Date
    // alone keeps the row's current time of day, and Time alone keeps its current date. A row time
    // that cannot be read gives Date nothing to keep, so the editor's full date and time are
    // written.
    const struct
    {
        EditorFieldSet edited;
        const char* rowTime; // the row's event time when the editor saves
        std::function<void(ScheduledEvent&)> change;
    } cases[] = {
        {{}, "03/04/2024 10:00:00 AM", [](ScheduledEvent&) {}},
        {{Date}, "03/04/2024 10:00:00 AM", [](ScheduledEvent& row) { row.SetEventTime("02/03/2025 10:00:00 AM"); }},
        {{Time}, "03/05/2024 10:00:00 AM", [](ScheduledEvent& row) { row.SetEventTime("03/05/2024 04:05:06 PM"); }},
        {{Date, Time},
         "03/05/2024 10:00:00 AM",
         [](ScheduledEvent& row) { row.SetEventTime("02/03/2025 04:05:06 PM"); }},
        {{Date}, "unreadable", [](ScheduledEvent& row) { row.SetEventTime("02/03/2025 04:05:06 PM"); }},
        {{Enabled, Action},
         "03/04/2024 10:00:00 AM",
         [](ScheduledEvent& row) {
             row.Enabled = false;
             row.SetAction("Run");
         }},
        {{Name, CloseCommand, Screensaver, EventType, Minutes},
         "03/04/2024 10:00:00 AM",
         [](ScheduledEvent& row) {
             row.SetName("renamed");
             row.SetCloseCommand("True");
             row.SetScreensaver("/x.scr");
             row.SetEventType("Minute-Based Events");
             row.SetMinutes("45");
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EventTable table;
        table.Rows = {Sample("other", "01/01/2024 10:00:00 AM"), before};
        // Changed per case after load, so Date-only and Time-only edits must merge with the time
        // the row has when the editor saves, not the time it had when it was loaded.
        table.Rows[1].SetEventTime(cases[i].rowTime); // as the scheduler may have moved it since
        ScheduledEvent expected = table.Rows[1];
        cases[i].change(expected);
        EXPECT_EQ(UpdateSelectedEvent(table, table.Rows[1].Serial(), cases[i].edited, fields, regional), 1u);
        // Whole-row equality catches any field written outside the edited set.
        EXPECT_EQ(table.Rows[1], expected) << "case " << i << ": " << table.Rows[1].EventTime();
        EXPECT_EQ(table.Rows[0].Name(), "other");
    }
}

} // namespace
} // namespace kelvane
