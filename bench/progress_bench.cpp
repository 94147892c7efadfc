// What the scheduler writes to save its progress, with 100,000 events of which one, a minute-based event
// of 0 minutes, runs at every pass (every 5 seconds at the default tolerance): the whole events file at
// every pass, against a record added to the events file's journal, which is folded into the file once it
// has grown (at most once a minute) and at the exit. Bytes are counted by the system, as this process's
// writes (Linux: /proc/self/io); the time of each pass is the median of the passes.
#include "BenchSupport.h"
#include "common/EventDateTimeText.h"
#include "common/FileIO.h"
#include "program/ProgramData.h"
#include "scheduler/EventEngine.h"
#include "scheduler/EventTypes.h"
#include "scheduler/EventsJournal.h"
#include "scheduler/EventsJournalFormat.h"
#include "support/FakePlatform.h"
#include "support/Fakes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kelvane;
using bench::Median;
using bench::UsRegional;

class FixedZone final : public TimeZone
{
public:
    OffsetPeriod PeriodAt(int64_t) const override { return {3600, -OffsetPeriod::Always, OffsetPeriod::Always}; }
};

// The bytes this process has handed to the system to write so far; nothing where it cannot be asked.
std::optional<uint64_t> BytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") {
            return value;
        }
    }
    return std::nullopt;
}

struct PassFigures
{
    std::vector<uint64_t> Bytes; // written by each pass
    std::vector<double> Milliseconds;
};

// Passes every 5 seconds of the fake clock; the saver is the one under test.
PassFigures RunPasses(EventEngine& engine, test::FakeClock& clock, int passes)
{
    PassFigures figures;
    for (int i = 0; i < passes; ++i) {
        clock.now += 5 * OneSecond;
        const auto before = BytesWritten();
        const auto start = std::chrono::steady_clock::now();
        (void)engine.CheckEvents(20);
        figures.Milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const auto after = BytesWritten();
        figures.Bytes.push_back(before && after ? *after - *before : 0);
    }
    return figures;
}

void Print(const char* what, const PassFigures& figures)
{
    const auto [least, most] = std::minmax_element(figures.Bytes.begin(), figures.Bytes.end());
    uint64_t total = 0;
    for (const uint64_t bytes : figures.Bytes) {
        total += bytes;
    }
    std::printf("%-34s %10llu bytes a pass (least %llu, most %llu), %8.2f ms a pass, %zu passes\n", what,
                static_cast<unsigned long long>(total / figures.Bytes.size()), static_cast<unsigned long long>(*least),
                static_cast<unsigned long long>(*most), Median(figures.Milliseconds), figures.Bytes.size());
}

} // namespace

int main()
{
    constexpr size_t kRows = 100000;
    constexpr int kPasses = 60; // five minutes of passes
    const FixedZone zone;
    const UsRegional regional;
    const RegionalFormats formats;
    test::FakeClock clock(EncodeDateTime({{2024, 7, 1}, {9, 0, 0, 0}}));
    test::FakePlatform platform;

    // One row due at every pass; the others in the coming months.
    EventTable table;
    table.Rows.resize(kRows);
    for (size_t i = 0; i < kRows; ++i) {
        ScheduledEvent& row = table.Rows[i];
        row.Enabled = true;
        row.SetName("Event number " + std::to_string(i));
        row.SetAction("Unknown"); // performs nothing but its log line
        row.SetScreensaver("C:\\Windows\\System32\\screensaver" + std::to_string(i % 50) + ".scr");
        row.SetEventType(std::string(i == 0 ? MinuteBasedEvents : DailyRecurringEvents));
        row.SetMinutes(i == 0 ? "0" : "15");
        row.SetEventTime(
            FormatEventDateTime(clock.now + (i == 0 ? -1.0 : 1.0 + static_cast<double>(i) / 1000.0), formats));
        row.SetLastRun(ZeroDateTimeText(formats));
    }
    const auto folder = std::filesystem::temp_directory_path() / "kelvane-progress-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string dataFolder = PathToUtf8(folder) + "/";
    if (!SaveEvents(EventsFileName(dataFolder), table, zone, regional)) {
        std::fprintf(stderr, "the benchmark's events could not be saved\n");
        return 1;
    }
    const auto fileBytes = std::filesystem::file_size(folder / EventsFileBaseName);
    if (!BytesWritten()) {
        std::printf("(the bytes written cannot be counted here: only the times below mean anything)\n");
    }
    std::printf("events file: %zu rows, %llu bytes; one event runs at every pass\n", kRows,
                static_cast<unsigned long long>(fileBytes));

    struct : EventActionPerformer
    {
        void Perform(const ScheduledEvent&) override {}
    } nothing;
    for (const bool journal : {false, true}) {
        ProgramData data(dataFolder, {clock, zone, regional, platform});
        data.LoadEventTable();
        EventEngine engine(data.Events(), data.Log(), {clock, zone, regional}, nothing, nullptr);
        if (journal) {
            engine.SetProgressSaver([&](const std::vector<size_t>& rows) { (void)data.SaveEventProgress(rows); });
        } else {
            engine.SetProgressSaver([&](const std::vector<size_t>&) { (void)data.SaveEventTable(); });
        }
        const PassFigures figures = RunPasses(engine, clock, kPasses);
        Print(journal ? "after: a record in the journal" : "before: the whole file at each pass", figures);
        if (journal) {
            // The fold, when the journal has grown to a quarter of the file (1 MiB at most) and a minute
            // has passed: how many passes of this size that takes, and what a pass costs with it shared out.
            const size_t journalBytes =
                std::filesystem::file_size(folder / (std::string(EventsFileBaseName) + EventsJournalSuffix));
            const double record =
                static_cast<double>(journalBytes - EventsJournalHeaderBytes) / static_cast<double>(kPasses);
            const double foldAt = static_cast<double>(std::min<uint64_t>(fileBytes / 4, EventsJournal::FoldBytesLimit));
            const double passesPerFold = std::max(12.0, foldAt / record);
            std::printf("journal: %.0f bytes a record; folded every %.0f passes (%.1f hours at one pass in 5 s), "
                        "%.0f bytes a pass with the fold shared out\n",
                        record, passesPerFold, passesPerFold * 5.0 / 3600.0,
                        record + static_cast<double>(fileBytes) / passesPerFold);
            const auto exitStart = std::chrono::steady_clock::now();
            (void)data.SaveEventTable(); // the exit's fold
            std::printf(
                "the exit's fold: %.2f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - exitStart).count());
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
