#include "library/Rotation.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace kelvane {

namespace {

// "Run" closes a running screensaver of the list, then runs the path. "Activate only" changes the
// choice alone: a screensaver that runs is never ended, which would wake the idle screen it keeps; where
// the system can, it shows the new choice in place.
void UsePath(const std::string& path, const std::vector<std::string>& listPaths, RotationAction action,
             ActiveScreensaverControl& active)
{
    if (action == RotationAction::Run) {
        active.CloseRunningScreensaver(listPaths);
        active.RunScreensaverFile(path);
    } else {
        active.ActivateScreensaverInPlace(path);
    }
}

// The position after the last one used, or the top past the end; from there the first row that takes
// part, wrapping round. Nothing when none does.
template <typename TakesPart>
std::optional<int32_t> NextInListOrder(RotationState& state, const std::vector<std::string>& listPaths,
                                       TakesPart takesPart)
{
    const auto count = static_cast<int32_t>(listPaths.size());
    const int32_t start = state.RotationIndex + 2 > count ? 0 : std::max(state.RotationIndex + 1, 0);
    for (int32_t step = 0; step < count; ++step) {
        const int32_t position = (start + step) % count;
        if (takesPart(listPaths[static_cast<size_t>(position)])) {
            return position;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> RotationStep(RotationState& state, const std::vector<std::string>& listPaths,
                                        RotationAction action, ActiveScreensaverControl& active)
{
    if (listPaths.empty()) {
        return std::nullopt;
    }
    state.RotationCount = static_cast<int32_t>(listPaths.size());
    state.RotationIndex = *NextInListOrder(state, listPaths, [](const std::string&) { return true; });
    const std::string path = listPaths[static_cast<size_t>(state.RotationIndex)];
    UsePath(path, listPaths, action, active);
    return path;
}

Rotation::Rotation(uint64_t seed) : m_round(seed) {}

void Rotation::Restart(int32_t rowCount)
{
    m_state = {-1, rowCount};
    m_lastPath.reset();
    m_round.StartOver(std::nullopt);
}

RotationStepResult Rotation::Step(const std::vector<std::string>& listPaths, const RotationSubset& subset,
                                  RotationOrder order, RotationAction action, ActiveScreensaverControl& active)
{
    RotationStepResult result;
    if (listPaths.empty()) {
        return result;
    }
    if (!subset.AnyInRotation(listPaths)) {
        result.NothingInRotation = true;
        return result;
    }
    m_state.RotationCount = static_cast<int32_t>(listPaths.size());
    const auto takesPart = [&subset](const std::string& path) { return subset.IsInRotation(path); };
    if (order == RotationOrder::Shuffled) {
        if (m_order != RotationOrder::Shuffled) {
            m_round.StartOver(m_lastPath); // a round of its own, which does not begin with the row just used
        }
        std::vector<std::string> inRotation;
        std::copy_if(listPaths.begin(), listPaths.end(), std::back_inserter(inRotation), takesPart);
        result.Path = m_round.Next(inRotation);
        // The position of its first row, so that a return to the list's order goes on from there.
        m_state.RotationIndex =
            static_cast<int32_t>(std::find(listPaths.begin(), listPaths.end(), *result.Path) - listPaths.begin());
    } else {
        m_state.RotationIndex = *NextInListOrder(m_state, listPaths, takesPart);
        result.Path = listPaths[static_cast<size_t>(m_state.RotationIndex)];
    }
    m_order = order;
    m_lastPath = result.Path;
    UsePath(*result.Path, listPaths, action, active);
    return result;
}

IntervalChange IntervalBoxChange(int64_t seconds)
{
    IntervalChange change;
    if (seconds < MinRotationInterval) {
        // The refusal says what would be taken, so that the user need not guess.
        change.Status = std::string(IntervalTooLowMessage) + " The least interval allowed is " +
                        std::to_string(MinRotationInterval) + " seconds.";
        return change;
    }
    const int64_t clamped = std::min<int64_t>(seconds, MaxRotationInterval);
    change.TimerMs = static_cast<int32_t>(clamped * 1000);
    if (clamped >= MaxRotationInterval) {
        change.Warning = IntervalMaximumWarning;
    }
    return change;
}

} // namespace kelvane
