// The random freeing-handler scripts through `show --script`: the window
// plays the user's commands as real input while handlers free the controls
// that input goes to. Each script must end cleanly, exit status 0 and no
// sanitizer report (the sanitizer build shows any use of a freed box).
//
// The traces are not compared with those of `script`: where the two differ,
// that is the window's playback to mend, not what this test looks at. For
// the same reason a handler may, in the window, name a control that a
// handler freed where `script` does not: the host's usual refusal of that
// line (exit status 2, the script's file and line) is a clean end as well.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptError.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"
#include "quelt/hostshared/Tracer.h"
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

// A line the host refuses (a command naming a control that a handler
// freed) ends the host's script. The lines `script` refuses are left out,
// until a script runs to its end, so that the whole script reaches the
// window.
std::vector<std::string> WithoutRefusedLines(std::vector<std::string> lines) {
    for (int pass = 0; pass < 20; ++pass) {
        std::ostringstream trace;
        std::vector<std::string> kept;
        {
            hostshared::Tracer tracer(trace);
            formhost::ScriptSession session(tracer);
            for (const std::string& line : lines) {
                try {
                    formhost::RunScript(line, session);
                    kept.push_back(line);
                } catch (const formhost::ScriptError&) {
                }
            }
        }
        if (kept.size() == lines.size()) return lines;
        lines = std::move(kept);
    }
    return lines;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct ShowRun {
    int status = -1;  // the exit status, or -1 when a signal ended the host
    std::string errors;
};

ShowRun Show(const fs::path& script, const fs::path& work) {
    // Offscreen, and in the locale the window tests' scripts are written for.
    // These runs look for the use of freed controls; the leak check at exit
    // is left to the rest of the suite, since with Qt's threads still about
    // it now and then crashes itself ("Tracer caught signal 11") on a loaded
    // machine, once in a few hundred runs.
    const std::string command = "LC_ALL=C QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + Quoted(QUELT_FORMHOST) + " --package " + Quoted(QUELT_PACKAGE_PATH) + " show " +
                                Quoted(QUELT_EMPTY_FORM) + " --script " + Quoted(script.string()) + " --screenshot " +
                                Quoted((work / "shown.png").string()) + " >" + Quoted((work / "out").string()) +
                                " 2>" + Quoted((work / "err").string());
    const int raw = std::system(command.c_str());
    ShowRun run;
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.errors = ReadFile(work / "err");
    return run;
}

// The host refused a line of the script, as it refuses it in `script`.
bool IsRefusal(const ShowRun& run, const fs::path& script) {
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
        const std::vector<std::string> lines = WithoutRefusedLines(FreeingScript(seed));
        const fs::path script = work / ("seed-" + std::to_string(seed) + ".script");
        {
            std::ofstream out(script);
            for (const std::string& line : lines) out << line << '\n';
        }
        const ShowRun run = Show(script, work);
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
