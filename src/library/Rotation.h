#pragma once

#include "library/ActiveScreensaver.h"
#include "library/RotationSubset.h"
#include "library/ShuffledRound.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// Where the rotation stands: the position of the row used by the last step (-1 before the first), and
// the row count that step saw.
struct RotationState
{
    int32_t RotationIndex = -1;
    int32_t RotationCount = 0;
};

// One rotation step over the list's paths: runs the next row after closing a running screensaver of
// the list ("Run"), or activates it, leaving a running screensaver to show it in place where the system
// can ("Activate only"); wrapping to the top after the last (a row whose file is missing is passed over,
// and the next step goes on from it). Nothing happens with an empty list. Gives the path used.
std::optional<std::string> RotationStep(RotationState& state, const std::vector<std::string>& listPaths,
                                        RotationAction action, ActiveScreensaverControl& active);

// What a step of the rotation with the user's choices did.
struct RotationStepResult
{
    std::optional<std::string> Path; // the path used; nothing when the step did nothing
    bool NothingInRotation = false;  // the list has rows, but every one is left out of rotation
};

// The rotation with the user's choices: the order, and the rows left out. In the list's order a step
// takes the next row in rotation after the last one used, wrapping to the top, exactly as RotationStep
// does when every row takes part; shuffled, it takes the next path of the round (see ShuffledRound).
// Rows left out are passed by; all other actions still work on them.
class Rotation
{
public:
    // The seed of the shuffled rounds.
    explicit Rotation(uint64_t seed);

    // Rotation starts over from the top, and a new round: the list was read.
    void Restart(int32_t rowCount);
    const RotationState& State() const { return m_state; }

    RotationStepResult Step(const std::vector<std::string>& listPaths, const RotationSubset& subset,
                            RotationOrder order, RotationAction action, ActiveScreensaverControl& active);

private:
    RotationState m_state;
    ShuffledRound m_round;
    RotationOrder m_order = RotationOrder::InListOrder; // the order of the step before
    std::optional<std::string> m_lastPath;
};

inline constexpr const char* IntervalTooLowMessage =
    "You have entered an interval that is too low, please adjust to prevent excessive resource use. Interval "
    "value not allowed.";
inline constexpr const char* IntervalMaximumWarning =
    "You have entered the maximum allowed seconds.\r\nPlease use the Event Scheduler for extended intervals.";

// What a new value of the interval box does.
struct IntervalChange
{
    std::optional<int32_t> TimerMs;     // the switch timer's new period; nothing: the old one stays
    std::optional<std::string> Status;  // for the message panel
    std::optional<std::string> Warning; // for a warning box, after the period is in force
};

IntervalChange IntervalBoxChange(int64_t seconds);

} // namespace kelvane
