#include "scheduler/EventsTransfer.h"

#include "scheduler/EventsFile.h"
#include "support/EventsFixture.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using test::Count;
using test::Row;

class EventsTransferTest : public testing::Test
{
protected:
    static ScheduledEvent Sample(const std::string& name, const std::string& time)
    {
        return ScheduledEvent(true, {"", name, time, "False", "Activate", "/s/glow.scr", "Daily Recurring Events",
                                     "12/30/1899 12:00:00 AM", "15", "False", "0"});
    }

    test::FakeTimeZone zone = test::EasternTime2024();
    const RegionalFormats us;
    test::TempDir dir;
    std::string file = dir.file("moved.dat");
};

TEST_F(EventsTransferTest, ExportedEventsComeBackAsTheyWere)
{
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
    const Status bad = ExportEvents(file, {Sample("Skipped hour", "03/10/2024 02:30:00 AM")}, zone, us);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.message().find("Skipped hour"), std::string::npos) << bad.message();
    EXPECT_EQ(dir.read("moved.dat"), "before");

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
        if (c.exists) {
            dir.write(std::string(c.name) + ".dat", c.bytes);
        }
        const Result<std::vector<ScheduledEvent>> imported = ImportEvents(path, zone, us);
        ASSERT_FALSE(imported) << c.name;
        EXPECT_NE(imported.message().find(path), std::string::npos) << imported.message();
        EXPECT_NE(imported.message().find(c.said), std::string::npos) << imported.message();
    }
}

} // namespace
} // namespace kelvane
