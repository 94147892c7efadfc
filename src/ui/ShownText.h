#pragma once

#include "common/DisplayText.h"

#include <QString>

#include <string>
#include <string_view>

namespace kelvane::ui {

// Text from outside the program (a path, an event's name, a downloaded message) as a widget shows it:
// its direction controls visible, never applied. Only for showing: what is stored stays as it was.
inline QString ShownText(std::string_view utf8)
{
    const std::string shown = DisplayText(utf8);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

inline QString ShownText(const QString& text)
{
    return ShownText(text.toUtf8().toStdString());
}

} // namespace kelvane::ui
