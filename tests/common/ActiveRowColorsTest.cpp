/*
 * Checks ActiveRowColors, which picks the background and text colour that mark the active row from
 * a list's field colours and its alternate row colour. The table fixes each choice: light lists
 * get ActiveRowOnLightList, dark or clashing lists get their field colours turned round, and text
 * too faint to turn round gets white text. The loop over CarriedStyles then requires every shipped
 * style to meet the minimum contrasts.
 */
#include "common/ActiveRowColors.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(ActiveRowColors, TheMarkerStandsOutFromEveryListAndKeepsItsTextReadable)
{
    const struct
    {
        const char* list;
        Surface field;
        Rgb alternate;
        Surface active;
    } cases[] = {
        {"white", {0xFFFFFF, 0x141414}, 0xF0F5FC, ActiveRowOnLightList},
        {"light grey", {0xF7F8F8, 0x141414}, 0xE7F0F0, ActiveRowOnLightList},
        {"black: turned round", {0x121212, 0xEBEEF1}, 0x161B20, {0xEBEEF1, 0x121212}},
        {"slate: too light for the marker", {0x323C45, 0xEDEFF0}, 0x37434E, {0xEDEFF0, 0x323C45}},
        {"alternate rows too dark for the marker", {0xFFFFFF, 0x141414}, 0x202020, {0x141414, 0xFFFFFF}},
        {"text too faint to turn round: white on it", {0x202020, 0x707070}, 0x202020, {0x707070, 0xFFFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Background and Text are compared one by one, so a failure shows which colour was wrong.
        const Surface active = ActiveRowColors(c.field, c.alternate);
        EXPECT_EQ(active.Background, c.active.Background);
        EXPECT_EQ(active.Text, c.active.Text);
    }
    // Each carried style's marker must contrast with both row colours by MinimumMarkContrast, and
    // its text with the marker by MinimumTextContrast.
    for (const CarriedStyle& style : CarriedStyles()) {
        SCOPED_TRACE(style.Name);
        const Surface active = ActiveRowColors(style.Field, style.AlternateField);
        EXPECT_GE(ContrastRatio(active.Background, style.Field.Background), MinimumMarkContrast);
        EXPECT_GE(ContrastRatio(active.Background, style.AlternateField), MinimumMarkContrast);
        EXPECT_GE(ContrastRatio(active.Text, active.Background), MinimumTextContrast);
    }
}

} // namespace
} // namespace kelvane
