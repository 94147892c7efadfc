/*
 * Checks NaturalCompare, a three-way comparison in which runs of digits compare by numeric value
 * and letters compare without case, and checks NaturalLess as a sort comparator.
 */
#include "common/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane {
namespace {

TEST(NaturalOrder, NumbersByValueLettersWithoutCase)
{
    const struct
    {
        const char* less;
        const char* more;
    } cases[] = {
        {"Swirl 2", "Swirl 10"},
        {"swirl 9", "Swirl 10"},
        {"a2b", "a10a"},
        {"Apple", "banana"},
        {"apple", "Banana"},
        {"x", "x1"},
        {"", "a"},
        {"file9.scr", "file10.scr"},
        {"v1.9", "v1.10"},
        {"2", "10"},
        {"Abc", "abc"},
        {"7", "07"},
        {"z 99999999999999999999", "z 100000000000000000000"}, // longer than any integer type
        {"caf\xC3\xA9 1", "caf\xC3\xA9 2"},
    };
    // Each pair is tried in both orders, so a comparison that gives the same sign either way
    // fails. Pairs that are equal in value or case, such as "Abc" against "abc" and "7" against
    // "07", must still order strictly.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.less) + " < " + c.more);
        EXPECT_LT(NaturalCompare(c.less, c.more), 0);
        EXPECT_GT(NaturalCompare(c.more, c.less), 0);
    }
    EXPECT_EQ(NaturalCompare("Swirl 10", "Swirl 10"), 0);
}

TEST(NaturalOrder, SortsAListAsAPersonWould)
{
    std::vector<std::string> names = {"Swirl 10", "swirl 2", "Bubbles", "Swirl 1", "aurora", "Swirl 02", "Zen"};
    // The expected list puts "Swirl 02" before "swirl 2", which fixes how the case and
    // leading-zero ties combine.
    std::sort(names.begin(), names.end(), NaturalLess);
    EXPECT_EQ(names,
              (std::vector<std::string>{"aurora", "Bubbles", "Swirl 1", "Swirl 02", "swirl 2", "Swirl 10", "Zen"}));
}

} // namespace
} // namespace kelvane
