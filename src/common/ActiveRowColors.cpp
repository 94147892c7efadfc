/*
 * Chooses the colours of the active row. It prefers the fixed dark marker whenever it stands out
 * from both row backgrounds, and otherwise builds the row from the list's own colours swapped.
 */
#include "common/ActiveRowColors.h"

#include <algorithm>

namespace kelvane {

Surface ActiveRowColors(const Surface& field, Rgb alternateField)
{
    // The weaker of the two contrasts decides, so the marker must clear the mark threshold against
    // both backgrounds.
    const auto standsOut = [&](Rgb background) {
        return std::min(ContrastRatio(background, field.Background), ContrastRatio(background, alternateField)) >=
               MinimumMarkContrast;
    };
    if (standsOut(ActiveRowOnLightList.Background)) {
        return ActiveRowOnLightList;
    }
    // On a dark list, the text colour becomes the row's background.
    const Rgb background = field.Text;
    if (ContrastRatio(field.Background, background) >= MinimumTextContrast) {
        return {background, field.Background};
    }
    const Rgb black = 0x000000;
    const Rgb white = 0xFFFFFF;
    // Falls back to whichever of black or white contrasts more with the new background.
    return {background, ContrastRatio(black, background) > ContrastRatio(white, background) ? black : white};
}

} // namespace kelvane
