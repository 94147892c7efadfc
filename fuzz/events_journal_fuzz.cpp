// The events file's journal as any bytes: reading never crashes nor reads past the bytes, the records
// read write back as records that read the same, and applying them to rows never fails.
#include "scheduler/EventsJournalFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Two hours ahead of UTC: an offset to convert through.
class TwoHoursAhead final : public kelvane::TimeZone
{
public:
    kelvane::OffsetPeriod PeriodAt(int64_t) const override
    {
        return {2 * 3600, -kelvane::OffsetPeriod::Always, kelvane::OffsetPeriod::Always};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto content = kelvane::ParseEventsJournal(bytes);
    if (!content) {
        return 0;
    }
    if (content->WholeBytes > bytes.size()) {
        std::abort();
    }
    std::string again = kelvane::EventsJournalHeader(content->Base);
    for (const kelvane::EventProgress& record : content->Records) {
        const auto written = kelvane::EventsJournalRecord(record);
        if (!written) {
            std::abort(); // every record read fits in a record
        }
        again += *written;
    }
    const auto reread = kelvane::ParseEventsJournal(again);
    if (!reread || reread->Base != content->Base || reread->Records != content->Records ||
        reread->WholeBytes != again.size()) {
        std::abort();
    }
    const TwoHoursAhead zone;
    std::vector<kelvane::ScheduledEvent> rows(3);
    (void)kelvane::ApplyEventProgress(content->Records, rows, 1, zone, kelvane::RegionalFormats());
    return 0;
}
