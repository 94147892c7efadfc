#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvane {

// The shuffled rotation's order: rounds, each of which visits every path of the rotation once in a new
// random order. The first of a round is never the path used just before it, unless it is the only one.
// The round follows the list as it changes between steps: a path that left the rotation is passed over,
// one that joined it is placed at a random spot among the paths still to come.
class ShuffledRound
{
public:
    // The seed decides every round, so that a test can replay them.
    explicit ShuffledRound(uint64_t seed);

    // The next path among those of the rotation (in any order; a path given twice counts once). Nothing
    // when none is given.
    std::optional<std::string> Next(const std::vector<std::string>& inRotation);
    // The next call starts a new round, whose first path is not `lastUsed`.
    void StartOver(std::optional<std::string> lastUsed);

private:
    void StartRound(const std::vector<std::string>& inRotation);
    // Brings the paths still to come in line with the rotation as it is now.
    void Follow(const std::vector<std::string>& inRotation);

    // Looked up by a view of the text, without a copy of it.
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::mt19937_64 m_random;
    std::vector<std::string> m_ahead; // the round's paths still to come, the next one last
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_visited; // the round's paths used so far
    std::optional<std::string> m_last;   // the path used last, in this round or the one before
    std::vector<std::string> m_followed; // the paths in rotation as the round last followed them
};

// A seed that differs from run to run, for the program's own rounds.
uint64_t FreshShuffleSeed();

} // namespace kelvane
