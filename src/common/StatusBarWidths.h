#pragma once

#include "common/MessagePriority.h"

namespace kelvane {

// How wide each status bar panel is drawn, in pixels.
struct StatusBarWidths
{
    int Rotation = 0;
    int Scheduling = 0;
    int Message = 0;

    bool operator==(const StatusBarWidths&) const = default;
};

// The widths one panel's text asks for: all of it, the least that still says what the panel is for (the
// countdown of the next event, with the event's name cut short), and the most any text of its shape
// needs, which keeps the panel still while its text changes.
struct PanelRoom
{
    int Whole = 0;
    int Readable = 0;
    int Steady = 0;
};

// Shares the bar's width among the three panels. The panels are served in turn, first to be readable,
// then whole, then steady: the rotation panel, the scheduling panel, then the message panel, which takes
// the rest and shortens a long path in its middle. A warning or a refusal must be read where it stands,
// so it is served first. Each of the first two keeps at least a sixth of the bar, and the message panel
// a tenth, so that none vanishes.
StatusBarWidths ShareStatusBar(int available, PanelRoom rotation, PanelRoom scheduling, PanelRoom message,
                               MessageWeight messageWeight);

} // namespace kelvane
