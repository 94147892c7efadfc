#include "library/TextFilter.h"

#include "common/TextCase.h"

#include <algorithm>

namespace kelvane {
namespace {

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether `text` holds `folded` (already upper-cased ASCII), ASCII letters compared without regard to
// case; false at the first byte beyond ASCII, which the caller then folds as a whole.
bool ContainsAscii(std::string_view text, std::string_view folded, bool& sawWide)
{
    const char first = folded.front();
    for (size_t at = 0; at + folded.size() <= text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) >= 0x80) {
            sawWide = true;
            return false;
        }
        if (AsciiUpper(text[at]) != first) {
            continue;
        }
        size_t k = 1;
        while (k < folded.size() && AsciiUpper(text[at + k]) == folded[k]) {
            ++k;
        }
        if (k == folded.size()) {
            return true;
        }
    }
    // The tail too short for a match may still hold wide bytes; those cannot match ASCII anyway.
    return false;
}

} // namespace

TextFilter::TextFilter(std::string_view typed) : m_folded(ToUpperText(typed)), m_asciiOnly(IsAscii(m_folded)) {}

bool TextFilter::Matches(std::string_view text) const
{
    if (m_folded.empty()) {
        return true;
    }
    if (m_asciiOnly) {
        bool sawWide = false;
        if (ContainsAscii(text, m_folded, sawWide)) {
            return true;
        }
        if (!sawWide) {
            return false;
        }
    }
    return ToUpperText(text).find(m_folded) != std::string::npos;
}

} // namespace kelvane
