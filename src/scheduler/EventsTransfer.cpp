/*
 * Moves events between the table and outside files and decides what to do about duplicates on
 * import. ExportEvents serializes the rows and writes the file, and ImportEvents parses a file
 * into a fresh list, refusing a damaged or empty one. CompareWithTable flags each imported row
 * equal to some table row. IdenticalEventsQuestion phrases a question from those flags, and
 * RowsToImport applies the answer, so both must run after CompareWithTable. ImportedEventsMessage
 * reports the outcome.
 */
#include "scheduler/EventsTransfer.h"

#include "common/FileIO.h"
#include "scheduler/EventsFile.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace kelvane {
namespace {

// What two identical rows share: the check box and every text.
size_t RowHash(const ScheduledEvent& row)
{
    // Starts from the check box, then mixes in each field's text in field order. Equal rows always
    // hash alike, and collisions are settled by the == comparison in CompareWithTable.
    size_t hash = row.Enabled ? 1 : 0;
    for (size_t field = 0; field < ScheduledEvent::FieldCount; ++field) {
        const size_t text = std::hash<std::string_view>{}(row.Text(static_cast<ScheduledEvent::Field>(field)));
        hash ^= text + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

// "1 event", "2 events".
std::string EventsCount(size_t count)
{
    return std::to_string(count) + (count == 1 ? " event" : " events");
}

} // namespace

Status ExportEvents(const std::string& file, const std::vector<ScheduledEvent>& rows, const TimeZone& zone,
                    const RegionalFormats& formats)
{
    // A row that cannot be serialized stops the export before any file is touched.
    const Result<std::string> bytes = SerializeEvents(rows, zone, formats);
    if (!bytes) {
        return Status::Error(bytes.message()); // which row, and why
    }
    if (const Status written = WriteFileAtomically(file, bytes.value()); !written) {
        return Status::Error("Unable to write to " + file + " (" + written.message() + ")");
    }
    return Status::Ok();
}

Result<std::vector<ScheduledEvent>> ImportEvents(const std::string& file, const TimeZone& zone,
                                                 const RegionalFormats& formats)
{
    const Result<std::string> bytes = ReadFileBytes(file);
    if (!bytes) {
        return Result<std::vector<ScheduledEvent>>::Error(file + ": " + bytes.message() + ". No events were imported.");
    }
    // Into a scratch list: a damaged file's rows that could be read are no half import either.
    std::vector<ScheduledEvent> rows;
    // Any Problem rejects the whole file, even when some rows were read.
    if (const EventsLoadResult read = ParseEvents(bytes.value(), rows, zone, formats); read.Problem) {
        return Result<std::vector<ScheduledEvent>>::Error(file + " is damaged (" + *read.Problem +
                                                          "). No events were imported.");
    }
    // A file that parses cleanly but has no rows is still reported as an error, so an empty import
    // never reaches the comparison.
    if (rows.empty()) {
        return Result<std::vector<ScheduledEvent>>::Error(file + " holds no events.");
    }
    return rows;
}

EventsImport CompareWithTable(std::vector<ScheduledEvent> imported, const std::vector<ScheduledEvent>& table)
{
    EventsImport import;
    import.Identical.assign(imported.size(), false);
    // The imported rows by their hash; the table, which may be far larger, is gone through once.
    std::unordered_multimap<size_t, size_t> byHash;
    byHash.reserve(imported.size());
    for (size_t i = 0; i < imported.size(); ++i) {
        byHash.emplace(RowHash(imported[i]), i);
    }
    for (const ScheduledEvent& row : table) {
        const auto [first, last] = byHash.equal_range(RowHash(row));
        for (auto candidate = first; candidate != last; ++candidate) {
            // One table row can flag several imported rows. Importing [A, A] against a table
            // holding A marks both, and IdenticalCount becomes 2. The Identical test keeps each
            // imported row from being counted twice.
            if (!import.Identical[candidate->second] && imported[candidate->second] == row) {
                import.Identical[candidate->second] = true;
                ++import.IdenticalCount;
            }
        }
    }
    import.Rows = std::move(imported);
    return import;
}

std::optional<std::string> IdenticalEventsQuestion(const EventsImport& import, const std::string& file)
{
    const size_t identical = import.IdenticalCount;
    const size_t total = import.Rows.size();
    if (identical == 0) {
        return std::nullopt;
    }
    // The all-identical case needs its own wording because "the other" rows would be none. A
    // single row takes the singular form.
    if (identical == total) {
        if (total == 1) {
            return "The event in " + file +
                   " is identical to an event already in the list.\r\nSkip it and import nothing? (No imports it "
                   "again.)";
        }
        return "All " + EventsCount(total) + " in " + file +
               " are identical to events already in the list.\r\nSkip them and import nothing? (No imports all " +
               std::to_string(total) + " again.)";
    }
    // For example, 5 imported with 2 identical gives: "2 of the 5 events in f are identical… Skip
    // these 2 and import only the other 3? (No imports all 5.)"
    const size_t others = total - identical;
    const std::string rest = others == 1 ? "the other one" : "the other " + std::to_string(others);
    return std::to_string(identical) + " of the " + EventsCount(total) + " in " + file +
           (identical == 1
                ? " is identical to an event already in the list.\r\nSkip it"
                : " are identical to events already in the list.\r\nSkip these " + std::to_string(identical)) +
           " and import only " + rest + "? (No imports all " + std::to_string(total) + ".)";
}

std::vector<ScheduledEvent> RowsToImport(EventsImport import, IdenticalEventsAnswer answer)
{
    // Cancel imports nothing, ImportAll keeps the duplicates too, and Skip keeps only the rows
    // left unflagged.
    switch (answer) {
    case IdenticalEventsAnswer::Cancel:
        return {};
    case IdenticalEventsAnswer::ImportAll:
        return std::move(import.Rows);
    case IdenticalEventsAnswer::Skip:
        break;
    }
    std::vector<ScheduledEvent> rows;
    // CompareWithTable counts each row at most once, so IdenticalCount never exceeds the row count
    // here.
    rows.reserve(import.Rows.size() - import.IdenticalCount);
    for (size_t i = 0; i < import.Rows.size(); ++i) {
        if (!import.Identical[i]) {
            rows.push_back(std::move(import.Rows[i]));
        }
    }
    return rows;
}

std::string ImportedEventsMessage(size_t added, size_t skipped, const std::string& file)
{
    std::string message = EventsCount(added) + " imported from " + file;
    // With 3 added and 1 skipped: "3 events imported from f; 1 identical event skipped".
    if (skipped > 0) {
        message +=
            "; " + std::to_string(skipped) + (skipped == 1 ? " identical event" : " identical events") + " skipped";
    }
    return message;
}

} // namespace kelvane
