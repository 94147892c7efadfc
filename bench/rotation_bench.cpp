// The shuffled rotation's choice of the next row over a list of 50,000 rows (every tenth left out of
// rotation), beside the copy of the list's paths that every rotation step makes already: the rows in
// rotation picked out by their marks, a step within a round, a step after the rows in rotation changed
// (which follows them), and the first step of a round (which shuffles them all). Aim: each under one frame (16 ms), so
// that a step never holds the window up.
#include "BenchSupport.h"
#include "library/RotationSubset.h"
#include "library/ShuffledRound.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

int main()
{
    using namespace kelvane;
    constexpr size_t kRows = 50000;
    std::vector<std::string> paths;
    RotationSubset subset;
    for (size_t i = 0; i < kRows; ++i) {
        paths.push_back("C:\\Screensavers\\collection\\folder" + std::to_string(i % 97) + "\\saver" +
                        std::to_string(i) + ".scr");
        if (i % 10 == 0) {
            subset.SetInRotation(paths.back(), false);
        }
    }
    std::vector<std::string> inRotation;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(inRotation),
                 [&subset](const std::string& path) { return subset.IsInRotation(path); });

    volatile size_t kept = 0; // what each round made, so that none of it is optimised away
    const double copy = bench::MedianMilliseconds(
        [&] {
            const std::vector<std::string> copied = paths;
            kept = copied.size();
        },
        21);
    const double pick = bench::MedianMilliseconds(
        [&] {
            std::vector<std::string> picked;
            std::copy_if(paths.begin(), paths.end(), std::back_inserter(picked),
                         [&subset](const std::string& path) { return subset.IsInRotation(path); });
            kept = picked.size();
        },
        21);
    ShuffledRound round(1);
    (void)round.Next(inRotation);
    const double within = bench::MedianMilliseconds([&] { kept = round.Next(inRotation)->size(); }, 21);
    // Every round a row leaves the rotation or comes back, as when the user unticks and ticks it.
    std::vector<std::string> oneLess(inRotation.begin() + 1, inRotation.end());
    bool less = false;
    const double afterEdit = bench::MedianMilliseconds(
        [&] {
            less = !less;
            kept = round.Next(less ? oneLess : inRotation)->size();
        },
        21);
    const double first = bench::MedianMilliseconds(
        [&] {
            round.StartOver(std::nullopt);
            kept = round.Next(inRotation)->size();
        },
        21);

    std::printf("%zu rows, %zu in rotation\n", kRows, inRotation.size());
    std::printf("copy of the list's paths (every step):   %8.3f ms\n", copy);
    std::printf("rows in rotation picked by their marks:  %8.3f ms  (%.2f x the copy)\n", pick, pick / copy);
    std::printf("shuffled step within a round:            %8.3f ms  (%.2f x the copy)\n", within, within / copy);
    std::printf("shuffled step after a row was (un)ticked: %7.3f ms  (%.2f x the copy)\n", afterEdit, afterEdit / copy);
    std::printf("shuffled step that starts a round:       %8.3f ms  (%.2f x the copy)\n", first, first / copy);
    return kept > 0 ? 0 : 1;
}
