#include "common/ContentHash.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

// The digest is stored in files (the events journal names its events file by it): a change of it would
// make every journal on disk look as if it belonged to another file.
TEST(ContentHash, StaysTheSameAcrossVersionsAndTellsContentsApart)
{
    std::string hundred;
    for (int i = 0; i < 100; ++i) {
        hundred.push_back(static_cast<char>('a' + i % 26));
    }
    EXPECT_EQ(ContentHash(""), 0x167E73E776740082ull);
    EXPECT_EQ(ContentHash("abc"), 0x6A51F0DDE23F4C13ull);
    EXPECT_EQ(ContentHash(hundred), 0x64190F543CB745C6ull);

    // One byte changed anywhere, or one more zero byte, is another content.
    for (size_t at = 0; at < hundred.size(); ++at) {
        std::string changed = hundred;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_NE(ContentHash(changed), ContentHash(hundred)) << at;
    }
    EXPECT_NE(ContentHash(hundred + '\0'), ContentHash(hundred));
}

} // namespace
} // namespace kelvane
