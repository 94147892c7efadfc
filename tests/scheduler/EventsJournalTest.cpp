// The journal of the scheduler's progress beside the events file: its records, what a start takes from
// it, and when it is folded into the file.
#include "scheduler/EventsJournal.h"

#include "common/ContentHash.h"
#include "common/EventDateTimeText.h"
#include "scheduler/EventTypes.h"
#include "scheduler/EventsJournalFormat.h"
#include "support/EventsFixture.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

namespace kelvane {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

const RegionalFormats kUs;

// Little-endian bytes, written out by hand so that the layout is not checked against its own writer.
std::string Le(uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

std::string Checked(const std::string& bytes)
{
    return bytes + Le(static_cast<uint32_t>(ContentHash(bytes)), 4);
}

EventProgress Progress(uint32_t position, const std::string& runCount)
{
    return {position, true, EncodeDate(2024, 5, 2), "05/01/2024 08:00:00 AM", "True", runCount};
}

TEST(EventsJournalFormatTest, RecordsAreLaidOutAsDocumented)
{
    const std::string header = Checked("KvnJrnl1"s + Le(1234, 8) + Le(0x0102030405060708ull, 8));
    const std::string body = Le(7, 4) + "\x00"s + test::Time(EncodeDate(2024, 5, 2)) + test::Str("last") +
                             test::Str("True") + test::Str("12");
    const std::string record = Checked(Le(body.size(), 4) + body);
    EXPECT_EQ(EventsJournalHeader({1234, 0x0102030405060708ull}), header);
    EXPECT_EQ(EventsJournalRecord({7, false, EncodeDate(2024, 5, 2), "last", "True", "12"}), record);

    const auto content = ParseEventsJournal(header + record);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->Base, (EventsFileFingerprint{1234, 0x0102030405060708ull}));
    ASSERT_EQ(content->Records.size(), 1u);
    EXPECT_EQ(content->Records[0], (EventProgress{7, false, EncodeDate(2024, 5, 2), "last", "True", "12"}));
    EXPECT_EQ(content->WholeBytes, header.size() + record.size());
}

// A kill while a record is written leaves it cut at any byte; damage to the disk can change any byte.
// Either way the records before it are taken, and it and all after it are not.
TEST(EventsJournalFormatTest, ACutOrDamagedRecordAndAllAfterItAreNotTaken)
{
    const std::string header = EventsJournalHeader({100, 42});
    const std::string first = *EventsJournalRecord(Progress(0, "1"));
    const std::string second = *EventsJournalRecord(Progress(1, "2"));
    const std::string third = *EventsJournalRecord(Progress(0, "3"));
    const std::string whole = header + first + second + third;
    for (size_t cut = 1; cut < third.size(); ++cut) {
        const auto content = ParseEventsJournal(whole.substr(0, whole.size() - cut));
        ASSERT_TRUE(content) << cut;
        EXPECT_EQ(content->Records, (std::vector<EventProgress>{Progress(0, "1"), Progress(1, "2")})) << cut;
        EXPECT_EQ(content->WholeBytes, header.size() + first.size() + second.size()) << cut;
    }
    const size_t inSecond = header.size() + first.size();
    const std::string body =
        Le(0, 4) + "\x02"s + test::Time(EncodeDate(2024, 5, 2)) + test::Str("a") + test::Str("b") + test::Str("c");
    const struct
    {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"a byte of the body", std::string(whole).replace(inSecond + 6, 1, "\x7F")},
        {"the length, made huge", std::string(whole).replace(inSecond, 4, Le(0xFFFFFFF0u, 4))},
        {"the length, made shorter", std::string(whole).replace(inSecond, 4, Le(second.size() - 12, 4))},
        {"the check", std::string(whole).replace(inSecond + second.size() - 1, 1, "\x00"s)},
        {"a check box that is neither 0 nor 1, checked", header + first + Checked(Le(body.size(), 4) + body) + third},
        {"zeros where the second begins", header + first + std::string(second.size() + third.size(), '\0')},
    };
    for (const auto& c : damaged) {
        const auto content = ParseEventsJournal(c.bytes);
        ASSERT_TRUE(content) << c.name;
        EXPECT_EQ(content->Records, std::vector<EventProgress>{Progress(0, "1")}) << c.name;
        EXPECT_EQ(content->WholeBytes, inSecond) << c.name;
    }
    for (const std::string& noHeader : {std::string(), header.substr(0, header.size() - 1),
                                        "KvnJrnl2"s + whole.substr(8), std::string(whole).replace(10, 1, "\x01")}) {
        EXPECT_FALSE(ParseEventsJournal(noHeader)) << noHeader.size();
    }
}

class EventsJournalTest : public testing::Test
{
protected:
    EventsJournalTest()
    {
        for (const char* name : {"A", "B", "C"}) {
            ScheduledEvent row;
            row.Enabled = true;
            row.SetName(name);
            row.SetEventTime("07/01/2024 08:00:00 AM");
            row.SetEventType(std::string(DailyRecurringEvents));
            row.SetLastRun(ZeroDateTimeText(kUs));
            saved.Rows.push_back(row);
        }
        EXPECT_TRUE(SaveEvents(file, saved, zone, regional));
        stored = dir.read("events.dat");
    }

    // A start: the events file and its journal, as the program loads them.
    EventTable Start(EventsJournal& journal, size_t* applied = nullptr)
    {
        EventTable table;
        const EventsLoadResult loaded = LoadEvents(file, table, zone, regional);
        const size_t replayed = journal.Replay(table, loaded, zone, kUs);
        if (applied) {
            *applied = replayed;
        }
        return table;
    }
    EventTable Start()
    {
        EventsJournal journal(file, clock);
        return Start(journal);
    }

    // What the scheduler does to a daily row that runs: the next day, and the run stamped.
    static void Run(ScheduledEvent& row, const std::string& next, const std::string& count)
    {
        row.SetEventTime(next);
        row.SetLastRun("07/01/2024 09:00:00 AM");
        row.SetHasRun("True");
        row.SetRunCount(count);
    }

    test::FakeClock clock{EncodeDateTime({{2024, 7, 1}, {9, 0, 0, 0}})};
    test::FakeTimeZone zone = test::EasternTime2024();
    test::FakeRegionalSettings regional;
    test::TempDir dir;
    std::string file = dir.file("events.dat");
    EventTable saved;
    std::string stored; // the events file's bytes
};

// Each pass adds a small record and leaves the events file as it is; a start after a kill finds the
// progress all the same.
TEST_F(EventsJournalTest, ProgressSurvivesAKillWithoutTheEventsFileBeingWritten)
{
    EventsJournal journal(file, clock);
    EventTable table = Start(journal);
    Run(table.Rows[1], "07/02/2024 08:00:00 AM", "1");
    ASSERT_TRUE(journal.Record(table, {1}, zone, kUs));
    const size_t firstBytes = journal.Bytes();
    EXPECT_EQ(dir.read("events.dat.journal").size(), firstBytes);
    table.Rows[2].Enabled = false; // the check box, as a one-time row clears its own when it runs
    Run(table.Rows[2], "07/01/2024 08:00:00 AM", "1");
    Run(table.Rows[1], "07/03/2024 08:00:00 AM", "2");
    ASSERT_TRUE(journal.Record(table, {2, 1}, zone, kUs));
    EXPECT_LT(journal.Bytes() - firstBytes, 200u) << "two records";
    EXPECT_EQ(dir.read("events.dat"), stored) << "the events file is not written at a pass";

    size_t applied = 0;
    EventsJournal again(file, clock);
    EXPECT_EQ(Start(again, &applied).Rows, table.Rows);
    EXPECT_EQ(applied, 3u);
}

// Rows moved, added or deleted in the table since the file was written: a record names the row's place
// in the file; a row the file does not hold cannot be journaled.
TEST_F(EventsJournalTest, ARecordNamesTheRowsPlaceInTheFile)
{
    EventsJournal journal(file, clock);
    EventTable table = Start(journal);
    table.Rows.erase(table.Rows.begin()); // B C
    table.Rows.insert(table.Rows.begin(), ScheduledEvent(table.Rows[1]));
    table.Rows[0].SetName("new"); // new B C: a copy is another row
    Run(table.Rows[2], "07/02/2024 08:00:00 AM", "1");
    ASSERT_TRUE(journal.Record(table, {2}, zone, kUs));
    EXPECT_FALSE(journal.Record(table, {0}, zone, kUs)) << "not in the file";

    EventTable expected = saved;
    Run(expected.Rows[2], "07/02/2024 08:00:00 AM", "1");
    EXPECT_EQ(Start().Rows, expected.Rows);
}

// The journal holds the progress on one events file: another file in its place (a save whose removal of
// the journal a kill stopped, a file put back by hand) takes nothing from it.
TEST_F(EventsJournalTest, AJournalOfAnotherEventsFileIsNotApplied)
{
    EventsJournal journal(file, clock);
    EventTable table = Start(journal);
    Run(table.Rows[0], "07/02/2024 08:00:00 AM", "1");
    ASSERT_TRUE(journal.Record(table, {0}, zone, kUs));
    const std::string journalBytes = dir.read("events.dat.journal");

    EventsFileFingerprint written;
    ASSERT_TRUE(SaveEvents(file, table, zone, regional, &written)); // killed before the journal was removed
    size_t applied = 1;
    EventsJournal afterSave(file, clock);
    EXPECT_EQ(Start(afterSave, &applied).Rows, table.Rows);
    EXPECT_EQ(applied, 0u);

    EventTable other = saved;
    other.Rows.pop_back();
    other.Rows[0].SetName("other");
    ASSERT_TRUE(SaveEvents(file, other, zone, regional));
    dir.write("events.dat.journal", journalBytes);
    EventsJournal replaced(file, clock);
    EXPECT_EQ(Start(replaced, &applied).Rows, other.Rows);
    EXPECT_EQ(applied, 0u);
    // Its progress is journaled afresh, not after the other file's records.
    EventsJournal fresh(file, clock);
    EventTable now = Start(fresh);
    Run(now.Rows[1], "07/05/2024 08:00:00 AM", "9");
    ASSERT_TRUE(fresh.Record(now, {1}, zone, kUs));
    EXPECT_EQ(Start().Rows, now.Rows);
}

// A record cut by a kill is dropped; the next record goes after the whole ones, not after the cut one,
// where a start would never read it.
TEST_F(EventsJournalTest, AfterACutRecordTheNextRecordIsReadAgain)
{
    EventsJournal journal(file, clock);
    EventTable table = Start(journal);
    Run(table.Rows[0], "07/02/2024 08:00:00 AM", "1");
    ASSERT_TRUE(journal.Record(table, {0}, zone, kUs));
    const EventTable afterFirst = table;
    Run(table.Rows[1], "07/02/2024 08:00:00 AM", "1");
    ASSERT_TRUE(journal.Record(table, {1}, zone, kUs));
    const std::string bytes = dir.read("events.dat.journal");
    dir.write("events.dat.journal", bytes.substr(0, bytes.size() - 5));

    EventsJournal restarted(file, clock);
    EventTable resumed = Start(restarted);
    EXPECT_EQ(resumed.Rows, afterFirst.Rows);
    Run(resumed.Rows[2], "07/02/2024 08:00:00 AM", "1");
    ASSERT_TRUE(restarted.Record(resumed, {2}, zone, kUs));
    EXPECT_EQ(Start().Rows, resumed.Rows);
}

// Folded at most once a minute, once the journal has grown to a quarter of the file; a whole write of
// the file takes the journal's place.
TEST_F(EventsJournalTest, TheJournalIsFoldedOnceItHasGrownAndAMinuteHasPassed)
{
    EventsJournal journal(file, clock);
    EventTable table = Start(journal);
    for (int i = 0; i < 37; ++i) {
        table.Rows.push_back(ScheduledEvent(saved.Rows[0]));
    }
    EventsFileFingerprint written;
    ASSERT_TRUE(SaveEvents(file, table, zone, regional, &written));
    journal.FileWritten(table, written);
    EXPECT_FALSE(journal.FoldDue()) << "nothing to fold";
    const size_t quarter = written.Size / 4;

    clock.now += 60 * OneSecond; // only the journal's size holds it back now
    int count = 0;
    do {
        Run(table.Rows[0], "07/02/2024 08:00:00 AM", std::to_string(++count));
        ASSERT_TRUE(journal.Record(table, {0}, zone, kUs));
        if (journal.Bytes() < quarter) {
            EXPECT_FALSE(journal.FoldDue()) << count;
        }
    } while (journal.Bytes() < quarter);
    EXPECT_GT(count, 1);
    EXPECT_TRUE(journal.FoldDue());

    ASSERT_TRUE(SaveEvents(file, table, zone, regional, &written));
    journal.FileWritten(table, written);
    EXPECT_FALSE(fs::exists(dir.file("events.dat.journal")));
    EXPECT_EQ(journal.Bytes(), 0u);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(journal.Record(table, {0}, zone, kUs));
    }
    EXPECT_FALSE(journal.FoldDue()) << "grown, but the file was written less than a minute ago";
    clock.now += 59 * OneSecond;
    EXPECT_FALSE(journal.FoldDue());
    clock.now += 1 * OneSecond;
    EXPECT_TRUE(journal.FoldDue());
}

// Nothing to journal against, or a journal that cannot be written: the whole table must be written, until
// a whole write has carried what the journal could not.
TEST_F(EventsJournalTest, WithoutAWholeEventsFileOrAWritableJournalTheTableIsWritten)
{
    EventTable table = saved;
    EventsJournal none(file, clock);
    EXPECT_FALSE(none.Record(table, {0}, zone, kUs)) << "no file read or written in this session";

    // Another file put in the events file's place while the program runs (an export into it, say):
    // records against the file that was read would be passed over at the next start.
    EventsJournal replaced(file, clock);
    table = Start(replaced);
    EventTable exported = table;
    exported.Rows.pop_back();
    ASSERT_TRUE(SaveEvents(file, exported, zone, regional));
    EXPECT_FALSE(replaced.Record(table, {0}, zone, kUs));
    dir.write("events.dat", stored);

    EventsJournal journal(file, clock);
    table = Start(journal);
    fs::create_directory(dir.file("events.dat.journal"));
    EXPECT_FALSE(journal.Record(table, {0}, zone, kUs));
    fs::remove(dir.file("events.dat.journal"));
    EXPECT_FALSE(journal.Record(table, {0}, zone, kUs)) << "the failed record is not on disk";
    EventsFileFingerprint written;
    ASSERT_TRUE(SaveEvents(file, table, zone, regional, &written));
    journal.FileWritten(table, written);
    EXPECT_TRUE(journal.Record(table, {0}, zone, kUs));

    table.Rows[0].SetEventTime("03/10/2024 02:30:00 AM"); // in the hour that is skipped
    EXPECT_FALSE(journal.Record(table, {0}, zone, kUs));

    // A damaged file: its progress is applied to the rows read, and the next progress is a whole write.
    const std::string record = *EventsJournalRecord(Progress(0, "5"));
    const std::string cut = stored.substr(0, stored.size() - 3);
    dir.write("events.dat", cut);
    dir.write("events.dat.journal",
              EventsJournalHeader(FingerprintOf(cut)) + record + *EventsJournalRecord(Progress(2, "6")));
    EventsJournal damaged(file, clock);
    size_t applied = 0;
    const EventTable read = Start(damaged, &applied);
    ASSERT_EQ(read.Rows.size(), 2u);
    EXPECT_EQ(applied, 1u) << "the record for the row that was cut is passed over";
    EXPECT_EQ(read.Rows[0].RunCount(), "5");
    EXPECT_FALSE(damaged.Record(read, {0}, zone, kUs));
}

} // namespace
} // namespace kelvane
