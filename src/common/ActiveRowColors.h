#pragma once

#include "common/StyleCatalog.h"

namespace kelvane {

// The colours the screensaver list's marker for the active screensaver is drawn in on a light list:
// white on near black.
inline constexpr Surface ActiveRowOnLightList{0x191D22, 0xFFFFFF};

// The colours of the active screensaver's row in a list of these colours (the field and the background of
// every other row). The marker above where it stands out from both row backgrounds by at least the
// contrast a mark needs; on a list too dark for it, the list's own colours the other way round: its text
// colour behind its background colour as the text (or black or white, where that reads better).
Surface ActiveRowColors(const Surface& field, Rgb alternateField);

} // namespace kelvane
