// The rotation's order and its subset: shuffled rounds, rows left out, and the file of those rows.
#include "library/Rotation.h"

#include "library/ListFiles.h"
#include "library/RotationSubset.h"
#include "library/ShuffledRound.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace kelvane {
namespace {

// Builds `count` distinct paths "/s/0.scr", "/s/1.scr" and so on. The counts used here stay below
// 10, so each name has one digit and creation order equals sorted order. That is why
// `Sorted(order)` can be compared with `paths` directly.
std::vector<std::string> Named(size_t count)
{
    std::vector<std::string> paths;
    for (size_t i = 0; i < count; ++i) {
        paths.push_back("/s/" + std::to_string(i) + ".scr");
    }
    return paths;
}

// Takes its argument by value, so the caller's order is left as it was. Two runs compare equal
// here when they hold the same rows, whatever their order.
std::vector<std::string> Sorted(std::vector<std::string> paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The next `count` paths of the round.
std::vector<std::string> Take(ShuffledRound& round, const std::vector<std::string>& inRotation, size_t count)
{
    // `value()` throws if `Next` gives no path, so a round that runs dry fails the test rather
    // than adding a row.
    std::vector<std::string> taken;
    for (size_t i = 0; i < count; ++i) {
        taken.push_back(round.Next(inRotation).value());
    }
    return taken;
}

// For each row count and 200 seeds, twelve rounds are taken in a row. Each round must hold every
// path exactly once. With more than one row, a round must not open with the row that closed the
// round before.
TEST(ShuffledRounds, EveryPathOncePerRoundAndNoRepeatAtTheSeam)
{
    // With one row the seam check is skipped, since the only row must follow itself.
    for (const size_t count : {1u, 2u, 3u, 5u, 8u}) {
        const std::vector<std::string> paths = Named(count);
        std::set<std::vector<std::string>> orders; // the rounds' orders, over every seed
        std::set<std::string> firsts;              // the first rounds' first paths
        for (uint64_t seed = 0; seed < 200; ++seed) {
            SCOPED_TRACE("rows " + std::to_string(count) + ", seed " + std::to_string(seed));
            ShuffledRound round(seed);
            std::vector<std::string> before;
            for (int r = 0; r < 12; ++r) {
                const std::vector<std::string> order = Take(round, paths, count);
                ASSERT_EQ(Sorted(order), paths) << "round " << r;
                // `before` is empty only for the first round of a seed, which has no seam.
                if (count > 1 && !before.empty()) {
                    ASSERT_NE(order.front(), before.back()) << "round " << r << " repeats the seam";
                }
                if (r == 0) {
                    firsts.insert(order.front());
                }
                orders.insert(order);
                before = order;
            }
        }
        // Three rows have 3! = 6 orders. Over 200 seeds × 12 rounds = 2400 rounds, every one of
        // them must come up.
        if (count == 3) {
            EXPECT_EQ(orders.size(), 6u) << "every order of three rows comes up";
        }
        // Over the seeds, each of the `count` rows must open some first round, so the first round
        // is not fixed by the list.
        if (count > 1) {
            EXPECT_EQ(firsts.size(), count) << "any row may open the rotation";
        }
    }
}

// One row repeats every step, and an empty list gives no path.
TEST(ShuffledRounds, OneRowRepeatsAndTwoRowsAlternate)
{
    ShuffledRound one(7);
    EXPECT_EQ(Take(one, {"/a.scr"}, 3), (std::vector<std::string>{"/a.scr", "/a.scr", "/a.scr"}));
    EXPECT_EQ(one.Next({}), std::nullopt);
    // With two rows, each round is one of the two orders, and its first row differs from the last
    // row before it. Nine steps therefore alternate a, b, a, b… across round boundaries.
    for (uint64_t seed = 0; seed < 20; ++seed) {
        ShuffledRound two(seed);
        const std::vector<std::string> steps = Take(two, {"/a.scr", "/b.scr"}, 9);
        for (size_t i = 1; i < steps.size(); ++i) {
            ASSERT_NE(steps[i], steps[i - 1]) << "seed " << seed << ", step " << i;
        }
    }
    // `/a.scr` is listed twice among three entries, yet a round of two steps yields a and b once
    // each.
    ShuffledRound twice(3);
    EXPECT_EQ(Sorted(Take(twice, {"/a.scr", "/b.scr", "/a.scr"}, 2)), (std::vector<std::string>{"/a.scr", "/b.scr"}))
        << "a path listed twice comes once a round";
}

// The rows in rotation change part way through a round. Five rows are used, and two are taken. The
// first row not yet taken, in list order, is removed, and so is the first row taken. A new row is
// added. The next three steps must be the two untouched unvisited rows plus the new one. After
// that comes a full round of the four rows now listed.
TEST(ShuffledRounds, ARoundFollowsTheRowsThatComeAndGo)
{
    for (uint64_t seed = 0; seed < 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ShuffledRound round(seed);
        std::vector<std::string> paths = Named(5);
        const std::vector<std::string> firstTwo = Take(round, paths, 2);
        // Of the three rows to come, one goes; a visited one goes too; a new row joins.
        const auto toCome = std::find_if(paths.begin(), paths.end(), [&](const std::string& path) {
            return std::find(firstTwo.begin(), firstTwo.end(), path) == firstTwo.end();
        });
        // `expected` holds the unvisited rows that stay, plus the new row: 5 − 2 − 1 + 1 = 3 rows.
        std::vector<std::string> expected;
        for (const std::string& path : paths) {
            if (std::find(firstTwo.begin(), firstTwo.end(), path) == firstTwo.end() && path != *toCome) {
                expected.push_back(path);
            }
        }
        expected.push_back("/s/new.scr");
        // `toCome` is erased before `firstTwo.front()` is looked up, because erasing invalidates
        // the iterator into `paths`.
        paths.erase(toCome);
        paths.erase(std::find(paths.begin(), paths.end(), firstTwo.front()));
        paths.push_back("/s/new.scr");
        ASSERT_EQ(Sorted(Take(round, paths, expected.size())), Sorted(expected))
            << "the round ends with the rows it has not visited, the new one among them";
        ASSERT_EQ(Sorted(Take(round, paths, paths.size())), Sorted(paths)) << "then a whole new round";
    }
    // One step of a three-row round leaves two rows to visit. The next list holds neither of them,
    // so the round restarts over `/x.scr` and `/y.scr`.
    ShuffledRound emptied(1);
    (void)emptied.Next({"/a.scr", "/b.scr", "/c.scr"});
    EXPECT_EQ(Sorted(Take(emptied, {"/x.scr", "/y.scr"}, 2)), (std::vector<std::string>{"/x.scr", "/y.scr"}))
        << "a round whose rows all went gives way to the rows there are";
}

// The `Rotation` is seeded with 42, so shuffled orders repeat from run to run. The subset starts
// with every row in rotation.
class RotationTest : public testing::Test
{
protected:
    // The paths a run of steps used.
    std::vector<std::string> Steps(int count, RotationOrder order = RotationOrder::InListOrder)
    {
        std::vector<std::string> used;
        for (int i = 0; i < count; ++i) {
            // `Steps` uses "Activate only", so the fake platform records setting writes instead of
            // starting programs. `value()` requires every step to yield a path.
            used.push_back(rotation.Step(list, subset, order, RotationAction::ActivateOnly, active).Path.value());
        }
        return used;
    }

    test::FakePlatform platform;
    ActiveScreensaverControl active{platform, platform, platform};
    std::vector<std::string> list{"/a.scr", "/b.scr", "/c.scr", "/d.scr", "/e.scr"};
    RotationSubset subset;
    Rotation rotation{42};
};

// With every row in rotation and list order, `Rotation::Step` must match the free `RotationStep`
// on a fresh `RotationState`. This holds for each list in turn, including an empty one, and covers
// the returned path and the index and count.
TEST_F(RotationTest, EveryRowInRotationStepsAsTheListsOwnRotation)
{
    RotationState plain;
    // `Restart(0)` brings the rotation to a start that the plain state's steps can be compared
    // against.
    rotation.Restart(0);
    const std::vector<std::vector<std::string>> lists{list, {"/a.scr", "/b.scr"}, {}, list, {"/c.scr"}};
    for (const auto& paths : lists) {
        for (int i = 0; i < 3; ++i) {
            const RotationStepResult step =
                rotation.Step(paths, subset, RotationOrder::InListOrder, RotationAction::Run, active);
            EXPECT_EQ(step.Path, RotationStep(plain, paths, RotationAction::Run, active));
            EXPECT_FALSE(step.NothingInRotation);
            EXPECT_EQ(rotation.State().RotationIndex, plain.RotationIndex);
            EXPECT_EQ(rotation.State().RotationCount, plain.RotationCount);
        }
    }
}

TEST_F(RotationTest, RowsLeftOutArePassedByInEitherOrder)
{
    subset.SetInRotation("/b.scr", false);
    subset.SetInRotation("/d.scr", false);
    // With b and d left out, list order yields a, c, e, then wraps to a.
    EXPECT_EQ(Steps(4), (std::vector<std::string>{"/a.scr", "/c.scr", "/e.scr", "/a.scr"}));
    // `RotationIndex` counts positions in the full list, not among the rows in rotation, so a is
    // 0.
    EXPECT_EQ(rotation.State().RotationIndex, 0);

    // Six shuffled steps over the three rows in rotation make two whole rounds.
    const std::vector<std::string> shuffled = Steps(6, RotationOrder::Shuffled);
    EXPECT_EQ(Sorted({shuffled.begin(), shuffled.begin() + 3}),
              (std::vector<std::string>{"/a.scr", "/c.scr", "/e.scr"}));
    EXPECT_EQ(Sorted({shuffled.begin() + 3, shuffled.end()}), (std::vector<std::string>{"/a.scr", "/c.scr", "/e.scr"}));
    // The last in-order step used a, so the shuffled order must not open with a.
    EXPECT_NE(shuffled.front(), "/a.scr") << "the shuffled rounds do not open with the row just used";
    // After shuffled steps, `RotationIndex` still names the full-list position of the row used
    // last.
    EXPECT_EQ(list[static_cast<size_t>(rotation.State().RotationIndex)], shuffled.back());

    // Back in the list's order, the rotation goes on after the row used last.
    const auto last = static_cast<size_t>(rotation.State().RotationIndex);
    std::string expected = "/a.scr";
    for (size_t position = last + 1; position < list.size(); ++position) {
        if (subset.IsInRotation(list[position])) {
            expected = list[position];
            break;
        }
    }
    EXPECT_EQ(Steps(1), std::vector<std::string>{expected});

    subset.SetInRotation("/d.scr", true);
    // `Restart(5)` sets an index past the end of the five rows, so the next step wraps to a. With
    // d back in, the steps are a, c, d.
    rotation.Restart(static_cast<int32_t>(list.size()));
    EXPECT_EQ(Steps(3), (std::vector<std::string>{"/a.scr", "/c.scr", "/d.scr"})) << "a row ticked again is back";
}

// "Run" ends a screensaver of the list that runs before it runs the next row. "Activate only" never ends
// one, which would wake the idle screen it keeps: it sets the next row, and asks for that row to show in
// place of the running one, once the setting holds it.
TEST_F(RotationTest, OnlyRunEndsARunningScreensaverAndActivateOnlyShowsTheNextInPlace)
{
    // a.scr and b.scr both count as running. The cases run on one rotation in sequence, as steps 1
    // to 4 of the list.
    platform.runningExeNames = {"a.scr", "b.scr"};
    const struct
    {
        RotationAction action;
        std::optional<std::string> writeFails;
        std::vector<std::string> calls;
    } cases[] = {
        {RotationAction::Run, std::nullopt, {"find a.scr", "exit input", "run /a.scr"}},
        {RotationAction::ActivateOnly, std::nullopt, {"write /b.scr", "show in place /b.scr"}},
        {RotationAction::ActivateOnly, "read-only", {"write /c.scr"}},
        {RotationAction::Run, std::nullopt, {"find a.scr", "exit input", "run /d.scr"}},
    };
    for (const auto& c : cases) {
        platform.calls.clear();
        platform.settingWriteFails = c.writeFails;
        rotation.Step(list, subset, RotationOrder::InListOrder, c.action, active);
        EXPECT_EQ(platform.calls, c.calls);
    }
    // The free `RotationStep` with "Activate only" makes the same write-then-show calls as the
    // first step of a fresh rotation.
    RotationState plain;
    platform.calls.clear();
    platform.settingWriteFails.reset();
    EXPECT_EQ(RotationStep(plain, list, RotationAction::ActivateOnly, active), "/a.scr");
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"write /a.scr", "show in place /a.scr"}));
}

// With every row left out, both orders yield no path and set `NothingInRotation`. No platform call
// is made, and the index keeps its initial −1.
TEST_F(RotationTest, AnAllLeftOutListRotatesNothingAndSaysSo)
{
    for (const std::string& path : list) {
        subset.SetInRotation(path, false);
    }
    for (const RotationOrder order : {RotationOrder::InListOrder, RotationOrder::Shuffled}) {
        const RotationStepResult step = rotation.Step(list, subset, order, RotationAction::Run, active);
        EXPECT_EQ(step.Path, std::nullopt);
        EXPECT_TRUE(step.NothingInRotation);
    }
    EXPECT_EQ(platform.calls, std::vector<std::string>{}) << "nothing closed, run or set";
    EXPECT_EQ(rotation.State().RotationIndex, -1);

    // An empty list also yields no path, but without the flag. This is how a caller tells "no
    // rows" from "every row left out".
    const RotationStepResult empty = rotation.Step({}, subset, RotationOrder::InListOrder, RotationAction::Run, active);
    EXPECT_FALSE(empty.Path || empty.NothingInRotation) << "an empty list has nothing to say";
}

TEST(RotationSubsetFile, KeepsTheListedMarksInListOrder)
{
    test::TempDir dir;
    const std::string file = dir.file("ssNotInRotation.txt");
    RotationSubset subset;
    // Nothing is left out, so saving writes no file at all.
    ASSERT_TRUE(subset.SaveToFile(file, {"/a.scr"}));
    EXPECT_FALSE(std::filesystem::exists(file)) << "every row in rotation: no file made";

    for (const char* path : {"/c.scr", "/gone.scr", "/a.scr", "/s/\xC3\xA9t\xC3\xA9.scr"}) {
        // `SetInRotation` returns true when the mark changes. `/gone.scr` is not in `listed`, so
        // it is dropped on save.
        EXPECT_TRUE(subset.SetInRotation(path, false));
    }
    // A second mark on a row already left out changes nothing and returns false.
    EXPECT_FALSE(subset.SetInRotation("/a.scr", false)) << "already left out";
    const std::vector<std::string> listed{"/a.scr", "/b.scr", "/c.scr", "/a.scr", "/s/\xC3\xA9t\xC3\xA9.scr"};
    // `listed` holds a twice and b in rotation. The file gets a, c and the UTF-8 name, each once,
    // in list order.
    ASSERT_TRUE(subset.SaveToFile(file, listed));
    EXPECT_EQ(dir.read("ssNotInRotation.txt"),
              SerializeListFile({"/a.scr", "/c.scr", "/s/\xC3\xA9t\xC3\xA9.scr"}, DefaultListFileEncoding()))
        << "in list order, each once, without the marks of rows no longer listed, encoded as the list file is";

    RotationSubset read;
    // The mark on b, set before loading, must not survive the load.
    read.SetInRotation("/b.scr", false);
    ASSERT_TRUE(read.LoadFromFile(file));
    EXPECT_EQ(read.LeftOutOf(listed), (std::vector<std::string>{"/a.scr", "/c.scr", "/s/\xC3\xA9t\xC3\xA9.scr"}))
        << "the file's marks take the place of those held";

    // Every row is put back in rotation, so the save must empty the existing file rather than skip
    // writing it.
    for (const std::string& path : listed) {
        read.SetInRotation(path, true);
    }
    ASSERT_TRUE(read.SaveToFile(file, listed));
    EXPECT_EQ(dir.read("ssNotInRotation.txt"), "") << "a file there is emptied, not left stale";
    // The subset still leaves c out, so this save tries to write. It fails because the directory
    // does not exist, and the message names the path and the system error.
    EXPECT_EQ(subset.SaveToFile(dir.file("missing/ssNotInRotation.txt"), {"/c.scr"}).message(),
              "Unable to write to " + dir.file("missing/ssNotInRotation.txt") +
                  " (the file cannot be created: No such file or directory)");
}

TEST(RotationSubsetFile, AMissingOrDamagedFileLeavesEveryRowInRotation)
{
    test::TempDir dir;
    RotationSubset subset;
    // A missing file reports failure, and the subset keeps no marks.
    EXPECT_FALSE(subset.LoadFromFile(dir.file("none.txt")));
    // Garbled bytes load without error, but they name no listed path, so every row stays in
    // rotation.
    dir.write("damaged.txt", std::string("\xFF\xFE\x00\xD8\x00", 5) + "\t\"\r\n\x01");
    ASSERT_TRUE(subset.LoadFromFile(dir.file("damaged.txt")));
    EXPECT_TRUE(subset.AnyInRotation({"/a.scr"}));
    EXPECT_EQ(subset.LeftOutOf({"/a.scr", "/b.scr"}), std::vector<std::string>{});
    // Lines as the list file's: a TAB ends the path, quotes around it go.
    dir.write("marks.txt", "\"/a.scr\"\tmore\r\n\r\n/b.scr\n");
    // The quoted line with a TAB gives `/a.scr`, the blank line gives nothing, and the LF-only
    // line gives `/b.scr`.
    ASSERT_TRUE(subset.LoadFromFile(dir.file("marks.txt")));
    EXPECT_EQ(subset.LeftOutOf({"/a.scr", "/b.scr", "/c.scr"}), (std::vector<std::string>{"/a.scr", "/b.scr"}));
}

} // namespace
} // namespace kelvane
