// The list's editing beyond single-row moves: moving several rows, sorting by name, the find filter and
// the undo history.
#include "library/ListUndo.h"
#include "library/ScreensaverLabel.h"
#include "library/ScreensaverList.h"
#include "library/TextFilter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelvane {
namespace {

class NoIcons final : public IconProvider
{
public:
    FileIcon LoadFileIcon(const std::string&) override { return {}; }
};

// Counts the notices and checks each reorder keeps the rows it names.
class ChangeLog final : public ListObserver
{
public:
    // Notes the icon indexes of the rows a change names before it happens, and compares them with
    // those after a reorder. A reorder that replaced rows in its range, rather than moving them,
    // would turn reordersKeptTheirRows false.
    explicit ChangeLog(const ScreensaverList& list) : m_list(list) {}
    std::vector<ListChange> changes;
    bool reordersKeptTheirRows = true;

    void RowsChanging(const ListChange& change) override
    {
        changes.push_back(change);
        m_before = Range(change);
    }
    void RowsChanged(const ListChange& change) override
    {
        // Only reorders are compared; a removal or an addition changes the rows in its range by
        // design.
        if (change.What == ListChange::Kind::Reorder) {
            auto after = Range(change);
            std::sort(after.begin(), after.end());
            std::sort(m_before.begin(), m_before.end());
            reordersKeptTheirRows = reordersKeptTheirRows && after == m_before;
        }
    }

private:
    std::vector<int32_t> Range(const ListChange& change) const
    {
        std::vector<int32_t> images;
        // The range is cut at the list's end, so a change reaching past the last row reads only
        // rows that exist.
        for (size_t row = change.First; row < change.First + change.Count && row < m_list.Count(); ++row) {
            images.push_back(m_list.Rows()[row].IconIndex);
        }
        return images;
    }
    const ScreensaverList& m_list;
    std::vector<int32_t> m_before;
};

class ListEditingTest : public testing::Test
{
protected:
    // Rows named by single letters, so that an order reads as a word.
    void Fill(const std::string& letters)
    {
        // Fill clears the history after adding, so the fill itself can't be undone. Each row's
        // path is one letter, which lets Order read as a word.
        list.Clear();
        for (const char letter : letters) {
            list.AddScreensaverRow(std::string(1, letter));
        }
        undo.Clear();
    }
    std::string Order() const
    {
        std::string order;
        for (const auto& row : list.Rows()) {
            order += row.Path;
        }
        return order;
    }
    std::vector<size_t> SelectedRows() const { return list.SelectedRows(); }
    void Select(const std::vector<size_t>& rows)
    {
        // Every row is unselected first, so only the rows given end up selected.
        for (size_t row = 0; row < list.Count(); ++row) {
            list.SetSelected(row, false);
        }
        for (const size_t row : rows) {
            list.SetSelected(row, true);
        }
    }

    NoIcons provider;
    IconCache icons{provider};
    ScreensaverList list{icons};
    ListUndo undo{list};
};

TEST_F(ListEditingTest, SeveralRowsMoveOneStepKeepingTheirOrder)
{
    const struct
    {
        const char* name;
        std::vector<size_t> rows;
        int step;
        std::vector<size_t> among; // the visible rows; all when empty
        const char* expected;
    } cases[] = {
        {"apart_up", {1, 3}, -1, {}, "badcef"},
        {"apart_down", {1, 3}, 1, {}, "acbedf"},
        {"both_ends_up", {0, 2, 5}, -1, {}, "acbdfe"},
        {"both_ends_down", {0, 3, 5}, 1, {}, "bacedf"},
        {"block_up", {2, 3}, -1, {}, "acdbef"},
        {"block_at_the_top_stays", {0, 1, 4}, -1, {}, "abcedf"},
        {"block_at_the_bottom_stays", {1, 4, 5}, 1, {}, "acbdef"},
        {"all", {0, 1, 2, 3, 4, 5}, -1, {}, "abcdef"},
        {"none", {}, 1, {}, "abcdef"},
        // While a filter shows only b, d and f: d changes places with b; the hidden rows stay put.
        {"filtered_up", {3}, -1, {1, 3, 5}, "adcbef"},
        {"filtered_down_at_the_last_visible", {5}, 1, {1, 3, 5}, "abcdef"},
        {"filtered_two", {1, 5}, 1, {1, 3, 5}, "adcbef"},
    };
    // apart_up moves b and d up one: b swaps with a and d with c, giving badcef. In
    // block_at_the_top_stays, a and b can't go higher, so only e passes d. With only b, d and f
    // visible, d's step up swaps it with b over the hidden c. In filtered_two, b swaps with d,
    // while f is already the last visible row and stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill("abcdef");
        Select(c.rows);
        // The selected paths are taken before the move, so the check follows the rows rather than
        // their old places.
        const std::vector<std::string> selectedPaths = [&] {
            std::vector<std::string> paths;
            for (const size_t row : c.rows) {
                paths.push_back(list.Rows()[row].Path);
            }
            return paths;
        }();
        list.MoveRows(c.rows, c.step, c.among);
        EXPECT_EQ(Order(), c.expected);
        std::vector<std::string> stillSelected;
        for (const size_t row : SelectedRows()) {
            stillSelected.push_back(list.Rows()[row].Path);
        }
        EXPECT_EQ(stillSelected, selectedPaths) << "the moved rows stay selected";
    }
}

TEST_F(ListEditingTest, DraggedRowsLandTogetherBeforeTheTarget)
{
    const struct
    {
        std::vector<size_t> rows;
        size_t target;
        const char* expected;
    } cases[] = {
        {{1, 4}, 0, "beacdf"}, {{0, 5}, 3, "bcafde"}, {{0, 2}, 6, "bdefac"}, {{1, 3}, 2, "abdcef"},
        {{2, 3}, 3, "abcdef"}, {{5, 0}, 2, "bafcde"}, {{3}, 99, "abcefd"},   {{}, 0, "abcdef"},
    };
    // Moved rows land before the target in list order, whatever order they are given in. {5, 0}
    // before c gives b, a, f, c, d, e. A target past the end, such as 6 or 99, puts them last, and
    // a target inside the moved block leaves the order as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Fill("abcdef");
        list.MoveRowsTo(c.rows, c.target);
        EXPECT_EQ(Order(), c.expected);
    }
}

TEST_F(ListEditingTest, SortByNameUsesTheLabelInNaturalOrder)
{
    class Labels final : public platform::ScreensaverCatalogue
    {
    public:
        std::optional<std::string> LabelOf(std::string_view name) const override
        {
            return name == "glmatrix" ? std::optional<std::string>("Matrix 3") : std::nullopt;
        }
        std::string ProgramFolder() const override { return "/hacks"; }
    } programs;
    // The expected order reads by label: "Matrix 3" before "Matrix 20" as numbers compare, "swirl
    // 2" before "Swirl 10" with case ignored, Zen last. The two "swirl 2" rows keep the order they
    // were added in.
    for (const char* path : {"C:\\s\\Swirl 10.scr", "/s/swirl 2.SCR", "/hacks/glmatrix", "/s/Zen.scr", "/t/Aurora",
                             "/s/Matrix 20.scr", "/u/swirl 2.scr"}) {
        list.AddScreensaverRow(path);
    }
    undo.Clear();
    ChangeLog log(list);
    list.SetObserver(&log);
    undo.Record([&] { list.SortByName([&](const std::string& path) { return ScreensaverLabel(path, &programs); }); });
    EXPECT_EQ(list.Paths(),
              (std::vector<std::string>{"/t/Aurora", "/hacks/glmatrix", "/s/Matrix 20.scr", "/s/swirl 2.SCR",
                                        "/u/swirl 2.scr", "C:\\s\\Swirl 10.scr", "/s/Zen.scr"}))
        << "equal names keep their order";
    // The whole sort arrives as a single reorder notice rather than one per moved row.
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].What, ListChange::Kind::Reorder);
    EXPECT_TRUE(log.reordersKeptTheirRows);
    list.SetObserver(nullptr);
}

TEST(ScreensaverLabels, FileNameWithoutFolderAndScrEnding)
{
    // The label is the last path part without a .scr ending in any case. A bare ".scr" keeps its
    // ending, since no name would be left, and an inner ".scr" stays.
    for (const auto& [path, label] :
         std::map<std::string, std::string>{{"C:\\Windows\\System32\\Ribbons.scr", "Ribbons"},
                                            {"/s/Mystify.SCR", "Mystify"},
                                            {"/s/.scr", ".scr"},
                                            {"/s/notes.scr.txt", "notes.scr.txt"},
                                            {"plain", "plain"}}) {
        EXPECT_EQ(ScreensaverLabel(path, nullptr), label) << path;
    }
}

TEST(FindFilter, ContainsWithoutRegardToCase)
{
    const struct
    {
        const char* typed;
        const char* text;
        bool matches;
    } cases[] = {
        {"", "anything", true},
        {"swirl", "/s/SWIRL 2.scr", true},
        {"Swi", "/s/swirl.scr", true},
        {"l.s", "/s/swirl.scr", true},
        {"swirls", "/s/swirl.scr", false},
        {"\xC3\xA4rger", "/s/\xC3\x84RGER.scr", true}, // ä and Ä
        {"arger", "/s/\xC3\x84RGER.scr", false},
        {"rger", "/s/\xC3\x84RGER.scr", true},
        {"\xD0\xBC\xD0\xB8\xD1\x80", "/s/\xD0\x9C\xD0\x98\xD0\xA0.scr", true}, // мир and МИР
        {"scr", "/s/a.sc", false},
    };
    // A match is a case-blind substring test that folds non-ASCII letters too. The empty filter
    // matches anything, and "arger" misses because Ä is not folded to a plain a.
    for (const auto& c : cases) {
        EXPECT_EQ(TextFilter(c.typed).Matches(c.text), c.matches) << c.typed << " in " << c.text;
    }
}

TEST_F(ListEditingTest, EveryKindOfChangeIsUndoneAndRedone)
{
    test::TempDir dir;
    // The list file has two lines, x and y, ended by CR LF; importing it is expected to replace
    // the six rows with x and y.
    dir.write("other.txt", "x\r\ny\r\n");
    const struct
    {
        const char* name;
        std::function<void()> change;
        const char* after;
        RowRange undone; // the rows the undo put back
    } cases[] = {
        {"remove_apart",
         [&] {
             Select({0, 2, 5});
             undo.Record([&] { list.DeleteSelectedRows(); });
         },
         "bde",
         {0, 6}},
        {"remove_all",
         [&] {
             list.SelectAllRows();
             undo.Record([&] { list.DeleteSelectedRows(); });
         },
         "",
         {0, 6}},
        {"sort",
         [&] { undo.Record([&] { list.SortByName([](const std::string& p) { return p; }); }); },
         "abcdef",
         {0, 0}},
        {"button_move",
         [&] {
             Select({4});
             undo.Record([&] { list.MoveSelectedToTop(); });
         },
         "eabcdf",
         {0, 5}},
        {"step_move", [&] { undo.Record([&] {
                                list.MoveRows({1, 4}, 1);
                            }); }, "acbdfe", {1, 5}},
        {"drag", [&] { undo.Record([&] {
                           list.MoveRowsTo({0, 5}, 3);
                       }); }, "bcafde", {0, 6}},
        {"import", [&] { undo.Record([&] { list.ImportListFiles({dir.file("other.txt")}); }); }, "xy", {0, 6}},
        {"add_files",
         [&] { undo.RecordAdditions([&] {
                   list.AddScreensaverRows({"x", "a", "y"});
               }); },
         "abcdefxy",
         {6, 0}},
    };
    // undone is the rows the undo put back, as a first row and a count. step_move moves b and e
    // down one, changing rows 1 to 5, so it expects {1, 5}. add_files adds only x and y, since a
    // is listed already, and its undo takes them from row 6 with nothing put back: {6, 0}.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sort case starts shuffled so that sorting changes something; its undone range is not
        // checked.
        Fill(c.name == std::string("sort") ? "fdbeca" : "abcdef");
        const std::string before = Order();
        c.change();
        EXPECT_EQ(Order(), c.after);
        ASSERT_TRUE(undo.CanUndo());
        const auto undone = undo.Undo();
        EXPECT_EQ(Order(), before);
        if (std::string(c.name) != "sort") {
            EXPECT_EQ(undone, c.undone);
        }
        // Fill cleared the history, so the one change just undone was all there was.
        EXPECT_FALSE(undo.CanUndo());
        ASSERT_TRUE(undo.CanRedo());
        undo.Redo();
        EXPECT_EQ(Order(), c.after);
        undo.Undo();
        EXPECT_EQ(Order(), before) << "and back again";
    }
}

TEST_F(ListEditingTest, AScansBatchesAreOneChangeAndOtherChangesEndIt)
{
    Fill("ab");
    // Additions made with the same scan number join one entry: c, d and then e go in one undo. An
    // addition that adds nothing makes no entry, and scan 8 starts a new one.
    undo.RecordAdditions([&] { list.AddScreensaverRows({"c", "d"}); }, 7);
    undo.RecordAdditions([&] { list.AddScreensaverRows({"e"}); }, 7);
    undo.RecordAdditions([&] { list.AddScreensaverRows({"a"}); }, 7); // nothing new: no change
    undo.RecordAdditions([&] { list.AddScreensaverRows({"f"}); }, 8); // another scan
    EXPECT_EQ(Order(), "abcdef");
    undo.Undo();
    EXPECT_EQ(Order(), "abcde");
    undo.Undo();
    EXPECT_EQ(Order(), "ab") << "the first scan's two batches went as one";
    EXPECT_FALSE(undo.CanUndo());

    // A change between two batches of one scan splits them.
    undo.RecordAdditions([&] { list.AddScreensaverRows({"c"}); }, 9);
    // A recorded change between two batches of scan 9 closes that scan's entry, so d becomes an
    // entry of its own: three undos in all.
    undo.Record([&] { list.MoveRowsTo({2}, 0); });
    undo.RecordAdditions([&] { list.AddScreensaverRows({"d"}); }, 9);
    EXPECT_EQ(Order(), "cabd");
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(Order(), "abc");
    undo.Undo();
    EXPECT_EQ(Order(), "ab");
}

TEST_F(ListEditingTest, TheHistoryKeepsItsDepthAndForgetsAnUnrecordedChange)
{
    Fill("a");
    // 45 additions with a depth of DefaultDepth: for the 16 rows expected, the depth must be 30,
    // leaving "a" and the oldest 15 additions.
    for (int i = 0; i < 45; ++i) {
        undo.RecordAdditions([&] { list.AddScreensaverRow("n" + std::to_string(i)); });
    }
    int undone = 0;
    while (undo.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(ListUndo::DefaultDepth));
    EXPECT_GE(ListUndo::DefaultDepth, 20u);
    EXPECT_EQ(list.Count(), 16u) << "the oldest 15 additions stay";

    Fill("abc");
    Select({0});
    undo.Record([&] { list.DeleteSelectedRows(); });
    undo.Undo();
    EXPECT_TRUE(undo.CanRedo());
    // A new change after an undo drops the redo.
    undo.Record([&] { list.MoveRows({2}, -1); });
    EXPECT_FALSE(undo.CanRedo()) << "a new change ends the redo";

    // An addition made outside the history leaves it out of step with the list, so Undo refuses
    // and returns no value. The rows stay "acbz": abc, a deleted and put back, c moved above b, z
    // added.
    list.AddScreensaverRow("z"); // past the history
    EXPECT_FALSE(undo.Undo().has_value());
    EXPECT_EQ(Order(), "acbz") << "nothing is put back over rows the history never saw";
}

TEST_F(ListEditingTest, DuplicatePathsComeBackInTheirPlaces)
{
    test::TempDir dir;
    // The list file names a three times, at rows 0, 2 and 4; loading keeps all three.
    dir.write("dups.txt", "a\r\nb\r\na\r\nc\r\na\r\n");
    list.Clear();
    ASSERT_TRUE(list.LoadListFromFile(dir.file("dups.txt")));
    undo.Clear();
    // The three a rows' icon indexes serve as their identities, to show that the sort and its undo
    // move those very rows.
    const std::vector<int32_t> images = {list.Rows()[0].IconIndex, list.Rows()[2].IconIndex, list.Rows()[4].IconIndex};
    undo.Record([&] { list.SortByName([](const std::string& p) { return p; }); });
    EXPECT_EQ(Order(), "aaabc");
    undo.Undo();
    EXPECT_EQ(Order(), "abaca");
    EXPECT_EQ((std::vector<int32_t>{list.Rows()[0].IconIndex, list.Rows()[2].IconIndex, list.Rows()[4].IconIndex}),
              images)
        << "a reorder moves the rows themselves, not copies";
    // Rows 1 and 2 are b and the middle a; deleting them leaves aca, and the undo puts both back
    // in their places.
    Select({1, 2});
    undo.Record([&] { list.DeleteSelectedRows(); });
    EXPECT_EQ(Order(), "aca");
    undo.Undo();
    EXPECT_EQ(Order(), "abaca");
    EXPECT_EQ(list.AddScreensaverRow("b"), ScreensaverList::Addition::AlreadyListed)
        << "a row put back counts for the duplicate test";
}

} // namespace
} // namespace kelvane
