#pragma once

#include "library/ScreensaverList.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// The rows an undo or a redo put back: `Count` rows from `First` (none when it took rows away).
struct RowRange
{
    size_t First = 0;
    size_t Count = 0;

    bool operator==(const RowRange&) const = default;
};

// The list's undo and redo: every change made through it is kept as what takes it back, newest last, up
// to `depth` changes. Only the rows that changed are kept: a new order as positions (a sort of 50,000
// rows costs 200 kB), other changes as the paths that were there. Paths and order come back, nothing
// else; every change of the list must go through Record, and a change that did not (the list's Revision
// tells) makes the history forget itself rather than put back rows that are no longer there.
class ListUndo
{
public:
    static constexpr size_t DefaultDepth = 30;

    explicit ListUndo(ScreensaverList& list, size_t depth = DefaultDepth);

    // Makes one change through `change`, kept as one step to undo (none when the rows stay as they were).
    template <typename Change>
    void Record(Change&& change)
    {
        Sync();
        const std::vector<std::string> before = m_list.Paths();
        change();
        Keep(before);
    }
    // The same for a change that only appends rows (adding files, a scan's batch), without a copy of the
    // list. Changes of one nonzero `group` that follow one another are one step: a whole scan's additions.
    template <typename Change>
    void RecordAdditions(Change&& change, uint64_t group = 0)
    {
        Sync();
        const size_t before = m_list.Count();
        change();
        KeepAdditions(before, group);
    }

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // Takes back the newest change, or makes again the newest one taken back; nothing when there is none.
    std::optional<RowRange> Undo();
    std::optional<RowRange> Redo();
    void Clear();

private:
    // What takes the list from one state to another: the `Count` rows from `First` either put in the
    // order `Order` (see ScreensaverList::ReorderRows) or replaced by `Paths`.
    struct Step
    {
        size_t First = 0;
        size_t Count = 0;
        bool IsOrder = false;
        std::vector<uint32_t> Order;
        std::vector<std::string> Paths;
        uint64_t Group = 0;
    };

    // Forgets the history when the list changed without it.
    void Sync();
    void Keep(const std::vector<std::string>& before);
    void KeepAdditions(size_t before, uint64_t group);
    void Push(Step step);
    // Makes the step and gives the one that takes it back.
    Step Apply(const Step& step);
    std::optional<RowRange> Take(std::deque<Step>& from, std::deque<Step>& to);

    ScreensaverList& m_list;
    size_t m_depth;
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    uint64_t m_revision;
};

} // namespace kelvane
