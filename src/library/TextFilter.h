#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// The list's "Find": whether a text contains what the user typed, letters compared without regard to
// case (ASCII, Latin, Greek and Cyrillic, as ToUpperText folds them). Asked for every row at every
// keystroke, so a text of plain ASCII (nearly every path) is searched where it stands, without a copy.
class TextFilter
{
public:
    explicit TextFilter(std::string_view typed = {});

    // Nothing typed: every text matches.
    bool Empty() const { return m_folded.empty(); }
    bool Matches(std::string_view text) const;

private:
    std::string m_folded; // upper-cased
    bool m_asciiOnly = true;
};

} // namespace kelvane
