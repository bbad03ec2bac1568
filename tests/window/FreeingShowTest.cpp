// The random freeing-handler scripts through `show --script`: the window
// plays the user's commands as real input while handlers free the controls
// that input goes to. Each script must end cleanly, exit status 0 and no
// sanitizer report (the sanitizer build shows any use of a freed box).
//
// The traces are compared with those of `script` elsewhere
// (SameTraceShowTest.cpp); here only the clean end counts, and the host's
// usual refusal of a line that names a control a handler freed (exit
// status 2, the script's file and line) is a clean end as well.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostRuns.h"
#include "support/FreeingScripts.h"
#include "support/RegisteredPackage.h"

namespace {

namespace fs = std::filesystem;
using quelt::testing::FreeingScript;
using quelt::testing::Numbered;

// Each show run costs tens of milliseconds, several times that under the
// sanitizers: a bounded number of seeds, in blocks that run side by side.
// Only a few scripts in a hundred free a box under the window's own input,
// so fewer seeds would let an unguarded entry from the window pass.
constexpr unsigned kSeedsPerBlock = 10;
constexpr unsigned kBlocks = 10;

// These runs look for the use of freed controls; the leak check at exit is
// left to the rest of the suite.
quelt::testing::HostRun Show(const fs::path& script, const fs::path& work) {
    return quelt::testing::RunShown(script, work, quelt::testing::kWithoutExitLeakCheck);
}

// The host refused a line of the script, as it refuses it in `script`.
bool IsRefusal(const quelt::testing::HostRun& run, const fs::path& script) {
    return run.status == 2 && run.errors.find(script.string() + ":") != std::string::npos;
}

bool HasSanitizerReport(const std::string& errors) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        if (errors.find(mark) != std::string::npos) return true;
    return false;
}

using FreeingShow = quelt::testing::WithRegisteredPackage<::testing::TestWithParam<unsigned>>;

TEST_P(FreeingShow, RandomScriptsEndCleanly) {
    const unsigned first = GetParam() * kSeedsPerBlock + 1;
    const fs::path work = fs::temp_directory_path() / ("quelt-freeing-show-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(GetParam()));
    fs::create_directories(work);
    int freeing = 0;
    int toTheEnd = 0;
    for (unsigned seed = first; seed < first + kSeedsPerBlock; ++seed) {
        const std::vector<std::string> lines = quelt::testing::WithoutRefusedLines(FreeingScript(seed));
        const fs::path script = work / ("seed-" + std::to_string(seed) + ".script");
        {
            std::ofstream out(script);
            for (const std::string& line : lines) out << line << '\n';
        }
        const quelt::testing::HostRun run = Show(script, work);
        if (run.status == 0) ++toTheEnd;
        EXPECT_TRUE((run.status == 0 || IsRefusal(run, script)) && !HasSanitizerReport(run.errors))
            << "seed " << seed << ": show ended with status " << run.status << "\n"
            << Numbered(lines) << run.errors;
        for (const std::string& line : lines)
            if (line.find("free") != std::string::npos) ++freeing;
    }
    fs::remove_all(work);
    // What reaches the window must still free controls under running input.
    EXPECT_GT(freeing, static_cast<int>(kSeedsPerBlock));
    // And most scripts must reach the window whole.
    EXPECT_GT(toTheEnd, static_cast<int>(kSeedsPerBlock) / 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreeingShow, ::testing::Range(0u, kBlocks));

}  // namespace
