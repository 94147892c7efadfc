/*
 * Checks the status bar's helpers: the rotation and scheduling panel texts built from an on/off
 * flag and a string, and the signed split of seconds into days, hours, minutes and seconds. It
 * also checks ShareStatusBar, which divides the bar's available width among the rotation,
 * scheduling and message panels according to the message's weight.
 */
#include "common/StatusBarText.h"

#include "common/StatusBarWidths.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(StatusBarText, RotationPanel)
{
    const struct
    {
        bool on;
        const char* interval;
        const char* text;
    } cases[] = {
        {true, "3600", "Auto Rotate: ON | Interval: 0 days, 1 hours, 0 minutes, 0 seconds"},
        {false, "86400", "Auto Rotate: OFF | Interval: 1 days, 0 hours, 0 minutes, 0 seconds"},
        {true, "90061", "Auto Rotate: ON | Interval: 1 days, 1 hours, 1 minutes, 1 seconds"},
        {true, "", "Auto Rotate: ON | Interval: 0 days, 0 hours, 0 minutes, 0 seconds"},
        {true, "12a", "Auto Rotate: ON | Interval: 0 days, 0 hours, 0 minutes, 0 seconds"},
        {true, "2147483", "Auto Rotate: ON | Interval: 24 days, 20 hours, 31 minutes, 23 seconds"},
    };
    for (const auto& c : cases) {
        // The interval string is read as whole seconds, and empty or partly numeric text gives
        // zero. For example, 2147483 = 24×86400 + 20×3600 + 31×60 + 23.
        EXPECT_EQ(RotationStatusText(c.on, c.interval), c.text) << c.interval;
    }
}

TEST(StatusBarText, SchedulingPanel)
{
    EXPECT_EQ(SchedulingStatusText(true, "Next Event: x in: ..."), "Next Event: x in: ...");
    // When scheduling is off, the given next-event text is replaced by a fixed notice.
    EXPECT_EQ(SchedulingStatusText(false, "Next Event: x in: ..."), "Event Schedules are OFF");
    // Each field keeps the sign and is cut toward zero, so -90061 becomes -1 day, -1 hour, -1
    // minute and -1 second rather than a floored split.
    EXPECT_EQ(SplitSeconds(-90061), (SplitTime{-1, -1, -1, -1})) << "toward zero";
}

// Widths as the window measures them: the rotation panel's text, and at its widest digits; the next
// event whole and with its name cut short to "…".
TEST(StatusBarWidths, EachPanelIsServedInTurnToBeReadableThenWholeThenSteady)
{
    // These are shared by the middle cases. With 1200 available and a routine message, rotation
    // takes 435 and scheduling takes 463, which leaves the message 302.
    const PanelRoom rotation{400, 400, 435};
    const PanelRoom scheduling{463, 426, 463};
    const struct
    {
        int available;
        PanelRoom rotation, scheduling;
        // One width is passed for all three of the message's sizes. With a warning weight the
        // message is served first, so 2000 in 1200 leaves each of the other two panels 200, a
        // sixth.
        int message;
        MessageWeight weight;
        StatusBarWidths shared;
        const char* why;
    } cases[] = {
        // clang-format off
        {1200, {300, 300, 300}, {300, 250, 300}, 100, MessageWeight::Routine, {300, 300, 600},
         "room for all: the message panel takes the rest"},
        {1200, rotation, scheduling, 100, MessageWeight::Routine, {435, 463, 302},
         "room to spare: the rotation panel keeps still"},
        {1004, rotation, scheduling, 500, MessageWeight::Routine, {400, 463, 141},
         "a window 1024 wide: a path in the message panel gives way before the next event"},
        {780, rotation, scheduling, 500, MessageWeight::Routine, {400, 302, 78},
         "a window 800 wide: the rotation reads whole, the message panel keeps a tenth"},
        {1004, rotation, scheduling, 405, MessageWeight::Warning, {400, 199, 405},
         "a warning reads whole; the scheduling panel gives way first"},
        {1200, rotation, scheduling, 2000, MessageWeight::Warning, {200, 200, 800},
         "a long warning leaves each of the others a sixth"},
        {1200, {100, 100, 100}, scheduling, 2000, MessageWeight::Warning, {100, 200, 900},
         "a short panel keeps only what it needs"},
        {1200, {300, 500, 0}, {-5, -5, -5}, -5, MessageWeight::Routine, {300, 0, 900},
         "what cannot be is taken as the nearest that can"},
        {0, rotation, scheduling, 300, MessageWeight::Warning, {0, 0, 0}, "no room at all"},
        // clang-format on
    };
    for (const auto& c : cases) {
        const StatusBarWidths shared =
            ShareStatusBar(c.available, c.rotation, c.scheduling, {c.message, c.message, c.message}, c.weight);
        EXPECT_EQ(shared, c.shared) << c.why;
        // Every split uses the whole bar exactly. This includes the case with no room and the case
        // with negative inputs, where scheduling gets 0 and the rest, 900, goes to the message.
        EXPECT_EQ(shared.Rotation + shared.Scheduling + shared.Message, c.available) << c.why;
    }
}

} // namespace
} // namespace kelvane
