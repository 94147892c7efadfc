/*
 * Turns a path into the name shown for its row: the catalogue's label when the catalogue knows the
 * file name, else the file name with a .scr ending cut.
 */
#include "library/ScreensaverLabel.h"

#include "common/FileNames.h"

namespace kelvane {

std::string_view FileNameOf(std::string_view path)
{
    // A path ending in a separator gives an empty name; one with no separator gives the whole
    // path.
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<std::string> ProgramLabel(std::string_view path, const platform::ScreensaverCatalogue* programs)
{
    return programs ? programs->LabelOf(FileNameOf(path)) : std::nullopt;
}

std::string ScreensaverLabel(std::string_view path, const platform::ScreensaverCatalogue* programs)
{
    if (std::optional<std::string> label = ProgramLabel(path, programs)) {
        return std::move(*label);
    }
    const std::string_view name = FileNameOf(path);
    constexpr size_t kEndingSize = 4; // ".scr"
    // The name must be longer than the ending, so a file named just ".scr" keeps that text;
    // "Ribbons.scr" gives "Ribbons".
    if (name.size() > kEndingSize && EndsWithScr(name)) {
        return std::string(name.substr(0, name.size() - kEndingSize));
    }
    return std::string(name);
}

} // namespace kelvane
