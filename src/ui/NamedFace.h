#pragma once

#include <QFont>
#include <QString>

namespace kelvane::ui {

// A font in the named face where this system draws that face; elsewhere the same size and style in the
// face the windows are drawn in, which the start chose from what this system has. A window that names
// its own face (the about box, the update popup) thus never falls to the first face the system finds,
// which is often a serif one.
QFont NamedFaceOrWindowFace(const QString& face, QFont font = QFont());

} // namespace kelvane::ui
