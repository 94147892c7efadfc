#include "library/ScreensaverLabel.h"

#include "common/TextCase.h"

namespace kelvane {

std::string_view FileNameOf(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string ScreensaverLabel(std::string_view path, const platform::ScreensaverCatalogue* programs)
{
    const std::string_view name = FileNameOf(path);
    if (programs) {
        if (std::optional<std::string> label = programs->LabelOf(name)) {
            return std::move(*label);
        }
    }
    constexpr std::string_view kEnding = ".scr";
    if (name.size() > kEnding.size() && EqualsIgnoringAsciiCase(name.substr(name.size() - kEnding.size()), kEnding)) {
        return std::string(name.substr(0, name.size() - kEnding.size()));
    }
    return std::string(name);
}

} // namespace kelvane
