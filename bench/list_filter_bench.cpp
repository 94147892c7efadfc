// "Find" over a list of 50,000 rows as the user types: each keystroke of a word, then the field emptied,
// through the real models and a list view (the search model, the list's model and the view's selection
// and layout bookkeeping; painting is left to the next frame). Aim: every keystroke within one frame,
// 16 ms.
#include "library/ActiveScreensaver.h"
#include "library/ScreensaverList.h"
#include "support/FakePlatform.h"
#include "ui/screensavers/ScreensaverFilterModel.h"
#include "ui/screensavers/ScreensaverListModel.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace kelvane;

constexpr size_t kRows = 50000;

// Paths of a large collection: few hold the typed word, as in a real search.
std::vector<std::string> MakePaths()
{
    static const char* const names[] = {"Aurora", "Bubbles", "Mystify", "Ribbons", "Starfield", "Flux", "Matrix"};
    std::vector<std::string> paths;
    paths.reserve(kRows);
    for (size_t i = 0; i < kRows; ++i) {
        const char* name = i % 500 == 0 ? "Swirl" : names[i % std::size(names)];
        paths.push_back("C:\\Screensavers\\collection\\folder" + std::to_string(i % 97) + "\\" + name + " " +
                        std::to_string(i) + ".scr");
    }
    return paths;
}

// Wall and CPU time of each keystroke; the CPU time leaves out what other processes on a busy machine take.
struct Keystrokes
{
    std::vector<double> Wall;
    std::vector<double> Cpu;
    size_t Rounds = 0;
};

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_FindAsTyped(benchmark::State& state)
{
    test::FakePlatform platform;
    IconCache icons(platform);
    ScreensaverList list(icons);
    list.AddScreensaverRows(MakePaths());
    ActiveScreensaverControl active(platform, platform, platform);
    ui::ScreensaverListModel model(list, active);
    ui::ScreensaverFilterModel shown(list, nullptr);
    shown.setSourceModel(&model);
    QTreeView view;
    view.setModel(&shown);
    view.resize(800, 600);
    // A selection the search keeps where it can, as a user's would be.
    view.selectionModel()->select(shown.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const QString word = QStringLiteral("swirl 1");
    Keystrokes keys;
    keys.Wall.assign(static_cast<size_t>(word.size()) + 1, 0);
    keys.Cpu.assign(keys.Wall.size(), 0);
    for (auto _ : state) {
        for (size_t key = 0; key < keys.Wall.size(); ++key) {
            // The word letter by letter, then the field emptied (Esc), which shows every row again.
            const auto typed = static_cast<qsizetype>(key + 1);
            const QString text = typed <= word.size() ? word.left(typed) : QString();
            const double cpuStart = ThreadCpuMs();
            const auto start = std::chrono::steady_clock::now();
            shown.SetFindText(text);
            benchmark::DoNotOptimize(shown.rowCount());
            keys.Wall[key] +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            keys.Cpu[key] += ThreadCpuMs() - cpuStart;
        }
        ++keys.Rounds;
    }
    double worstWall = 0;
    double worstCpu = 0;
    for (size_t key = 0; key < keys.Wall.size(); ++key) {
        const double wall = keys.Wall[key] / static_cast<double>(keys.Rounds);
        const double cpu = keys.Cpu[key] / static_cast<double>(keys.Rounds);
        worstWall = std::max(worstWall, wall);
        worstCpu = std::max(worstCpu, cpu);
        const QString text = key < static_cast<size_t>(word.size()) ? word.left(static_cast<qsizetype>(key) + 1)
                                                                    : QStringLiteral("(emptied)");
        std::printf("  \"%s\": %.2f ms wall, %.2f ms CPU\n", text.toUtf8().constData(), wall, cpu);
    }
    state.counters["rows"] = static_cast<double>(kRows);
    state.counters["worst_keystroke_wall_ms"] = worstWall;
    state.counters["worst_keystroke_cpu_ms"] = worstCpu;
    std::printf("find over %zu rows, mean of %zu rounds per keystroke: worst %.2f ms wall, %.2f ms CPU (aim: 16 ms)\n",
                kRows, keys.Rounds, worstWall, worstCpu);
}
BENCHMARK(BM_FindAsTyped)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // No screen needed: the view is never shown.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
