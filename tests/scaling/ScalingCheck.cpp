// Each path whose work grows with the number of controls or characters, run
// at N and at 10 N in the same run: a path that does the same work for each
// control grows about 10 times, one that visits every control again for
// each control about 100 times. The check fails a path that grows more
// than 25 times, in processor time or in the casts it makes.
//
// The casts are exact, so they decide whatever else the machine is doing.
// The times are the thread's processor time, the best of a few runs, with
// N doubled until a run at N takes long enough to time. Run it with the
// names of paths to check only those.

#include <QApplication>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <vector>

#include "Cost.h"
#include "Paths.h"

namespace scaling {
namespace {

constexpr int kGrowth = 10;
constexpr double kMostGrowth = 25;
// Beyond this, a run's growth is no neighbour's doing: the thread's
// processor time grows by a fraction when others share the caches, it does
// not double.
constexpr double kBeyondNoise = 2 * kMostGrowth;
constexpr int kRuns = 3;
// Below this a run's time is mostly the clock and the caches.
constexpr double kShortestTimed = 0.0005;
constexpr int kMostDoublings = 4;
// A path that makes fewer casts than this at N is judged by its time alone.
constexpr std::uint64_t kFewestCounted = 100;
// The heap the largest runs take, touched once before the first run, so
// that the first run at 10 N does not pay for the pages it is the first to
// touch.
constexpr std::size_t kWarmHeapBytes = std::size_t{128} << 20;

struct Path {
    const char* name;
    // What N counts, and the N to start from: on the machine the check was
    // written on a run at N takes a millisecond or more, a part that grows
    // with the square of N outgrows the rest at 10 N, and what 10 N takes
    // stays within the warmed heap.
    const char* unit;
    int n;
    Cost (*run)(int n);
};

const Path kPaths[] = {
    {"read a form", "controls", 4000, ReadForm},
    {"read a form with stored tab orders", "controls", 4000, ReadFormWithStoredTabOrders},
    {"write a form", "controls", 1000, WriteForm},
    {"write a form with stored tab orders", "controls", 1000, WriteFormWithStoredTabOrders},
    {"free controls with a parent, oldest first", "controls", 10000, FreeOldestFirst},
    {"free controls with a parent, newest first", "controls", 10000, FreeNewestFirst},
    {"show a form of boxes", "boxes", 500, ShowFormOfBoxes},
    {"paste into an integer box", "characters", 1000000, PasteIntoIntegerBox},
    {"paste into a real box", "characters", 1000000, PasteIntoRealBox},
    {"open a form in the designer", "boxes", 500, OpenInDesigner},
    {"move all selected by an arrow key in the designer", "boxes", 100, MoveAllSelectedInDesigner},
};

Cost Cheapest(Cost a, Cost b) { return {std::min(a.seconds, b.seconds), std::min(a.casts, b.casts)}; }

struct Growth {
    double time;
    double casts;  // 0 when the path makes too few casts to count
    double Worst() const { return std::max(time, casts); }
    bool Passed() const { return Worst() <= kMostGrowth; }
};

Growth GrowthOf(const Cost& small, const Cost& large) {
    return {small.seconds > 0 ? large.seconds / small.seconds : 0,
            small.casts >= kFewestCounted ? static_cast<double>(large.casts) / static_cast<double>(small.casts) : 0};
}

Cost BestOf(const Path& path, int n) {
    Cost best = path.run(n);
    for (int run = 1; run < kRuns; ++run) best = Cheapest(best, path.run(n));
    return best;
}

// Runs at 10 n again only while the growth is too much but could still be a
// neighbour's doing: a later run can only be cheaper.
Cost BestLargeRun(const Path& path, int n, const Cost& small) {
    Cost best = path.run(n * kGrowth);
    for (int run = 1; run < kRuns && !GrowthOf(small, best).Passed() && GrowthOf(small, best).Worst() <= kBeyondNoise;
         ++run)
        best = Cheapest(best, path.run(n * kGrowth));
    return best;
}

bool Check(const Path& path) {
    int n = path.n;
    Cost small = BestOf(path, n);
    for (int doubling = 0; small.seconds < kShortestTimed && doubling < kMostDoublings; ++doubling)
        small = BestOf(path, n *= 2);
    const Cost large = BestLargeRun(path, n, small);
    const Growth growth = GrowthOf(small, large);
    std::printf("%s  %s: N = %d %s; time %.1f ms -> %.1f ms (%.1fx)", growth.Passed() ? "ok  " : "FAIL", path.name, n,
                path.unit, small.seconds * 1e3, large.seconds * 1e3, growth.time);
    if (growth.casts > 0)
        std::printf("; casts %llu -> %llu (%.1fx)", static_cast<unsigned long long>(small.casts),
                    static_cast<unsigned long long>(large.casts), growth.casts);
    if (!growth.Passed())
        std::printf("; from N to 10 N it grows more than %.0fx, a linear path about %dx", kMostGrowth, kGrowth);
    std::printf("\n");
    std::fflush(stdout);
    return growth.Passed();
}

bool Chosen(const Path& path, char** names, int count) {
    return count == 0 || std::any_of(names, names + count, [&](const char* name) { return !std::strcmp(name, path.name); });
}

// What the runs free stays in the heap, touched, for the next run to take.
void WarmHeap() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < kWarmHeapBytes; taken += kBlock)
        blocks.push_back(std::memset(std::malloc(kBlock), 1, kBlock));
    for (void* block : blocks) std::free(block);
}

}  // namespace
}  // namespace scaling

int main(int argc, char** argv) {
    // No display needed: the windows are never seen.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    scaling::WarmHeap();
    int checked = 0;
    int failed = 0;
    for (const scaling::Path& path : scaling::kPaths) {
        if (!scaling::Chosen(path, argv + 1, argc - 1)) continue;
        ++checked;
        try {
            if (!scaling::Check(path)) ++failed;
        } catch (const std::exception& error) {
            std::printf("FAIL  %s: %s\n", path.name, error.what());
            ++failed;
        }
    }
    std::printf("%d of %d paths grow faster than their N\n", failed, checked);
    return checked > 0 && failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
