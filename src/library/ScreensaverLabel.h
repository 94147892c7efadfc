#pragma once

#include "platform/ScreensaverCatalogue.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The file name of a path: what follows its last separator ('/' or '\').
std::string_view FileNameOf(std::string_view path);

// The catalogue's label for the file the path names, when it is one of the desktop's own screensaver
// programs; nothing without a catalogue.
std::optional<std::string> ProgramLabel(std::string_view path, const platform::ScreensaverCatalogue* programs);

// The name a person knows a row by, which "Sort by Name" orders: the catalogue's label for one of the
// desktop's own screensaver programs, else the file name without its folder and without a ".scr" ending
// (in any case).
std::string ScreensaverLabel(std::string_view path, const platform::ScreensaverCatalogue* programs);

} // namespace kelvane
