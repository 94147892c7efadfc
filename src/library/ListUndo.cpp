/*
 * Keeps each change made through Record or RecordAdditions as the step that takes it back. Keep
 * and KeepAdditions build that step from the rows before and after the change, and Push stacks it
 * and empties the redo deque. Take applies a step through the list's ReorderRows or ReplaceRows,
 * then stacks the inverse that Apply returns on the other deque. The list's Revision is noted
 * after each of these, so Sync can see a change made around the history and clear it.
 */
#include "library/ListUndo.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace kelvane {

// A depth of 0 is taken as 1, so the newest change can still be undone.
ListUndo::ListUndo(ScreensaverList& list, size_t depth)
    : m_list(list), m_depth(depth == 0 ? 1 : depth), m_revision(list.Revision())
{}

void ListUndo::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_revision = m_list.Revision();
}

void ListUndo::Sync()
{
    if (m_list.Revision() != m_revision) {
        Clear();
    }
}

void ListUndo::Push(Step step)
{
    m_undo.push_back(std::move(step));
    if (m_undo.size() > m_depth) {
        m_undo.pop_front();
    }
    // The redo steps were made against the rows before this change, so they go.
    m_redo.clear();
    m_revision = m_list.Revision();
}

void ListUndo::Keep(const std::vector<std::string>& before)
{
    if (m_list.Revision() == m_revision) {
        return; // nothing changed
    }
    const std::vector<ScreensaverEntry>& rows = m_list.Rows();
    // Only the rows between the unchanged beginning and the unchanged end are kept.
    size_t first = 0;
    while (first < before.size() && first < rows.size() && before[first] == rows[first].Path) {
        ++first;
    }
    size_t endBefore = before.size();
    size_t endNow = rows.size();
    // The end is trimmed only down to first, so no row counts as both unchanged beginning and
    // unchanged end. Before [a,b] and now [a,b,b] give First 2, Count 1 and no paths: a step that
    // removes the new row.
    while (endBefore > first && endNow > first && before[endBefore - 1] == rows[endNow - 1].Path) {
        --endBefore;
        --endNow;
    }
    Step step;
    step.First = first;
    step.Count = endNow - first;
    // Equal counts may be a reorder. Before [a,b,c,d] and now [a,c,b,d] give First 1, Count 2 and
    // Order [1,0], so position 0 of the range takes the row now at 1.
    if (endBefore - first == step.Count) {
        // The same paths in another order, when every one is found: kept as the positions they come from.
        std::unordered_map<std::string_view, std::vector<uint32_t>> at;
        // Filled from the end, so each path's positions run largest first, and back() hands out
        // duplicates of one path smallest first.
        for (size_t row = endNow; row-- > first;) {
            at[rows[row].Path].push_back(static_cast<uint32_t>(row - first));
        }
        step.IsOrder = true;
        step.Order.reserve(step.Count);
        for (size_t i = first; i < endBefore && step.IsOrder; ++i) {
            const auto found = at.find(before[i]);
            if (found == at.end() || found->second.empty()) {
                step.IsOrder = false;
            } else {
                step.Order.push_back(found->second.back());
                found->second.pop_back();
            }
        }
        if (!step.IsOrder) {
            step.Order.clear();
        }
    }
    if (!step.IsOrder) {
        step.Paths.assign(before.begin() + static_cast<std::ptrdiff_t>(first),
                          before.begin() + static_cast<std::ptrdiff_t>(endBefore));
    }
    Push(std::move(step));
}

void ListUndo::KeepAdditions(size_t before, uint64_t group)
{
    if (m_list.Revision() == m_revision) {
        return;
    }
    const size_t now = m_list.Count();
    // Joins the newest step only when that step removes rows of the same group and ends where
    // these begin. For example, 10 rows at 100 and then 5 at 110 become one step of 15 rows from
    // 100. This is not done while a redo waits, since this path, unlike Push, leaves the redo
    // deque as it is.
    if (group != 0 && m_redo.empty() && !m_undo.empty()) {
        Step& last = m_undo.back();
        if (last.Group == group && !last.IsOrder && last.Paths.empty() && last.First + last.Count == before) {
            last.Count += now - before;
            m_revision = m_list.Revision();
            return;
        }
    }
    Step step;
    step.First = before;
    step.Count = now - before;
    step.Group = group;
    Push(std::move(step));
}

ListUndo::Step ListUndo::Apply(const Step& step)
{
    Step back;
    back.First = step.First;
    if (step.IsOrder) {
        back.IsOrder = true;
        back.Count = step.Count;
        // The inverse permutation: Order [2,0,1] gives [1,2,0].
        back.Order.resize(step.Order.size());
        for (size_t i = 0; i < step.Order.size(); ++i) {
            back.Order[step.Order[i]] = static_cast<uint32_t>(i);
        }
        m_list.ReorderRows(step.First, step.Order);
    } else {
        // After the replacement the range holds the step's paths. The inverse takes those away in
        // favour of the paths there now, which are read before ReplaceRows runs.
        back.Count = step.Paths.size();
        const std::vector<ScreensaverEntry>& rows = m_list.Rows();
        for (size_t row = step.First; row < step.First + step.Count; ++row) {
            back.Paths.push_back(rows[row].Path);
        }
        m_list.ReplaceRows(step.First, step.Count, step.Paths);
    }
    m_revision = m_list.Revision();
    return back;
}

std::optional<RowRange> ListUndo::Take(std::deque<Step>& from, std::deque<Step>& to)
{
    // Sync runs first, so a change made around the history empties it and nothing is put back.
    Sync();
    if (from.empty()) {
        return std::nullopt;
    }
    Step step = std::move(from.back());
    from.pop_back();
    if (step.First + step.Count > m_list.Count()) {
        Clear(); // cannot happen while every change is recorded; never put rows where they do not fit
        return std::nullopt;
    }
    to.push_back(Apply(step));
    return RowRange{step.First, to.back().Count};
}

std::optional<RowRange> ListUndo::Undo()
{
    return Take(m_undo, m_redo);
}

std::optional<RowRange> ListUndo::Redo()
{
    return Take(m_redo, m_undo);
}

} // namespace kelvane
