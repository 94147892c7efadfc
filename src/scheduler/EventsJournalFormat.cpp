/*
 * Encodes and decodes the journal kept beside the events file: a header naming the base file, then
 * length-prefixed, checked records, each holding the whole state of one row. EventsJournalHeader
 * and EventsJournalRecord build bytes with PutUint (little-endian integers) and PutText (a
 * base-128 length, then the bytes). ParseEventsJournal reads them back through Reader and stops at
 * the first record whose length, check or body fails. It reports WholeBytes so the caller keeps
 * only the intact start. ProgressOfRow turns a row's local event-time text into a UTC day count
 * for writing, and ApplyEventProgress turns it back with the same formats when records are
 * replayed onto rows.
 */
#include "scheduler/EventsJournalFormat.h"

#include "common/ContentHash.h"
#include "common/EventDateTimeText.h"

#include <bit>

namespace kelvane {
namespace {

constexpr std::string_view kMagic = "KvnJrnl1";
// Five 7-bit groups carry at most 35 bits, so a length whose fifth byte still has its high bit set
// fails in Text.
constexpr size_t kMaxLengthBytes = 5; // of a text's length, as in the events file

void PutUint(std::string& out, uint64_t value, size_t bytes)
{
    // Lowest byte first: the value 0x0102 with bytes 2 is written as 0x02 then 0x01, and bits
    // above the given byte count are dropped.
    for (size_t i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(static_cast<unsigned char>(value >> (8 * i))));
    }
}

void PutText(std::string& out, std::string_view text)
{
    uint64_t length = text.size();
    // Seven bits per byte, with the high bit set while more bytes follow. For example, length 300
    // (0x12C) writes 0xAC, then 300 >> 7 = 2 writes 0x02.
    while (length >= 0x80) {
        out.push_back(static_cast<char>(static_cast<unsigned char>(length | 0x80)));
        length >>= 7;
    }
    out.push_back(static_cast<char>(static_cast<unsigned char>(length)));
    out.append(text);
}

// The check stored after a piece of the journal: the low half of its digest.
uint32_t Check(std::string_view bytes)
{
    return static_cast<uint32_t>(ContentHash(bytes));
}

// Reads the journal's fields from a piece of it; any read past its end fails, and so does every read after.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos == m_bytes.size(); }
    size_t Position() const { return m_pos; }

    uint64_t Uint(size_t size)
    {
        // Compared as remaining bytes rather than as m_pos + size, so it cannot wrap. A failed
        // read returns 0 and leaves m_pos alone, and m_ok makes every later read fail too.
        if (!m_ok || m_bytes.size() - m_pos < size) {
            m_ok = false;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) {
            value |= uint64_t{static_cast<unsigned char>(m_bytes[m_pos + i])} << (8 * i);
        }
        m_pos += size;
        return value;
    }

    std::string Text()
    {
        uint64_t length = 0;
        for (size_t count = 0;; ++count) {
            if (!m_ok || count == kMaxLengthBytes || AtEnd()) {
                m_ok = false;
                return {};
            }
            // The length is built low group first, matching PutText: bytes 0xAC 0x02 give 0x2C | 2
            // << 7 = 300.
            const auto byte = static_cast<unsigned char>(m_bytes[m_pos++]);
            length |= uint64_t{byte & 0x7Fu} << (7 * count);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        // The length is checked against what is left rather than added to m_pos, so a huge damaged
        // length cannot overflow.
        if (length > m_bytes.size() - m_pos) {
            m_ok = false;
            return {};
        }
        std::string text(m_bytes.substr(m_pos, static_cast<size_t>(length)));
        m_pos += static_cast<size_t>(length);
        return text;
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};

// The record's body, or nothing when it is not one: every field whole, nothing after them, a check box
// that is 0 or 1 and a time of the calendar.
std::optional<EventProgress> ParseBody(std::string_view body)
{
    Reader in(body);
    EventProgress progress;
    // Fields are read in the order EventsJournalRecord writes them. A short body makes the failed
    // reads return 0, and the single check below rejects it.
    progress.Position = static_cast<uint32_t>(in.Uint(4));
    const uint64_t enabled = in.Uint(1);
    progress.EventTimeUtc = std::bit_cast<double>(in.Uint(8));
    progress.LastRun = in.Text();
    progress.HasRun = in.Text();
    progress.RunCount = in.Text();
    if (!in.Ok() || !in.AtEnd() || enabled > 1 || !IsStorableDayCount(progress.EventTimeUtc)) {
        return std::nullopt;
    }
    progress.Enabled = enabled == 1;
    return progress;
}

} // namespace

std::optional<EventProgress> ProgressOfRow(const ScheduledEvent& row, uint32_t position, LocalTimeConverter& converter,
                                           const RegionalFormats& formats)
{
    // The text is read as local time in the regional formats, then converted to UTC. Any failure
    // makes Record return false, so the whole table gets written instead.
    const Result<DateTime> local = ParseEventDateTime(row.EventTime(), formats);
    if (!local) {
        return std::nullopt;
    }
    const Result<DateTime> utc = converter.LocalToUtc(local.value());
    if (!utc || !IsStorableDayCount(utc.value())) {
        return std::nullopt;
    }
    return EventProgress{position, row.Enabled, utc.value(), row.LastRun(), row.HasRun(), row.RunCount()};
}

std::string EventsJournalHeader(const EventsFileFingerprint& base)
{
    // 8 magic bytes, 8 for the size and 8 for the digest give 24, and the 4-byte check makes 28,
    // which is EventsJournalHeaderBytes.
    std::string header(kMagic);
    PutUint(header, base.Size, 8);
    PutUint(header, base.Hash, 8);
    PutUint(header, Check(header), 4);
    return header;
}

std::optional<std::string> EventsJournalRecord(const EventProgress& progress)
{
    std::string body;
    PutUint(body, progress.Position, 4);
    PutUint(body, progress.Enabled ? 1 : 0, 1);
    PutUint(body, std::bit_cast<uint64_t>(progress.EventTimeUtc), 8);
    PutText(body, progress.LastRun);
    PutText(body, progress.HasRun);
    PutText(body, progress.RunCount);
    // Limiting the body here keeps every written length within what ParseEventsJournal accepts.
    if (body.size() > MaxEventsJournalBody) {
        return std::nullopt;
    }
    std::string record;
    // The check covers the length as well as the body, so a damaged length is caught as surely as
    // damaged text.
    PutUint(record, body.size(), 4);
    record += body;
    PutUint(record, Check(record), 4);
    return record;
}

std::optional<EventsJournalContent> ParseEventsJournal(std::string_view bytes)
{
    if (bytes.size() < EventsJournalHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    Reader header(bytes.substr(kMagic.size(), EventsJournalHeaderBytes - kMagic.size()));
    EventsJournalContent content;
    content.Base.Size = header.Uint(8);
    content.Base.Hash = header.Uint(8);
    if (header.Uint(4) != Check(bytes.substr(0, EventsJournalHeaderBytes - 4))) {
        return std::nullopt;
    }
    size_t at = EventsJournalHeaderBytes;
    // A tail shorter than a length field is a cut record: the loop ends with at before it.
    while (bytes.size() - at >= 4) {
        Reader length(bytes.substr(at, 4));
        const uint64_t bodyBytes = length.Uint(4);
        // Checked before anything is read past it: a damaged length must not reach past the end.
        if (bodyBytes > MaxEventsJournalBody || bytes.size() - at - 4 < bodyBytes + 4) {
            break;
        }
        // For a 30-byte body, the record is 34 bytes, its check sits at at + 34, and at then moves
        // on by 38.
        const std::string_view record = bytes.substr(at, 4 + static_cast<size_t>(bodyBytes));
        Reader check(bytes.substr(at + record.size(), 4));
        if (check.Uint(4) != Check(record)) {
            break;
        }
        std::optional<EventProgress> progress = ParseBody(record.substr(4));
        if (!progress) {
            break;
        }
        content.Records.push_back(std::move(*progress));
        at += record.size() + 4;
    }
    // at stops at the start of the first record not read whole, so Replay keeps exactly the header
    // and the good records.
    content.WholeBytes = at;
    return content;
}

size_t ApplyEventProgress(const std::vector<EventProgress>& records, std::vector<ScheduledEvent>& rows, size_t firstRow,
                          const TimeZone& zone, const RegionalFormats& formats)
{
    LocalTimeConverter converter(zone);
    size_t applied = 0;
    for (const EventProgress& record : records) {
        // firstRow > rows.size() is tested first so that the subtraction cannot wrap. With
        // firstRow 10 and 12 rows, positions 0 and 1 apply and 2 is passed over.
        if (firstRow > rows.size() || record.Position >= rows.size() - firstRow) {
            continue;
        }
        ScheduledEvent& row = rows[firstRow + record.Position];
        row.Enabled = record.Enabled;
        // As a load turns the events file's time into the row's text.
        row.SetEventTime(FormatEventDateTime(converter.UtcToLocal(record.EventTimeUtc), formats));
        row.SetLastRun(record.LastRun);
        row.SetHasRun(record.HasRun);
        row.SetRunCount(record.RunCount);
        // Records for the same position apply in order, so the last state written wins.
        ++applied;
    }
    return applied;
}

} // namespace kelvane
