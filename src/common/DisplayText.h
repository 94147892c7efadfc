#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// Text from outside the program (a file's name, a downloaded message) as it may be shown: every
// character that changes the direction of the text around it (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069) becomes a visible "<U+202E>", so that a name cannot read backwards or pass for
// another. Everything else, bytes that are not UTF-8 included, stays as it is. UTF-8 in and out; only
// for showing, never for what is stored or run.
std::string DisplayText(std::string_view utf8);

} // namespace kelvane
