// Random scripts through `script` and through `show --script` (offscreen, on
// the empty form) must print the same trace and end with the same status:
// the window plays the user's commands as real input events, and what the
// window and the input model make of them must not differ.
//
// Two kinds of scripts: the user's hand on boxes of every type and style
// (typing several-byte characters, edits that change nothing, lists, focus
// moves from handlers, disabling), and handlers that free controls and move
// the focus while input runs. The suite runs a fixed set of seeds; a larger
// campaign runs the same binary with QUELT_SAME_TRACE_BLOCKS set (five
// seeds a block of each kind), for instance sharded with GTEST_TOTAL_SHARDS
// and GTEST_SHARD_INDEX.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HostRuns.h"
#include "support/FreeingScripts.h"
#include "support/RegisteredPackage.h"
#include "support/UserScripts.h"

namespace {

namespace fs = std::filesystem;
using quelt::testing::Numbered;

// Each pair of runs costs a quarter of a second: a few seeds a block, the
// blocks side by side.
constexpr unsigned kSeedsPerBlock = 5;
constexpr unsigned kSuiteBlocks = 4;

unsigned Blocks() {
    const char* asked = std::getenv("QUELT_SAME_TRACE_BLOCKS");
    return asked ? static_cast<unsigned>(std::max(1, std::atoi(asked))) : kSuiteBlocks;
}

// Where the two traces part, with a few lines before.
std::string FirstDifference(const std::string& scripted, const std::string& shown) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> split;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) split.push_back(line);
        return split;
    };
    const std::vector<std::string> a = lines(scripted);
    const std::vector<std::string> b = lines(shown);
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    std::ostringstream out;
    out << "the traces part at line " << n + 1 << ":\n";
    for (std::size_t k = n >= 3 ? n - 3 : 0; k < n; ++k) out << "    " << a[k] << '\n';
    out << "  script: " << (n < a.size() ? a[n] : "(end)") << '\n';
    out << "  show:   " << (n < b.size() ? b[n] : "(end)") << '\n';
    return out.str();
}

using Generator = std::vector<std::string> (*)(unsigned seed);

// All of a freeing script reaches the window, without the lines that
// `script` refuses.
std::vector<std::string> WholeFreeingScript(unsigned seed) {
    return quelt::testing::WithoutRefusedLines(quelt::testing::FreeingScript(seed));
}

struct Kind {
    const char* name;
    Generator generate;
    unsigned firstSeed;
};

using SameTrace = quelt::testing::WithRegisteredPackage<::testing::TestWithParam<unsigned>>;

void CompareBlock(const Kind& kind, unsigned block) {
    const fs::path work = fs::temp_directory_path() / ("quelt-same-trace-" + std::to_string(getpid()) + "-" +
                                                      kind.name + "-" + std::to_string(block));
    fs::create_directories(work);
    const unsigned first = kind.firstSeed + block * kSeedsPerBlock;
    for (unsigned seed = first; seed < first + kSeedsPerBlock; ++seed) {
        const std::vector<std::string> lines = kind.generate(seed);
        const fs::path script = work / ("seed-" + std::to_string(seed) + ".script");
        quelt::testing::WriteScript(script, lines);
        const quelt::testing::HostRun scripted = quelt::testing::RunScript(script, work);
        const quelt::testing::HostRun shown = quelt::testing::RunShown(script, work, quelt::testing::kWithoutExitLeakCheck);
        EXPECT_TRUE(scripted.status == shown.status && scripted.output == shown.output)
            << kind.name << " seed " << seed << ": script ended with " << scripted.status << ", show with "
            << shown.status << "; " << FirstDifference(scripted.output, shown.output) << Numbered(lines)
            << shown.errors;
    }
    fs::remove_all(work);
}

TEST_P(SameTrace, UserScripts) { CompareBlock({"user", &quelt::testing::UserScript, 1}, GetParam()); }

TEST_P(SameTrace, FreeingScripts) { CompareBlock({"freeing", &WholeFreeingScript, 5001}, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Seeds, SameTrace, ::testing::Range(0u, Blocks()));

}  // namespace
