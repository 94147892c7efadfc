#pragma once

#include <string_view>

namespace kelvane {

// Compares two texts as a person orders names: runs of ASCII digits by their value ("Swirl 2" before
// "Swirl 10"), everything else byte by byte with ASCII letters folded to one case. Texts that differ only
// in case or in leading zeros are told apart last, so that the order is total. Negative, zero or
// positive, as with strcmp.
int NaturalCompare(std::string_view a, std::string_view b);

inline bool NaturalLess(std::string_view a, std::string_view b)
{
    return NaturalCompare(a, b) < 0;
}

} // namespace kelvane
