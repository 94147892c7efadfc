/*
 * Tests moving scheduled events out to a file and back in, and the handling of imported events
 * identical to ones already in the list. An export writes exactly what SerializeEvents gives for
 * the rows, and an import reads it back. A failed export leaves the existing file as it was and
 * says why. A damaged, empty or missing file gives no rows and a message naming the path.
 * CompareWithTable counts the imported rows that equal a table row; IdenticalEventsQuestion builds
 * the prompt from that count, and RowsToImport applies the user's answer.
 */
#include "scheduler/EventsTransfer.h"

#include "scheduler/EventsFile.h"
#include "support/EventsFixture.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kelvane {
namespace {

using test::Count;
using test::Row;

class EventsTransferTest : public testing::Test
{
protected:
    // Every sample is a checked daily row built from the same eleven text fields, so two samples
    // differ only in name and event time.
    static ScheduledEvent Sample(const std::string& name, const std::string& time)
    {
        return ScheduledEvent(true, {"", name, time, "False", "Activate", "/s/glow.scr", "Daily Recurring Events",
                                     "12/30/1899 12:00:00 AM", "15", "False", "0"});
    }

    // Eastern time of 2024 has a skipped hour on 10 March and a repeated hour on 3 November, which
    // the times below fall in.
    test::FakeTimeZone zone = test::EasternTime2024();
    const RegionalFormats us;
    test::TempDir dir;
    std::string file = dir.file("moved.dat");
};

TEST_F(EventsTransferTest, ExportedEventsComeBackAsTheyWere)
{
    // The first name holds the UTF-8 bytes of a non-ASCII letter, and its time falls in the hour
    // that occurs twice; both must come back unchanged through export and import.
    const std::vector<ScheduledEvent> rows{Sample("Gl\xC3\xBChwein", "11/03/2024 01:30:00 AM"), // the repeated hour
                                           Sample("Morning", "07/01/2024 09:00:00 AM")};
    ASSERT_TRUE(ExportEvents(file, rows, zone, us));
    EXPECT_EQ(dir.read("moved.dat"), SerializeEvents(rows, zone, us).value()) << "the events file's own format";
    const Result<std::vector<ScheduledEvent>> imported = ImportEvents(file, zone, us);
    ASSERT_TRUE(imported) << imported.message();
    EXPECT_EQ(imported.value(), rows);
}

TEST_F(EventsTransferTest, AnExportThatCannotBeWrittenLeavesTheFileAndSaysWhy)
{
    dir.write("moved.dat", "before");
    // 02:30 on 10 March does not exist in this zone, so the row cannot be written; the message
    // must name the row, and the file keeps "before".
    const Status bad = ExportEvents(file, {Sample("Skipped hour", "03/10/2024 02:30:00 AM")}, zone, us);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.message().find("Skipped hour"), std::string::npos) << bad.message();
    EXPECT_EQ(dir.read("moved.dat"), "before");

    // A directory at the target path makes the write itself fail, and the message must give the
    // path.
    std::filesystem::create_directory(dir.file("folder.dat"));
    const Status folder = ExportEvents(dir.file("folder.dat"), {Sample("A", "07/01/2024 09:00:00 AM")}, zone, us);
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.message().find("Unable to write to " + dir.file("folder.dat")), std::string::npos)
        << folder.message();
}

// Nothing of a file that is not whole is taken: neither the rows before the damage nor a part of one.
TEST_F(EventsTransferTest, AFileThatIsNotWholeGivesNoEventsAndSaysWhy)
{
    const double day = EncodeDate(2024, 5, 1);
    const std::string two = Row("one", day) + Row("two", day);
    // Extra bytes after the counted rows, a negative count, a cut row and plain text all count as
    // damage; an empty file and a missing one each get their own wording.
    const struct
    {
        const char* name;
        std::string bytes; // none: no file at all
        bool exists;
        const char* said;
    } cases[] = {
        {"cut_inside_a_row", Count(2) + two.substr(0, two.size() - 3), true, "is damaged"},
        {"count_too_small", Count(1) + two, true, "is damaged"},
        {"negative_count", Count(-2) + two, true, "is damaged"},
        {"not_an_events_file", "just some text\n", true, "is damaged"},
        {"empty", "", true, "holds no events"},
        {"missing", "", false, "the file cannot be opened"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".dat");
        // The missing case writes nothing, so its path does not exist when it is imported.
        if (c.exists) {
            dir.write(std::string(c.name) + ".dat", c.bytes);
        }
        const Result<std::vector<ScheduledEvent>> imported = ImportEvents(path, zone, us);
        ASSERT_FALSE(imported) << c.name;
        EXPECT_NE(imported.message().find(path), std::string::npos) << imported.message();
        EXPECT_NE(imported.message().find(c.said), std::string::npos) << imported.message();
    }
}

// Importing a file whose events the list holds already: how many are identical is said, and the answer
// decides which rows join the list.
TEST_F(EventsTransferTest, IdenticalEventsAreCountedAndSkippedOnlyWhenTheUserSaysSo)
{
    const ScheduledEvent a = Sample("A", "07/01/2024 09:00:00 AM");
    const ScheduledEvent b = Sample("B", "07/02/2024 09:00:00 AM");
    const ScheduledEvent c = Sample("C", "07/03/2024 09:00:00 AM");
    // These two differ from a only in the check box or the run count, and the first case expects
    // neither to count as identical to a.
    ScheduledEvent aUnticked = a;
    aUnticked.Enabled = false;
    ScheduledEvent aRan = a;
    aRan.SetRunCount("1");
    // The path only appears in the question and message text; nothing is read from it.
    const std::string f = "/x/moved.dat";
    const struct
    {
        const char* name;
        std::vector<ScheduledEvent> table;
        std::vector<ScheduledEvent> imported;
        size_t identical;
        const char* question; // none: nothing is asked
    } cases[] = {
        {"none", {a}, {b, c}, 0, nullptr},
        {"not_the_same_check_box_or_run_count", {aUnticked, aRan}, {a}, 0, nullptr},
        {"one_of_three",
         {c, a},
         {a, b, c},
         2,
         "2 of the 3 events in /x/moved.dat are identical to events already in the list.\r\nSkip these 2 and "
         "import only the other one? (No imports all 3.)"},
        {"one_identical",
         {b},
         {a, b, c},
         1,
         "1 of the 3 events in /x/moved.dat is identical to an event already in the list.\r\nSkip it and import "
         "only the other 2? (No imports all 3.)"},
        {"all",
         {a, b, c},
         {a, b, c},
         3,
         "All 3 events in /x/moved.dat are identical to events already in the list.\r\nSkip them and import "
         "nothing? (No imports all 3 again.)"},
        {"the_only_one",
         {a},
         {a},
         1,
         "The event in /x/moved.dat is identical to an event already in the list.\r\nSkip it and import nothing? "
         "(No imports it again.)"},
        // Each imported row is looked for in the list: the list's own duplicates count once, the file's twice.
        {"twice_in_the_file",
         {a, a},
         {a, a, b},
         2,
         "2 of the 3 events in /x/moved.dat are identical to events already in the list.\r\nSkip these 2 and "
         "import only the other one? (No imports all 3.)"},
    };
    // Whatever the count, ImportAll gives the file's rows unchanged and Cancel gives none. Skip
    // gives the rest, none of them held by the table. In twice_in_the_file, for example, 3
    // imported minus 2 identical leaves only b.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const EventsImport import = CompareWithTable(test.imported, test.table);
        EXPECT_EQ(import.IdenticalCount, test.identical);
        const std::optional<std::string> question = IdenticalEventsQuestion(import, f);
        EXPECT_EQ(question.has_value(), test.question != nullptr);
        if (question && test.question) {
            EXPECT_EQ(*question, test.question);
        }
        EXPECT_EQ(RowsToImport(import, IdenticalEventsAnswer::ImportAll), test.imported);
        EXPECT_TRUE(RowsToImport(import, IdenticalEventsAnswer::Cancel).empty());
        const std::vector<ScheduledEvent> skipped = RowsToImport(import, IdenticalEventsAnswer::Skip);
        EXPECT_EQ(skipped.size(), test.imported.size() - test.identical);
        for (const ScheduledEvent& row : skipped) {
            EXPECT_EQ(std::count(test.table.begin(), test.table.end(), row), 0) << row.Name();
        }
    }
    // "event" is singular only for a count of 1, so 0 takes the plural. The skipped part is added
    // only when a row was skipped: (2, 1) gives "2 events …; 1 identical event skipped".
    EXPECT_EQ(ImportedEventsMessage(1, 0, f), "1 event imported from /x/moved.dat");
    EXPECT_EQ(ImportedEventsMessage(0, 3, f), "0 events imported from /x/moved.dat; 3 identical events skipped");
    EXPECT_EQ(ImportedEventsMessage(2, 1, f), "2 events imported from /x/moved.dat; 1 identical event skipped");
}

} // namespace
} // namespace kelvane
