/*
 * Tests the search for screensaver files and the workers that run it. The bare walk is checked
 * through CollectScreensaverFiles, WalkScreensaverFiles and IsScreensaverFileAt. Scans are run
 * through ScanWorkers or a single TFileListThread, whose batches reach a ScreensaverList via the
 * steps the fixture builds. Every test starts from one small tree with mixed-case endings, near
 * misses, a folder with a screensaver's name and a link back up the tree. SerialUiThread stands in
 * for the user-interface thread: workers run their steps directly under its lock, while the test
 * thread spins in ProcessUntil until the scan is over.
 */
#include "library/FileListThread.h"

#include "library/ScreensaverList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Runs each handed-over step on the worker's own thread, one at a time, as the real hand-over would
// run it on the user-interface thread.
class SerialUiThread : public UiThread
{
public:
    // The lock serialises steps from several workers, so two scans side by side never touch list
    // or batches at the same time.
    void RunAndWait(const std::function<void()>& step) override
    {
        const std::lock_guard lock(m_mutex);
        step();
    }
    void ProcessUntil(const std::function<bool()>& done) override
    {
        // Steps run on the workers' threads, so nothing waits here to be processed; the test
        // thread only yields until done holds.
        while (!done()) {
            std::this_thread::yield();
        }
    }

private:
    std::mutex m_mutex;
};

class NoIcons : public IconProvider
{
public:
    // Every file gets an empty icon, so no icon is loaded from disk.
    FileIcon LoadFileIcon(const std::string&) override { return {}; }
};

class ScanTest : public testing::Test
{
protected:
    ScanTest()
    {
        // Folder a holds four screensaver files (one.scr, two.SCR, sub/three.Scr,
        // sub/deeper/four.scr) and two that are not; b holds one. Later counts build on these: 4
        // for a, 1 for b.
        for (const char* file : {"a/one.scr", "a/two.SCR", "a/readme.txt", "a/sub/three.Scr", "a/sub/deeper/four.scr",
                                 "a/notes.scr.txt", "b/five.scr"}) {
            fs::create_directories(fs::path(dir.file(file)).parent_path());
            dir.write(file, "");
        }
        fs::create_directories(dir.file("a/folder.scr")); // a folder is no file
        std::error_code noLinks; // Windows may refuse links to ordinary users; the walk is tested without then
        // The link a/sub/loop points back at a. The counts of four for a hold only if the walk
        // lists nothing through it.
        fs::create_directory_symlink(dir.file("a"), dir.file("a/sub/loop"), noLinks);
    }

    // A found path: the folder text, one separator, the path below it with the platform's separators.
    static std::string Found(const std::string& folder, std::string below)
    {
        // Found("/t/a", "sub/three.Scr") gives "/t/a/sub/three.Scr" on POSIX, and the same with
        // backslashes on Windows.
        const char sep = static_cast<char>(fs::path::preferred_separator);
        std::replace(below.begin(), below.end(), '/', sep);
        return folder + sep + below;
    }

    std::vector<std::string> Sorted(std::vector<std::string> paths)
    {
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    ScanSteps Steps()
    {
        // The steps count each scan's start and end, and keep every batch while also adding it to
        // the list, as the program's own steps would.
        return {[this] { ++starts; },
                [this](const std::vector<std::string>& paths) {
                    batches.push_back(paths);
                    list.AddScreensaverRows(paths);
                },
                [this] { ++ends; }};
    }

    // Folders of files, each named after its place, as a big scan meets them.
    void MakeTree(const std::string& name, int folders, int filesPerFolder)
    {
        // MakeTree("big", 40, 100) makes big/d0 to big/d39, each with s0.scr to s99.scr: 4000
        // files.
        for (int f = 0; f < folders; ++f) {
            const std::string folder = name + "/d" + std::to_string(f);
            fs::create_directories(dir.file(folder));
            for (int i = 0; i < filesPerFolder; ++i) {
                dir.write(folder + "/s" + std::to_string(i) + ".scr", "");
            }
        }
    }

    // Batches go over by their size alone, whatever the machine's speed.
    static constexpr ScanBatching BySize(size_t files) { return {files, std::chrono::hours(1)}; }

    test::TempDir dir;
    NoIcons provider;
    IconCache icons{provider};
    ScreensaverList list{icons};
    SerialUiThread ui;
    // One mutex handed to every Start, shared by all scans of a test.
    std::mutex scanLock;
    int starts = 0;
    int ends = 0;
    std::vector<std::vector<std::string>> batches;
};

TEST_F(ScanTest, TheWalkFindsEveryScreensaverFileBelowAFolder)
{
    const std::string a = dir.file("a");
    // Four of a's seven files: the ending counts in any case, while notes.scr.txt, readme.txt and
    // the folder folder.scr don't.
    EXPECT_EQ(Sorted(CollectScreensaverFiles(a)), Sorted({Found(a, "one.scr"), Found(a, "two.SCR"),
                                                          Found(a, "sub/three.Scr"), Found(a, "sub/deeper/four.scr")}));
    // A trailing separator must give the same paths, not ones with a doubled separator.
    const std::string withSeparator = a + static_cast<char>(fs::path::preferred_separator);
    EXPECT_EQ(Sorted(CollectScreensaverFiles(withSeparator)), Sorted(CollectScreensaverFiles(a)))
        << "exactly one separator joins folder and file";
    // An empty path, a missing folder and a plain file in place of a folder each give an empty
    // result.
    for (const std::string& nothing : {std::string(), dir.file("missing"), dir.file("a/one.scr")}) {
        EXPECT_TRUE(CollectScreensaverFiles(nothing).empty()) << nothing;
    }
}

TEST_F(ScanTest, AFileGivenByItselfIsTakenAsTheWalkWouldTakeIt)
{
    const struct
    {
        const char* file;
        bool taken;
    } cases[] = {
        {"a/one.scr", true},        {"a/two.SCR", true},     {"a/sub/three.Scr", true}, {"a/readme.txt", false},
        {"a/notes.scr.txt", false}, {"a/folder.scr", false}, {"a/missing.txt", false},
    };
    for (const auto& c : cases) {
        // A single file is judged by the same rule as the walk: it exists, is no folder, and ends
        // in .scr in any case.
        EXPECT_EQ(IsScreensaverFileAt(dir.file(c.file), nullptr), c.taken) << c.file;
    }
}

TEST_F(ScanTest, OverlappingFoldersAreListedOnceOtherSpellingsTwice)
{
    const std::string a = dir.file("a");
    {
        ScanWorkers workers(ui);
        // Expected 4 + 4 + 1: a's four once, since a/sub lies inside a; a/. again, as a different
        // spelling; b's one. The missing folder and the empty path add nothing, and the whole call
        // makes one start and one end.
        workers.Start({a, Found(a, "sub"), dir.file("missing"), "", Found(a, "."), dir.file("b")}, Steps(), scanLock);
        // The block's end destroys the workers, so the counts are read only after they are gone.
        ui.ProcessUntil([&] { return !workers.AnyRunning(); });
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(list.Count(), 4u + 4u + 1u) << "a/sub's files once; a/. is another spelling of a";
}

TEST_F(ScanTest, TheWalkLooksForAStopBeforeEveryEntryOfAWideOrDeepFolder)
{
    // wide is one folder of 500 files; deep is 100 nested folders with one file each.
    MakeTree("wide", 1, 500);
    std::string deep = "deep";
    for (int level = 0; level < 100; ++level) {
        deep += "/level" + std::to_string(level);
        fs::create_directories(dir.file(deep));
        dir.write(deep + "/s.scr", "");
    }
    for (const char* folder : {"wide", "deep"}) {
        // The stop test answers "go on" allowed times, then "stop". asked equal to allowed + 1
        // shows exactly one more ask, after which the walk ends. For 37 in wide, at most 37 files
        // come back, and they must be the first 37 or fewer of the full walk's order.
        for (const int allowed : {0, 1, 37}) {
            int asked = 0;
            std::vector<std::string> found;
            const bool whole = WalkScreensaverFiles(
                dir.file(folder), nullptr, [&](std::string path) { found.push_back(std::move(path)); },
                [&] { return asked++ < allowed; });
            // false means the walk reports that it was stopped before the end.
            EXPECT_FALSE(whole) << folder << " " << allowed;
            EXPECT_EQ(asked, allowed + 1) << "no entry is read once the stop is seen";
            const std::vector<std::string> all = CollectScreensaverFiles(dir.file(folder));
            ASSERT_LE(found.size(), static_cast<size_t>(allowed));
            EXPECT_TRUE(std::equal(found.begin(), found.end(), all.begin())) << "what was found, in the walk's order";
        }
    }
}

TEST_F(ScanTest, AFolderTooDeepToOpenIsPassedOverAndTheWalkGoesOn)
{
#ifdef _WIN32
    GTEST_SKIP() << "made with the POSIX calls that create a folder relative to another";
#else
    // Deeper than a path can name: made one level at a time, relative to the level above.
    const std::string top = dir.file("top");
    fs::create_directories(top);
    // Each level is created and opened relative to the descriptor of the one above, so no call
    // ever has to name the full path.
    int level = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(level, 0);
    const std::string name(200, 'x');
    for (int depth = 0; depth < 30; ++depth) {
        // The descriptor of the level above is closed as soon as the next one is open, so only one
        // is held at a time.
        ASSERT_EQ(::mkdirat(level, name.c_str(), 0700), 0);
        const int below = ::openat(level, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(level);
        ASSERT_GE(below, 0);
        level = below;
    }
    ::close(::openat(level, "deepest.scr", O_WRONLY | O_CREAT, 0600));
    ::close(level);
    // Beside it, files the walk meets before and after the deep folder, whatever the listing order.
    std::vector<std::string> beside;
    // Forty files beside the deep folder make it likely the listing puts some before it and some
    // after, so the walk must go on past the folder it can't open.
    for (int i = 0; i < 40; ++i) {
        dir.write("top/s" + std::to_string(i) + ".scr", "");
        beside.push_back(Found(top, "s" + std::to_string(i) + ".scr"));
    }
    std::vector<std::string> found;
    // true: a folder that can't be opened is no stop. deepest.scr is not among the files found.
    EXPECT_TRUE(WalkScreensaverFiles(
        top, nullptr, [&](std::string path) { found.push_back(std::move(path)); }, [] { return true; }));
    EXPECT_EQ(Sorted(found), Sorted(beside));
#endif
}

TEST_F(ScanTest, AStopDuringABigWalkEndsItAfterTheBatchThatWasGoingOver)
{
    // With batches of 64, the first batch is the walk's first 64 of these 4000 files.
    MakeTree("big", 40, 100);
    const std::string big = dir.file("big");
    const std::vector<std::string> walk = CollectScreensaverFiles(big);
    ASSERT_EQ(walk.size(), 4000u);

    // worker is declared before the steps so that the Files step can reach it. The step spins on
    // ready until make_unique has assigned worker, since the first batch could otherwise arrive
    // while worker is still null.
    std::unique_ptr<TFileListThread> worker;
    std::atomic<bool> ready{false};
    ScanSteps steps = Steps();
    steps.Files = [&](const std::vector<std::string>& paths) {
        while (!ready) {
            std::this_thread::yield();
        }
        // The stop is requested from inside the hand-over of the first batch.
        worker->RequestStop(); // asked while the first batch goes over
        batches.push_back(paths);
        list.AddScreensaverRows(paths);
    };
    worker = std::make_unique<TFileListThread>(std::vector<std::string>{big, dir.file("b")}, steps, scanLock, ui,
                                               nullptr, BySize(64));
    ready = true;
    ui.ProcessUntil([&] { return worker->Finished(); });
    EXPECT_EQ(ends, 1);
    // One batch only: the stop was seen before a second batch of the big folder, or anything of b,
    // was handed over.
    ASSERT_EQ(batches.size(), 1u) << "nothing more is walked once the stop is seen";
    EXPECT_EQ(list.Paths(), std::vector<std::string>(walk.begin(), walk.begin() + 64))
        << "the rows found so far, in the walk's order; the second folder never started";
}

TEST_F(ScanTest, BatchesKeepTheOrderOfTheWalkAcrossFolders)
{
    // 3 folders of 10 make 30; with a's 4, b's 1 and nothing from missing, 35 in all.
    MakeTree("big", 3, 10);
    const std::vector<std::string> folders{dir.file("big"), dir.file("missing"), dir.file("a"), dir.file("b")};
    std::vector<std::string> walk;
    for (const std::string& folder : folders) {
        const std::vector<std::string> found = CollectScreensaverFiles(folder);
        walk.insert(walk.end(), found.begin(), found.end());
    }
    ASSERT_EQ(walk.size(), 30u + 4u + 1u);

    const struct
    {
        ScanBatching batching;
        size_t batchSize; // of every batch but the last
    } cases[] = {{BySize(7), 7}, {BySize(1000), 35}, {{1000, std::chrono::milliseconds(0)}, 1}};
    for (const auto& c : cases) {
        batches.clear();
        // The list is cleared between cases, or the files would count as already listed and no
        // rows would be added.
        list.Clear();
        {
            ScanWorkers workers(ui, nullptr, c.batching);
            workers.Start(folders, Steps(), scanLock);
            ui.ProcessUntil([&] { return !workers.AnyRunning(); });
        }
        EXPECT_EQ(list.Paths(), walk) << c.batchSize;
        ASSERT_FALSE(batches.empty());
        std::vector<std::string> handedOver;
        for (size_t i = 0; i < batches.size(); ++i) {
            // Only the last batch may be shorter than the size.
            if (i + 1 < batches.size()) {
                EXPECT_EQ(batches[i].size(), c.batchSize) << "batch " << i;
            }
            handedOver.insert(handedOver.end(), batches[i].begin(), batches[i].end());
        }
        EXPECT_EQ(handedOver, walk) << c.batchSize;
    }
}

TEST_F(ScanTest, NamesWithALineBreakOrATabAreFoundButNotListed)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names hold no line break and no tab";
#else
    const struct
    {
        const char* name;
        bool listed;
    } cases[] = {
        {"new\nline.scr", false},          {"carriage\rreturn.scr", false}, {"tab\there.scr", false},
        {"sub\nfolder/inside.scr", false}, {"blank and 'quote'.scr", true}, {"caf\xE9.scr", true},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Makes the parent folder too, which for the case with a line break in a folder name is
        // that folder.
        fs::create_directories(fs::path(dir.file("odd/" + std::string(c.name))).parent_path());
        dir.write("odd/" + std::string(c.name), "");
        if (c.listed) {
            expected.push_back(Found(dir.file("odd"), c.name));
        }
    }
    size_t leftOut = 0;
    ScanSteps steps = Steps();
    // These steps keep no batches; they sum what AddScreensaverRows returns, expected to be the
    // four names it refused.
    steps.Files = [&](const std::vector<std::string>& paths) { leftOut += list.AddScreensaverRows(paths); };
    {
        ScanWorkers workers(ui);
        workers.Start({dir.file("odd")}, steps, scanLock);
        ui.ProcessUntil([&] { return !workers.AnyRunning(); });
    }
    // The walk itself returns all six names; only the list refuses the four with control
    // characters.
    EXPECT_EQ(CollectScreensaverFiles(dir.file("odd")).size(), std::size(cases)) << "the walk finds every one";
    EXPECT_EQ(Sorted(list.Paths()), Sorted(expected));
    EXPECT_EQ(leftOut, 4u);
#endif
}

TEST_F(ScanTest, TwoScansSideBySideFillOneListWithoutDuplicates)
{
    {
        ScanWorkers workers(ui);
        workers.Start({dir.file("a")}, Steps(), scanLock);
        // Two Starts on one ScanWorkers run side by side, each with its own start and end. They
        // share one list, so a's four files are listed once: 4 + 1 = 5 rows.
        workers.Start({dir.file("a"), dir.file("b")}, Steps(), scanLock);
        ui.ProcessUntil([&] { return !workers.AnyRunning(); });
    }
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(list.Count(), 5u);
}

} // namespace
} // namespace kelvane
