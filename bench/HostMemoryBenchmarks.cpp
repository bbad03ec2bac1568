// The host program's peak memory on scripts near the size limit: a long
// quoted text written and pasted, and a long list. Each run starts the host
// as a child process and takes its peak resident size from the kernel.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr std::size_t kTextBytes = 15'000'000;
constexpr std::size_t kListItems = 4'000'000;

// The peak resident size in bytes of the host running the script, or 0 when
// it did not run to its end.
double HostPeakBytes(const std::string& script) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execl(FORMHOST, FORMHOST, "--package", PACKAGE, "script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // the kernel counts KiB
}

// The script's first lines: the control the rest writes to.
const std::string kStringBox = "new a\nset a DataType dtString\n";

// Writes a script whose body `writeBody` streams out, so that the long text
// is never held here: a child forked from this process starts with its
// resident size.
template <class WriteBody>
std::string WriteScript(const std::string& name, const std::string& box, WriteBody writeBody) {
    const fs::path path = fs::temp_directory_path() / ("quelt-bench-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream out(path, std::ios::binary);
    out << box;
    writeBody(out);
    return path.string();
}

// Runs the script; reports the peak, the host's own peak on a script that
// makes only the control, and the peak beyond that as a multiple of `held`,
// the bytes of what the script gives the control to hold.
template <class WriteBody>
void MeasureHost(benchmark::State& state, const std::string& name, WriteBody writeBody, double held,
                 const std::string& box = kStringBox) {
    const std::string base = WriteScript("base.script", box, [](std::ostream&) {});
    const std::string script = WriteScript(name, box, writeBody);
    const double scriptBytes = static_cast<double>(fs::file_size(script));
    double peak = 0;
    double own = 0;
    for (auto _ : state) {
        own = HostPeakBytes(base);
        peak = HostPeakBytes(script);
        if (peak == 0 || own == 0) state.SkipWithError("the host did not run the script to its end");
    }
    fs::remove(base);
    fs::remove(script);
    state.counters["script_MiB"] = scriptBytes / kBytesPerMiB;
    state.counters["held_MiB"] = held / kBytesPerMiB;
    state.counters["peak_MiB"] = peak / kBytesPerMiB;
    state.counters["host_MiB"] = own / kBytesPerMiB;
    state.counters["beyond_host_per_held"] = (peak - own) / held;
    state.counters["beyond_host_per_script_byte"] = (peak - own) / scriptBytes;
}

// A command that ends in a long quoted text of `bytes` characters.
auto LongTextCommand(const char* command, std::size_t bytes) {
    return [command, bytes](std::ostream& out) {
        out << command << " \"";
        for (std::size_t i = 0; i < bytes; ++i) out.put('x');
        out << "\"\n";
    };
}

void BM_HostSetsLongText(benchmark::State& state) {
    MeasureHost(state, "set.script", LongTextCommand("set a Text", kTextBytes), kTextBytes);
}
BENCHMARK(BM_HostSetsLongText)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostPastesLongText(benchmark::State& state) {
    MeasureHost(state, "paste.script", LongTextCommand("paste a", kTextBytes), kTextBytes);
}
BENCHMARK(BM_HostPastesLongText)->Iterations(1)->Unit(benchmark::kMillisecond);

// A halfway decimal written with "." (1.5 + 2^-64 exactly, then zeros and a
// last 1) pasted into a real box, under a decimal point and under a decimal
// comma, where the box localises the text before it trims it.
void HostPastesHalfwayReal(benchmark::State& state, const char* decimal) {
    const auto writeHalfway = [](std::ostream& out) {
        const std::string halfway = "1.5000000000000000000542101086242752217003726400434970855712890625";
        out << "paste a \"" << halfway;
        for (std::size_t i = halfway.size(); i + 1 < kTextBytes; ++i) out.put('0');
        out << "1\"\n";
    };
    const std::string box = std::string("decimal \"") + decimal + "\"\nnew a\nset a DataType dtReal\n";
    MeasureHost(state, "halfway.script", writeHalfway, kTextBytes, box);
}
BENCHMARK_CAPTURE(HostPastesHalfwayReal, Point, ".")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostPastesHalfwayReal, Comma, ",")->Iterations(1)->Unit(benchmark::kMillisecond);

// The list's items are held one after another in one buffer, but on their
// way from the script (its words and the parsed value) each is a string of
// its own: `held` counts one string object an item, and the peak per script
// byte is the figure that the list's own storage no longer multiplies.
void BM_HostSetsLongList(benchmark::State& state) {
    auto writeList = [](std::ostream& out) {
        out << "set a Items (";
        for (std::size_t i = 0; i < kListItems; ++i) out << " \"\"";
        out << " )\n";
    };
    MeasureHost(state, "list.script", writeList, static_cast<double>(kListItems * sizeof(std::string)));
}
BENCHMARK(BM_HostSetsLongList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
