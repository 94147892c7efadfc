#pragma once

#include <string>

namespace kelvane::ui {

// The texts of the list's editing (find, sort, undo), from the language file; these when it has none. A
// menu text marks its access key with "&".
struct ScreensaverListTexts
{
    std::string Find = "Find";
    std::string FindPlaceholder = "Name or path (Ctrl+F; Esc clears)";
    std::string NoMatch = "No screensaver matches. Esc clears the search.";
    std::string SortByName = "Sort by &Name";
    std::string Undo = "&Undo";
    std::string Redo = "Re&do";
};

} // namespace kelvane::ui
