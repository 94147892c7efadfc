#pragma once

#include <string>

namespace kelvane::ui {

// The texts of the rotation's order and of its rows left out, which the language file may give; these
// are the English ones, for a language file that has none.
struct RotationTexts
{
    std::string OrderLabel = "Or&der"; // the letter after "&" takes the keyboard to the box, with Alt
    std::string InListOrder = "In list order";
    std::string Shuffled = "Shuffled";
    // The check box on each row.
    std::string InRotation = "in rotation";
    // For the status bar, when a step finds every row left out.
    std::string NothingInRotation = "Nothing to rotate: no screensaver in the list is ticked \"in rotation\".";
};

} // namespace kelvane::ui
