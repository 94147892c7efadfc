/*
 * Keeps the rows of screensaver paths and, beside them, one image slot per appended row: its icon
 * in m_images and its bookkeeping in m_owners. For each path, one image stands for it in the
 * m_paths index. That image's owner counts the rows holding the path, and when no row holds it the
 * text is kept aside in m_kept, so a later row with the same path reuses the icon already looked
 * up. Every change to the rows runs inside Announce with its ListChange, and each change that
 * shifts rows calls RecordRowsFrom so every image's Row stays its row's position.
 */
#include "library/ScreensaverList.h"

#include "common/FileIO.h"
#include "common/NaturalOrder.h"
#include "common/TextCase.h"
#include "library/ListFiles.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <unordered_set>

namespace kelvane {

ScreensaverList::ScreensaverList(IconCache& icons) : m_icons(icons) {}

std::vector<std::string> ScreensaverList::Paths() const
{
    std::vector<std::string> paths;
    paths.reserve(m_rows.size());
    for (const auto& row : m_rows) {
        paths.push_back(row.Path);
    }
    return paths;
}

// An image's path text is its row's while a row holds it, else the text kept aside for it.
std::string_view ScreensaverList::PathOfImage(uint32_t image) const
{
    const ImageOwner& owner = m_owners[image];
    return owner.Row != kNone ? std::string_view(m_rows[owner.Row].Path) : std::string_view(m_kept[owner.Kept]);
}

std::optional<uint32_t> ScreensaverList::FindPath(std::string_view path) const
{
    return m_paths.Find(path);
}

void ScreensaverList::AppendRow(std::string path)
{
    // Each appended row gets a new image number, the current size of m_images, even for a path
    // already listed.
    const auto image = static_cast<uint32_t>(m_images.size());
    const auto row = static_cast<uint32_t>(m_rows.size());
    ScreensaverEntry entry;
    entry.IconIndex = static_cast<int32_t>(image);
    const std::optional<uint32_t> standing = FindPath(path);
    if (!standing) {
        // A path never seen: its new row's image stands for it.
        m_images.emplace_back();
        entry.Path = std::move(path);
        m_rows.push_back(std::move(entry));
        m_owners.push_back({row, kNone, 1});
        m_paths.Insert(image);
        return;
    }
    // A path seen before: the icon found then (if any was asked for) is used again.
    m_images.push_back(m_images[*standing]);
    ImageOwner& owner = m_owners[*standing];
    const bool lookedUp = owner.LookedUp;
    if (owner.Row == kNone && owner.LiveRows == 0) {
        // No row holds it now: the text kept aside moves into the new row, whose image stands for it.
        m_paths.Erase(*standing);
        entry.Path = std::move(m_kept[owner.Kept]);
        m_freeKept.push_back(owner.Kept);
        owner.Kept = kNone;
        m_rows.push_back(std::move(entry));
        m_owners.push_back({row, kNone, 1, lookedUp});
        m_paths.Insert(image);
        return;
    }
    // Another row still holds the path. The count lives on the standing image only, so the new
    // row's owner starts at 0.
    ++owner.LiveRows;
    entry.Path = std::move(path);
    m_rows.push_back(std::move(entry));
    m_owners.push_back({row, kNone, 0, lookedUp});
}

const FileIcon& ScreensaverList::IconOfRow(size_t row)
{
    const ScreensaverEntry& entry = m_rows[row];
    const auto image = static_cast<uint32_t>(entry.IconIndex);
    if (!m_owners[image].LookedUp) {
        // Asked once per path: through the image that stands for it, which other rows share.
        const uint32_t standing = FindPath(entry.Path).value_or(image);
        if (!m_owners[standing].LookedUp) {
            m_images[standing] = m_icons.LoadFileIcon(entry.Path);
            m_owners[standing].LookedUp = true;
        }
        m_images[image] = m_images[standing];
        m_owners[image].LookedUp = true;
    }
    // The reference points into m_images and holds only until an append may reallocate it.
    return m_images[image];
}

ScreensaverList::Addition ScreensaverList::AddScreensaverRow(const std::string& path)
{
    // Refuses a path the list file cannot keep, so whatever is listed can be saved and read back.
    if (!ListFileCanKeep(path)) {
        return Addition::CannotKeep;
    }
    // Only a path held by a live row counts as listed; one known only from removed rows is added
    // again and gets its old icon.
    if (const auto standing = FindPath(path); standing && m_owners[*standing].LiveRows > 0) {
        return Addition::AlreadyListed;
    }
    Announce({ListChange::Kind::Insert, m_rows.size(), 1}, [&] { AppendRow(path); });
    return Addition::Added;
}

size_t ScreensaverList::AddScreensaverRows(const std::vector<std::string>& paths)
{
    // Only paths the list file cannot keep are counted; paths already listed are skipped without
    // being counted.
    size_t cannotKeep = 0;
    std::vector<const std::string*> adding;
    std::unordered_set<std::string_view> inBatch; // a path twice in one batch joins once
    for (const std::string& path : paths) {
        if (!ListFileCanKeep(path)) {
            ++cannotKeep;
        } else if (const auto standing = FindPath(path);
                   (!standing || m_owners[*standing].LiveRows == 0) && inBatch.insert(path).second) {
            adding.push_back(&path);
        }
    }
    if (!adding.empty()) {
        // The whole batch is one Insert announcement at the end of the list.
        Announce({ListChange::Kind::Insert, m_rows.size(), adding.size()}, [&] {
            for (const std::string* path : adding) {
                AppendRow(*path);
            }
        });
    }
    return cannotKeep;
}

Status ScreensaverList::LoadListFromFile(const std::string& file)
{
    const auto read = ReadListFilePaths(file);
    if (!read) {
        return Status::Error(read.message());
    }
    const ListFilePaths& paths = read.value();
    // An empty file announces nothing.
    if (paths.Count() == 0) {
        return Status::Ok();
    }
    Announce({ListChange::Kind::Insert, m_rows.size(), paths.Count()}, [&] {
        // Grows to at least twice the capacity, so files loaded one after another, as
        // ImportListFiles does, do not each force a reallocation as an exact reserve would. The
        // row, image and owner stores and the index grow alike.
        if (const size_t needed = m_rows.size() + paths.Count(); needed > m_rows.capacity()) {
            const size_t capacity = std::max(needed, 2 * m_rows.capacity());
            m_rows.reserve(capacity);
            m_images.reserve(capacity);
            m_owners.reserve(capacity);
            m_paths.Reserve(capacity);
        }
        // Paths are appended as read, including a path repeated in the file; AppendRow counts the
        // repeat as one more row holding it.
        for (size_t i = 0; i < paths.Count(); ++i) {
            AppendRow(std::string(paths.Path(i)));
        }
    });
    return Status::Ok();
}

std::string ScreensaverList::ListFileBytes() const
{
    return SerializeListFile(Paths(), DefaultListFileEncoding());
}

Status ScreensaverList::SaveListToFile(const std::string& file) const
{
    if (const Status written = WriteFileAtomically(file, ListFileBytes()); !written) {
        return Status::Error(UnableToWrite(file, written.message()));
    }
    return Status::Ok();
}

void ScreensaverList::Clear()
{
    if (!m_rows.empty()) {
        // Goes through RemoveRows, so the paths and icons already found stay known for a later
        // re-add; an empty list announces nothing.
        RemoveRows(0, m_rows.size());
    }
}

void ScreensaverList::RecordRowsFrom(size_t first, size_t end)
{
    for (size_t row = first; row < end; ++row) {
        // Each image learns the new position of the row that holds it through IconIndex.
        m_owners[static_cast<size_t>(m_rows[row].IconIndex)].Row = static_cast<uint32_t>(row);
    }
}

void ScreensaverList::RemoveRows(size_t first, size_t count)
{
    Announce({ListChange::Kind::Remove, first, count}, [&] {
        const auto begin = m_rows.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = begin + static_cast<std::ptrdiff_t>(count);
        for (auto it = begin; it != end; ++it) {
            const auto image = static_cast<uint32_t>(it->IconIndex);
            // LiveRows is counted on the standing image, which may belong to another row of the
            // same path.
            const uint32_t standing = FindPath(it->Path).value_or(image);
            --m_owners[standing].LiveRows;
            if (standing == image) {
                // The path's text stays known for the icon it found: moved aside, not copied.
                uint32_t kept = 0;
                if (m_freeKept.empty()) {
                    kept = static_cast<uint32_t>(m_kept.size());
                    m_kept.emplace_back();
                } else {
                    kept = m_freeKept.back();
                    m_freeKept.pop_back();
                }
                m_kept[kept] = std::move(it->Path);
                m_owners[image].Kept = kept;
            }
            m_owners[image].Row = kNone;
        }
        m_rows.erase(begin, end);
        // Rows after the removed range have moved up, so their owners are renumbered.
        RecordRowsFrom(first, m_rows.size());
    });
}

void ScreensaverList::ImportListFiles(const std::vector<std::string>& files)
{
    Clear();
    for (const std::string& file : files) {
        (void)LoadListFromFile(file);
    }
}

void ScreensaverList::SetSelected(size_t row, bool selected)
{
    if (row < m_rows.size()) {
        m_rows[row].Selected = selected;
    }
}

void ScreensaverList::SelectAllRows()
{
    for (auto& row : m_rows) {
        row.Selected = true;
    }
}

std::vector<size_t> ScreensaverList::SelectedRows() const
{
    std::vector<size_t> selected;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].Selected) {
            selected.push_back(i);
        }
    }
    return selected;
}

void ScreensaverList::MoveFirstSelectedTo(size_t target)
{
    // Only the first selected row moves; any other selected rows stay where they are.
    const auto first = std::find_if(m_rows.begin(), m_rows.end(), [](const auto& row) { return row.Selected; });
    if (first == m_rows.end()) {
        return;
    }
    const auto from = static_cast<size_t>(first - m_rows.begin());
    if (from == target) {
        return;
    }
    Announce({ListChange::Kind::Move, from, 1, target}, [&] {
        MoveElement(m_rows, from, target);
        // Only the rows between the two positions shift: moving row 5 to 2 renumbers rows 2 to 5.
        RecordRowsFrom(std::min(from, target), std::max(from, target) + 1);
    });
}

void ScreensaverList::MoveSelectedToTop()
{
    MoveFirstSelectedTo(0);
}

void ScreensaverList::MoveSelectedToBottom()
{
    if (!m_rows.empty()) {
        MoveFirstSelectedTo(m_rows.size() - 1);
    }
}

void ScreensaverList::MoveSelectedUp()
{
    const auto selected = SelectedRows();
    // Steps from the first selected row; nothing happens when it is already at the top (or, below,
    // at the bottom).
    if (!selected.empty() && selected.front() > 0) {
        MoveFirstSelectedTo(selected.front() - 1);
    }
}

void ScreensaverList::MoveSelectedDown()
{
    const auto selected = SelectedRows();
    if (!selected.empty() && selected.front() + 1 < m_rows.size()) {
        MoveFirstSelectedTo(selected.front() + 1);
    }
}

void ScreensaverList::DeleteSelectedRows()
{
    // Each run of selected rows goes as one removal, the last run first so that the earlier positions
    // stay true.
    size_t end = m_rows.size();
    while (end > 0) {
        if (!m_rows[end - 1].Selected) {
            --end;
            continue;
        }
        size_t first = end - 1;
        while (first > 0 && m_rows[first - 1].Selected) {
            --first;
        }
        RemoveRows(first, end - first);
        end = first;
    }
}

void ScreensaverList::ApplyOrder(const std::vector<size_t>& order)
{
    // order[i] is the current position of the row that goes to position i. An order that keeps
    // every row in place changes nothing and announces nothing.
    size_t first = 0;
    while (first < order.size() && order[first] == first) {
        ++first;
    }
    if (first == order.size()) {
        return;
    }
    size_t end = order.size();
    // No bound check is needed here: order[first] differs from first, so end stops at first + 1 at
    // the latest. For example, [0,2,1,3] gives first 1 and end 3, one Reorder of two rows.
    while (order[end - 1] == end - 1) {
        --end;
    }
    Announce({ListChange::Kind::Reorder, first, end - first}, [&] {
        // The range's rows are all moved out before any is written back, so no row is read after
        // its place was overwritten.
        std::vector<ScreensaverEntry> moved;
        moved.reserve(end - first);
        for (size_t at = first; at < end; ++at) {
            moved.push_back(std::move(m_rows[order[at]]));
        }
        std::move(moved.begin(), moved.end(), m_rows.begin() + static_cast<std::ptrdiff_t>(first));
        RecordRowsFrom(first, end);
    });
}

void ScreensaverList::MoveRows(const std::vector<size_t>& rows, int step, const std::vector<size_t>& among)
{
    const size_t n = m_rows.size();
    std::vector<char> moving(n, 0);
    for (const size_t row : rows) {
        if (row < n) {
            moving[row] = 1;
        }
    }
    // The lanes are the positions the step works over, neighbours in among's order; rows outside
    // them stay in place. Without among, every row is a lane.
    std::vector<size_t> lanes;
    if (among.empty()) {
        lanes.resize(n);
        std::iota(lanes.begin(), lanes.end(), size_t{0});
    } else {
        std::copy_if(among.begin(), among.end(), std::back_inserter(lanes), [n](size_t row) { return row < n; });
    }
    // Which row each lane holds after the step: a given row changes places with the neighbour it moves
    // towards unless that neighbour is a given row that stayed.
    std::vector<size_t> held = lanes;
    if (step < 0) {
        // Moving up, a left-to-right pass moves a block as one. Lanes 0 to 4 with rows 2 and 3
        // moving give [0,2,3,1,4], with row 1 ending below the block. A moving row in the first
        // lane stays.
        for (size_t i = 1; i < held.size(); ++i) {
            if (moving[held[i]] && !moving[held[i - 1]]) {
                std::swap(held[i - 1], held[i]);
            }
        }
    } else if (step > 0) {
        // Moving down, the same pass runs right to left; a step of 0 leaves the order unchanged.
        for (size_t i = held.size(); i-- > 1;) {
            if (moving[held[i - 1]] && !moving[held[i]]) {
                std::swap(held[i - 1], held[i]);
            }
        }
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    for (size_t i = 0; i < lanes.size(); ++i) {
        order[lanes[i]] = held[i];
    }
    ApplyOrder(order);
}

void ScreensaverList::MoveRowsTo(const std::vector<size_t>& rows, size_t target)
{
    const size_t n = m_rows.size();
    std::vector<char> moving(n, 0);
    std::vector<size_t> moved;
    for (const size_t row : rows) {
        // Duplicate and out-of-range rows are dropped, and the moved rows keep their list order.
        if (row < n && !moving[row]) {
            moving[row] = 1;
            moved.push_back(row);
        }
    }
    std::sort(moved.begin(), moved.end());
    std::vector<size_t> order;
    order.reserve(n);
    // target counts positions in the current list. With 6 rows, moving rows 4 and 1 to 3 gives
    // [0,2,1,4,3,5], so the moved rows land before the row that stood at 3. A target past the end
    // puts them last.
    for (size_t row = 0; row < std::min(target, n); ++row) {
        if (!moving[row]) {
            order.push_back(row);
        }
    }
    order.insert(order.end(), moved.begin(), moved.end());
    for (size_t row = std::min(target, n); row < n; ++row) {
        if (!moving[row]) {
            order.push_back(row);
        }
    }
    ApplyOrder(order);
}

void ScreensaverList::SortByName(const std::function<std::string(const std::string& path)>& nameOf)
{
    std::vector<std::string> names;
    names.reserve(m_rows.size());
    for (const ScreensaverEntry& row : m_rows) {
        // Names are upper-cased once per row, so letter case does not decide the order and nameOf
        // runs once per row.
        names.push_back(ToUpperText(nameOf(row.Path)));
    }
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The sort is stable, so rows with equal names keep their current order.
    std::stable_sort(order.begin(), order.end(),
                     [&names](size_t a, size_t b) { return NaturalCompare(names[a], names[b]) < 0; });
    ApplyOrder(order);
}

void ScreensaverList::ReorderRows(size_t first, const std::vector<uint32_t>& order)
{
    // A range that does not fit changes nothing.
    if (first + order.size() > m_rows.size()) {
        return;
    }
    std::vector<size_t> whole(m_rows.size());
    std::iota(whole.begin(), whole.end(), size_t{0});
    for (size_t i = 0; i < order.size(); ++i) {
        // order is relative to first, and rows outside the range keep their positions.
        whole[first + i] = first + order[i];
    }
    ApplyOrder(whole);
}

void ScreensaverList::ReplaceRows(size_t first, size_t count, const std::vector<std::string>& paths)
{
    // A range that does not fit changes nothing; the removal and the insertion are announced
    // separately.
    if (first + count > m_rows.size()) {
        return;
    }
    if (count > 0) {
        RemoveRows(first, count);
    }
    if (paths.empty()) {
        return;
    }
    Announce({ListChange::Kind::Insert, first, paths.size()}, [&] {
        const size_t oldEnd = m_rows.size();
        for (const std::string& path : paths) {
            AppendRow(path);
        }
        // Appended, then rotated into place: the images and the index know a row only by its position.
        std::rotate(m_rows.begin() + static_cast<std::ptrdiff_t>(first),
                    m_rows.begin() + static_cast<std::ptrdiff_t>(oldEnd), m_rows.end());
        RecordRowsFrom(first, m_rows.size());
    });
}

std::string LeftOutOfListText(size_t count)
{
    // The plural follows the count: 1 gives "1 file", and 0 or more than 1 gives "files".
    return std::to_string(count) + (count == 1 ? " file" : " files") +
           " left out: a list file cannot keep a name with a line break, a tab or enclosing double quotes";
}

std::string NotScreensaversText(size_t count)
{
    return std::to_string(count) +
           (count == 1 ? " file left out: not a screensaver" : " files left out: not screensavers");
}

bool IsActiveRow(const std::string& path, const std::string& activeScreensaverText)
{
    // Whole paths are compared after ToUpperText on both sides, so letter case does not matter.
    return ToUpperText(path) == ToUpperText(activeScreensaverText);
}

} // namespace kelvane
