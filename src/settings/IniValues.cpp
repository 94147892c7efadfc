/*
 * Builds a read-only lookup over one decoded INI text. Parse records where each section header
 * starts and where the section ends, and enters each first-seen section name in a NameTable keyed
 * by section index. Get finds the section, then has KeysOf index that section's key lines into its
 * own NameTable keyed by line offset, and reads the value back out of the text. A NameTable stores
 * only numbers and fetches names through a callback into m_text, so every offset stays valid only
 * while m_text is unchanged.
 */
#include "settings/IniValues.h"

#include "common/TextCase.h"
#include "common/TextEncoding.h"
#include "settings/IniLine.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kelvane {
namespace {

// Marks a free slot. It is also the value Find treats as "absent", so no number given to Add may
// equal it.
constexpr size_t EmptySlot = static_cast<size_t>(-1);

// FNV-1a over the name with ASCII letters lower-cased, as names are compared.
size_t HashName(std::string_view name)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ULL;
    }
    // Folds the high 32 bits into the low ones, because SlotOf keeps only the low bits through its
    // mask.
    return static_cast<size_t>(hash ^ (hash >> 32));
}

} // namespace

template <typename NameOf>
size_t IniValues::NameTable::SlotOf(std::string_view name, const NameOf& nameOf) const
{
    // The mask acts as a modulo because the slot count is 16 and then doubles, so it is always a
    // power of two. Probing steps to the next slot and wraps around. The table is at most half
    // full, so an empty slot always ends the loop, giving either the name's slot or the free slot
    // where it would go.
    size_t slot = HashName(name) & (m_slots.size() - 1);
    while (m_slots[slot] != EmptySlot && !EqualsIgnoringAsciiCase(nameOf(m_slots[slot]), name)) {
        slot = (slot + 1) & (m_slots.size() - 1);
    }
    return slot;
}

template <typename NameOf>
std::optional<size_t> IniValues::NameTable::Find(std::string_view name, const NameOf& nameOf) const
{
    // SlotOf needs at least one slot to mask with; a table that was never added to has none.
    if (m_slots.empty()) {
        return std::nullopt;
    }
    const size_t number = m_slots[SlotOf(name, nameOf)];
    return number == EmptySlot ? std::nullopt : std::optional<size_t>(number);
}

template <typename NameOf>
bool IniValues::NameTable::Add(std::string_view name, size_t number, const NameOf& nameOf)
{
    // Grows before adding, so the table is at most half full afterwards. For example, the 8th name
    // still fits in 16 slots, since 2*8 is not above 16, but the 9th grows the table to 32; the
    // first Add grows it from 0 to 16.
    if (2 * (m_count + 1) > m_slots.size()) {
        std::vector<size_t> old(std::max<size_t>(16, 2 * m_slots.size()), EmptySlot);
        // After the swap, m_slots is the new empty table. Each old entry is placed again by its
        // name, because its slot depends on the table size.
        old.swap(m_slots);
        for (const size_t kept : old) {
            if (kept != EmptySlot) {
                m_slots[SlotOf(nameOf(kept), nameOf)] = kept;
            }
        }
    }
    const size_t slot = SlotOf(name, nameOf);
    if (m_slots[slot] != EmptySlot) {
        return false;
    }
    m_slots[slot] = number;
    ++m_count;
    return true;
}

IniValues IniValues::Parse(std::string bytes)
{
    IniValues values;
    values.m_text = DecodeTextLenient(std::move(bytes)).utf8;
    const std::string_view text = values.m_text;
    // Reads names back through the sections recorded so far, while values is still being built.
    const auto sectionName = [&values](size_t section) { return values.SectionNameOf(section); };

    // Only the headers are looked at here: a section's keys wait for its first read.
    std::string_view rest = text;
    while (!rest.empty()) {
        // The offset of the line about to be taken. Lines before the first header belong to no
        // section and are never read.
        const size_t start = text.size() - rest.size();
        const auto name = IniSectionName(TakeIniLine(rest));
        if (!name) {
            continue;
        }
        // The section before this one is still open while its End is the text's end, and any
        // header closes it. For example, in "[a]\nx=1\n[b]\n", section a gets End 8 when [b] is
        // met.
        if (!values.m_sections.empty() && values.m_sections.back().End == text.size()) {
            values.m_sections.back().End = start;
        }
        // A later section of a name met before is never searched: it ends the one before it, no more.
        if (values.m_sectionNames.Add(*name, values.m_sections.size(), sectionName)) {
            Section& added = values.m_sections.emplace_back();
            added.Header = start;
            added.End = text.size();
        }
    }
    return values;
}

IniValues IniValues::Unreadable(std::string why)
{
    IniValues values;
    values.m_readProblem = std::move(why);
    return values;
}

std::optional<std::string> IniValues::Get(std::string_view section, std::string_view key) const
{
    const auto found = m_sectionNames.Find(section, [this](size_t number) { return SectionNameOf(number); });
    if (!found) {
        return std::nullopt;
    }
    const auto line = KeysOf(m_sections[*found]).Find(key, [this](size_t start) { return KeyAt(start); });
    if (!line) {
        return std::nullopt;
    }
    // The table keeps only where the line starts, so the line is split again to get its value.
    return IniValueText(SplitIniKeyValue(LineAt(*line))->value);
}

const IniValues::NameTable& IniValues::KeysOf(const Section& section) const
{
    // Indexed and Keys are mutable so that a const Get can build the index on first use.
    if (!section.Indexed) {
        section.Indexed = true;
        NameTable& keys = section.Keys;
        const auto keyAt = [this](size_t start) { return KeyAt(start); };
        const std::string_view text = m_text;
        std::string_view rest = text.substr(0, section.End).substr(section.Header);
        TakeIniLine(rest); // the header
        while (!rest.empty()) {
            // rest ends at section.End, so End minus what remains is the line's offset in the
            // whole text.
            const size_t start = section.End - rest.size();
            if (const auto keyValue = SplitIniKeyValue(TakeIniLine(rest))) {
                keys.Add(keyValue->key, start, keyAt); // the first line of a key wins
            }
        }
    }
    return section.Keys;
}

std::string_view IniValues::LineAt(size_t start) const
{
    std::string_view rest = std::string_view(m_text).substr(start);
    return TakeIniLine(rest);
}

std::string_view IniValues::SectionNameOf(size_t section) const
{
    // Header always points at a line that IniSectionName accepted in Parse.
    return *IniSectionName(LineAt(m_sections[section].Header));
}

std::string_view IniValues::KeyAt(size_t line) const
{
    return SplitIniKeyValue(LineAt(line))->key;
}

} // namespace kelvane
