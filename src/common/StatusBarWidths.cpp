/*
 * Computes the panel widths in one pass. The inputs are first clamped into order, and each panel
 * gets its floor. Spare pixels are then handed out in three rounds, from readable to whole to
 * steady, and any remainder goes to the message panel.
 */
#include "common/StatusBarWidths.h"

#include <algorithm>
#include <array>

namespace kelvane {

StatusBarWidths ShareStatusBar(int available, PanelRoom rotation, PanelRoom scheduling, PanelRoom message,
                               MessageWeight messageWeight)
{
    available = std::max(available, 0);
    StatusBarWidths widths;
    struct Claim
    {
        PanelRoom Room;
        int* Width;
    };
    std::array<Claim, 3> claims{
        {{rotation, &widths.Rotation}, {scheduling, &widths.Scheduling}, {message, &widths.Message}}};
    for (Claim& claim : claims) {
        // This makes Whole at least 0, Readable between 0 and Whole, and Steady at least Whole, so
        // each later round only asks for more than the one before.
        claim.Room.Whole = std::max(claim.Room.Whole, 0);
        claim.Room.Readable = std::clamp(claim.Room.Readable, 0, claim.Room.Whole);
        claim.Room.Steady = std::max(claim.Room.Steady, claim.Room.Whole);
    }
    *claims[0].Width = std::min(claims[0].Room.Readable, available / 6);
    *claims[1].Width = std::min(claims[1].Room.Readable, available / 6);
    *claims[2].Width = std::min(claims[2].Room.Whole, available / 10);
    if (messageWeight == MessageWeight::Routine) {
        // A routine message reads well enough with its middle cut out: it waits for the others.
        claims[2].Room.Readable = 0;
    } else {
        // A warning moves to the front of the order: message, rotation, scheduling.
        std::rotate(claims.begin(), claims.begin() + 2, claims.end());
    }
    int left = available - widths.Rotation - widths.Scheduling - widths.Message;
    for (const auto need : {&PanelRoom::Readable, &PanelRoom::Whole, &PanelRoom::Steady}) {
        for (const Claim& claim : claims) {
            const int more = std::clamp(claim.Room.*need - *claim.Width, 0, left);
            *claim.Width += more;
            left -= more;
        }
    }
    // Pixels still spare after all three rounds go to the message panel.
    widths.Message += left;
    return widths;
}

} // namespace kelvane
