// `show --script` building a form control by control against `show` of the
// same form read from a file, and a long caption shown against its
// conversion: each run starts the host as a child process on the offscreen
// platform (its picture written, so that the window was painted) and takes
// the child's processor time from the kernel, which on a shared machine
// counts the host alone.
//
//   quelt_show_script_benchmarks

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kControls = 1000;
constexpr std::size_t kCaptionBytes = 15 * 1024 * 1024;

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("quelt-show-bench-" + std::to_string(::getpid()) + "-" + name);
}

std::string Write(const std::string& name, const std::function<void(std::ostream&)>& body) {
    const fs::path path = Scratch(name);
    std::ofstream out(path, std::ios::binary);
    body(out);
    return path.string();
}

// The processor seconds of the host run with these arguments after
// `--package`, or a negative number when it failed.
double HostSeconds(const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv{const_cast<char*>(FORMHOST), const_cast<char*>("--package"),
                                const_cast<char*>(PACKAGE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(FORMHOST, argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs both ways each iteration and reports their processor times and the
// first's multiple of the second.
void Compare(benchmark::State& state, const std::vector<std::string>& measured,
             const std::vector<std::string>& baseline, const char* measuredName, const char* baselineName) {
    double measuredSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        measuredSeconds = HostSeconds(measured);
        baselineSeconds = HostSeconds(baseline);
        if (measuredSeconds < 0 || baselineSeconds < 0) state.SkipWithError("the host failed");
        state.SetIterationTime(measuredSeconds);
    }
    state.counters[std::string(measuredName) + "_s"] = measuredSeconds;
    state.counters[std::string(baselineName) + "_s"] = baselineSeconds;
    state.counters["multiple"] = measuredSeconds / baselineSeconds;
}

void ShowAFormBuiltByAScriptAgainstReadFromAFile(benchmark::State& state) {
    const std::string empty = Write("empty.qfm", [](std::ostream& out) { out << "object Form: TForm\nend\n"; });
    const std::string build = Write("build.script", [](std::ostream& out) {
        for (int i = 0; i < kControls; ++i) out << "new B" << i << " TButton\n";
    });
    const std::string file = Write("built.qfm", [](std::ostream& out) {
        out << "object Form: TForm\n";
        for (int i = 0; i < kControls; ++i) out << "  object B" << i << ": TButton\n  end\n";
        out << "end\n";
    });
    const std::string nothing = Write("nothing.script", [](std::ostream& out) { out << "get Form Name\n"; });
    const std::string picture = Scratch("picture.png").string();
    Compare(state, {"show", "--script", build, "--screenshot", picture, empty},
            {"show", "--script", nothing, "--screenshot", picture, file}, "script_built", "read");
    for (const std::string& path : {empty, build, file, nothing, picture}) fs::remove(path);
}
BENCHMARK(ShowAFormBuiltByAScriptAgainstReadFromAFile)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void ShowALongCaptionAgainstConvertingIt(benchmark::State& state) {
    const std::string form = Write("caption.qfm", [](std::ostream& out) {
        out << "object Form: TForm\n  object Note: TLabel\n    Caption = '";
        for (std::size_t i = 0; i < kCaptionBytes; ++i) out.put(i % 64 == 63 ? ' ' : 'x');
        out << "'\n  end\nend\n";
    });
    const std::string nothing = Write("nothing.script", [](std::ostream& out) { out << "get Form Name\n"; });
    const std::string picture = Scratch("picture.png").string();
    Compare(state, {"show", "--script", nothing, "--screenshot", picture, form}, {"convert", form}, "shown",
            "converted");
    for (const std::string& path : {form, nothing, picture}) fs::remove(path);
}
BENCHMARK(ShowALongCaptionAgainstConvertingIt)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
