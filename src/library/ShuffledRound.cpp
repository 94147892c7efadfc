#include "library/ShuffledRound.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kelvane {

ShuffledRound::ShuffledRound(uint64_t seed) : m_random(seed) {}

void ShuffledRound::StartOver(std::optional<std::string> lastUsed)
{
    m_ahead.clear();
    m_visited.clear();
    m_followed.clear();
    m_last = std::move(lastUsed);
}

void ShuffledRound::StartRound(const std::vector<std::string>& inRotation)
{
    m_visited.clear();
    m_ahead.clear();
    std::unordered_set<std::string_view> seen;
    for (const std::string& path : inRotation) {
        if (seen.insert(path).second) {
            m_ahead.push_back(path);
        }
    }
    std::shuffle(m_ahead.begin(), m_ahead.end(), m_random);
    // The round's first is its last element. When it is the path just used, it trades places with one
    // of the others picked at random: every order that does not repeat at the seam stays equally likely.
    if (m_ahead.size() > 1 && m_ahead.back() == m_last) {
        std::uniform_int_distribution<size_t> other(0, m_ahead.size() - 2);
        std::swap(m_ahead.back(), m_ahead[other(m_random)]);
    }
}

void ShuffledRound::Follow(const std::vector<std::string>& inRotation)
{
    // Each path in rotation now, and whether the round still has it to come: one look-up of each text.
    std::unordered_map<std::string_view, bool> now;
    now.reserve(inRotation.size());
    for (const std::string& path : inRotation) {
        now.emplace(path, false);
    }
    std::erase_if(m_ahead, [&now](const std::string& path) {
        const auto found = now.find(path);
        if (found == now.end()) {
            return true;
        }
        found->second = true;
        return false;
    });
    std::vector<std::string> joined; // shuffled below: the order they are found in does not matter
    for (const auto& [path, ahead] : now) {
        if (!ahead && !m_visited.contains(path)) {
            joined.emplace_back(path);
        }
    }
    if (joined.empty()) {
        return;
    }
    // Each joined path at a random spot among those to come: the joined ones in a random order, mixed
    // into the others at randomly chosen places, which keeps the others' order.
    std::shuffle(joined.begin(), joined.end(), m_random);
    std::vector<char> joinedAt(m_ahead.size() + joined.size(), 0);
    std::fill_n(joinedAt.begin(), joined.size(), 1);
    std::shuffle(joinedAt.begin(), joinedAt.end(), m_random);
    std::vector<std::string> mixed;
    mixed.reserve(joinedAt.size());
    auto nextJoined = joined.begin();
    auto nextAhead = m_ahead.begin();
    for (const char isJoined : joinedAt) {
        mixed.push_back(std::move(isJoined != 0 ? *nextJoined++ : *nextAhead++));
    }
    m_ahead = std::move(mixed);
}

std::optional<std::string> ShuffledRound::Next(const std::vector<std::string>& inRotation)
{
    if (inRotation.empty()) {
        return std::nullopt;
    }
    // A round under way follows the list; a finished one, or none, gives way to a new round. Between
    // edits of the list a step sees the rows the step before saw, and has nothing to follow: comparing
    // them costs far less than finding what changed.
    const bool changed = inRotation != m_followed;
    if (!m_ahead.empty() && changed) {
        Follow(inRotation);
    }
    if (m_ahead.empty()) {
        StartRound(inRotation);
    }
    if (changed) {
        m_followed = inRotation;
    }
    std::string next = std::move(m_ahead.back());
    m_ahead.pop_back();
    m_visited.insert(next);
    m_last = next;
    return next;
}

uint64_t FreshShuffleSeed()
{
    std::random_device device;
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (uint64_t{device()} << 32) ^ device() ^ ticks;
}

} // namespace kelvane
