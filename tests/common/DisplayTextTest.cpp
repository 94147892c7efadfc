#include "common/DisplayText.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DisplayText, DirectionControlsShowAsTheirCodePointsAndNothingElseChanges)
{
    const struct
    {
        const char* what;
        std::string text;
        // The expected output, compared byte for byte.
        std::string shown;
    } cases[] = {
        {"plain text", "/home/u/Ribbons.scr", "/home/u/Ribbons.scr"},
        {"empty", "", ""},
        {"a right-to-left override", "\u202Eevil", "<U+202E>evil"},
        {"a name that reads backwards", "/home/u/\u202Ercs.exe", "/home/u/<U+202E>rcs.exe"},
        {"the marks", "a\u200Eb\u200Fc\u061Cd", "a<U+200E>b<U+200F>c<U+061C>d"},
        {"embeddings, pop and overrides", "\u202A\u202B\u202C\u202D", "<U+202A><U+202B><U+202C><U+202D>"},
        {"the isolates", "\u2066\u2067\u2068\u2069", "<U+2066><U+2067><U+2068><U+2069>"},
        {"two in a row", "\u202E\u202E", "<U+202E><U+202E>"},
        // Neighbours of the controls are ordinary characters.
        {"characters beside the ranges", "\u200D\u2010\u2029\u202F\u2065\u206A\u061B\u061D",
         "\u200D\u2010\u2029\u202F\u2065\u206A\u061B\u061D"},
        {"letters of other scripts", "\u05E9\u05DC\u05D5\u05DD \u00C9t\u00E9 \u65E5\u672C",
         "\u05E9\u05DC\u05D5\u05DD \u00C9t\u00E9 \u65E5\u672C"},
        {"bytes that are not UTF-8 stay", "a\xE2\x80z\xFF\xE2", "a\xE2\x80z\xFF\xE2"},
        {"a control after a stray byte", "\xE2\xE2\x80\xAE", "\xE2<U+202E>"},
        {"a control cut short at the end", "x\xE2\x80", "x\xE2\x80"},
    };
    // The later cases fix the edges. Characters just beside each range are kept, and bytes that
    // are not valid UTF-8 pass through. A stray lead byte does not hide the control after it, and
    // a control cut short at the end stays as raw bytes.
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayText(c.text), c.shown) << c.what;
    }
}

} // namespace
} // namespace kelvane
