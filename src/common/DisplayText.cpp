#include "common/DisplayText.h"

#include <cstdio>

namespace kelvane {
namespace {

// The code point of a direction control encoded at the start of the text, or 0. A UTF-8 lead byte is
// never the middle of another character, so a match is always a whole character of its own.
char32_t DirectionControlAt(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() >= 2 && byte(0) == 0xD8 && byte(1) == 0x9C) {
        return 0x061C; // Arabic letter mark
    }
    if (text.size() < 3 || byte(0) != 0xE2) {
        return 0;
    }
    // Every control of the U+2000 block: E2 80 or E2 81, then a continuation byte.
    if ((byte(1) != 0x80 && byte(1) != 0x81) || (byte(2) & 0xC0u) != 0x80) {
        return 0;
    }
    const char32_t codePoint = 0x2000 | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    const bool mark = codePoint == 0x200E || codePoint == 0x200F;
    const bool embeddingOrOverride = codePoint >= 0x202A && codePoint <= 0x202E;
    const bool isolate = codePoint >= 0x2066 && codePoint <= 0x2069;
    return mark || embeddingOrOverride || isolate ? codePoint : 0;
}

} // namespace

std::string DisplayText(std::string_view utf8)
{
    std::string shown;
    shown.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        if (const char32_t control = DirectionControlAt(utf8.substr(i))) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(control));
            shown += escape;
            i += control < 0x800 ? 2 : 3;
        } else {
            shown += utf8[i++];
        }
    }
    return shown;
}

} // namespace kelvane
