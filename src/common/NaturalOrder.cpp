#include "common/NaturalOrder.h"

#include "common/TextCase.h"

#include <cstddef>

namespace kelvane {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

int NaturalCompare(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    int tieBreak = 0; // the first difference that the folding or the numbers' values hid
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const size_t runA = i;
            const size_t runB = j;
            while (i < a.size() && a[i] == '0') {
                ++i;
            }
            while (j < b.size() && b[j] == '0') {
                ++j;
            }
            const size_t valueA = i;
            const size_t valueB = j;
            while (i < a.size() && IsDigit(a[i])) {
                ++i;
            }
            while (j < b.size() && IsDigit(b[j])) {
                ++j;
            }
            // Without leading zeros, the longer run is the larger number; runs as long compare by digits.
            const size_t digitsA = i - valueA;
            const size_t digitsB = j - valueB;
            if (digitsA != digitsB) {
                return digitsA < digitsB ? -1 : 1;
            }
            if (const int byDigits = a.substr(valueA, digitsA).compare(b.substr(valueB, digitsB)); byDigits != 0) {
                return Sign(byDigits);
            }
            if (tieBreak == 0 && valueA - runA != valueB - runB) {
                tieBreak = valueA - runA < valueB - runB ? -1 : 1; // fewer leading zeros first
            }
            continue;
        }
        const auto foldedA = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto foldedB = static_cast<unsigned char>(AsciiLower(b[j]));
        if (foldedA != foldedB) {
            return foldedA < foldedB ? -1 : 1;
        }
        if (tieBreak == 0 && a[i] != b[j]) {
            tieBreak = static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1; // a text that begins the other goes first
    }
    return tieBreak;
}

} // namespace kelvane
