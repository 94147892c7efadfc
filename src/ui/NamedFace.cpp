/*
 * Keeps the named family only when the font actually resolved matches it, ignoring case. Otherwise
 * it takes the application font's families and style hint.
 */
#include "ui/NamedFace.h"

#include <QApplication>
#include <QFontInfo>

namespace kelvane::ui {

QFont NamedFaceOrWindowFace(const QString& face, QFont font)
{
    font.setFamilies({face});
    if (QFontInfo(font).family().compare(face, Qt::CaseInsensitive) == 0) {
        return font;
    }
    const QFont window = QApplication::font();
    font.setFamilies(window.families());
    font.setStyleHint(window.styleHint());
    return font;
}

} // namespace kelvane::ui
