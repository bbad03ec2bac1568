// A keystroke end to end under a real X server: from an XTest key press to
// the trace line it makes on the program's standard output, in the host's
// `show` of a form of four boxes (the window, its event log and the trace,
// as a user runs it) and in a bare Qt window of four edit lines in the same
// places, the first with a validator, that traces its own lines the same
// way; and that bare window with its lines in a log pane too.
// Each side is a program of its own, started afresh in each round, the sides
// in turns, so that both meet the same machine.
//
// A small timed program, not a Google Benchmark: each keystroke is timed on
// its own (a press, the wait for its lines, the release), and what it reports
// is the median and the spread over all keystrokes of a kind, which the
// library's per-repetition means do not give.
//
// Keystrokes: a digit that the box takes and BackSpace that takes it away
// again ("accepted"), and a letter that the box refuses and puts back
// ("corrected"), in turn. The next press follows at once on the last line of
// the one before, so what the program does after its trace line (painting
// the edit line and the log) delays the next keystroke, as a fast typist
// meets it. The lines each keystroke makes are learnt in a warm-up and every
// measured keystroke must make the same.
//
// It uses $DISPLAY when set, else starts Xvfb on a free display; without
// either it says so and exits with 0. Pin it to one core:
//   taskset -c 5 quelt_keystroke_under_x [--rounds N] [--cycles N] [--only SIDE]
//                                        [--other-host HOST PACKAGE]

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kStartWait{10000};
constexpr milliseconds kLineWait{2000};
// A program that writes nothing for this long is done with a keystroke.
constexpr milliseconds kQuiet{250};
constexpr int kLearningCycles = 2;
constexpr int kWarmUpCycles = 20;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start && ::access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Lines from a pipe, each waited for until a deadline.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    std::optional<std::string> Next(Clock::time_point deadline) {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            if (left < 0) return std::nullopt;
            pollfd watched{fd_, POLLIN, 0};
            if (::poll(&watched, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    // Every line until none has come for `quiet`.
    std::vector<std::string> UntilQuiet(milliseconds quiet) {
        std::vector<std::string> lines;
        while (std::optional<std::string> line = Next(Clock::now() + quiet)) lines.push_back(*line);
        return lines;
    }

private:
    int fd_;
    std::string buffer_;
};

// A child process whose standard output comes through a pipe; its standard
// error goes to a file, shown when it fails.
class ChildProgram {
public:
    ChildProgram(const std::vector<std::string>& command, const std::string& display) {
        errors_ = "/tmp/quelt-keystroke-" + std::to_string(::getpid()) + ".err";
        int out[2];
        if (::pipe(out) != 0) Fail("no pipe");
        pid_ = ::fork();
        if (pid_ < 0) Fail("cannot fork");
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, STDERR_FILENO);
            ::close(out[0]);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("LC_ALL", "C", 1);
            std::vector<char*> argv;
            for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        reader_.emplace(out_);
    }
    ~ChildProgram() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        ::close(out_);
        ::unlink(errors_.c_str());
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t Pid() const { return pid_; }
    LineReader& Output() { return *reader_; }
    std::string Errors() const {
        std::ifstream in(errors_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string errors_;
    std::optional<LineReader> reader_;
};

// The X server: the one of $DISPLAY, else an Xvfb of our own.
class XServer {
public:
    static std::optional<XServer> Find() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) return XServer(display, -1);
        if (!OnPath("Xvfb")) return std::nullopt;
        int fds[2];
        if (::pipe(fds) != 0) Fail("no pipe");
        const pid_t server = ::fork();
        if (server == 0) {
            ::close(fds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        LineReader reader(fds[0]);
        const std::optional<std::string> number = reader.Next(Clock::now() + kStartWait);
        ::close(fds[0]);
        if (!number) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
            Fail("Xvfb did not start");
        }
        return XServer(":" + *number, server);
    }
    XServer(XServer&& other) noexcept : name_(std::move(other.name_)), pid_(std::exchange(other.pid_, -1)) {}
    XServer& operator=(XServer&&) = delete;
    ~XServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& Name() const { return name_; }
    bool Ours() const { return pid_ > 0; }

private:
    XServer(std::string name, pid_t pid) : name_(std::move(name)), pid_(pid) {}
    std::string name_;
    pid_t pid_;
};

// Our connection to the server, for finding a program's window and pressing keys.
class Keyboard {
public:
    explicit Keyboard(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        if (!display_) Fail("cannot open the display " + display);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) Fail("the X server has no XTest");
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    }
    ~Keyboard() { XCloseDisplay(display_); }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Waits for the shown top-level window of `pid` and gives it the keyboard.
    void FocusWindowOf(pid_t pid) {
        const Clock::time_point deadline = Clock::now() + kStartWait;
        while (Clock::now() < deadline) {
            if (const std::optional<Window> window = ShownWindowOf(pid)) {
                XRaiseWindow(display_, *window);
                XSetInputFocus(display_, *window, RevertToParent, CurrentTime);
                XSync(display_, False);
                return;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        Fail("the window of process " + std::to_string(pid) + " did not appear");
    }
    void Press(KeySym key) { Send(key, True); }
    void Release(KeySym key) { Send(key, False); }

private:
    void Send(KeySym key, Bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), down, CurrentTime);
        XFlush(display_);
    }
    std::optional<Window> ShownWindowOf(pid_t pid) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return std::nullopt;
        std::optional<Window> found;
        for (unsigned i = 0; i < count && !found; ++i)
            if (PidOf(children[i]) == pid && Viewable(children[i])) found = children[i];
        if (children) XFree(children);
        return found;
    }
    long PidOf(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return pid;
    }
    bool Viewable(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
    }

    Display* display_;
    Atom pidAtom_ = 0;
};

enum class Kind { Accepted, Corrected };
const char* NameOf(Kind kind) { return kind == Kind::Accepted ? "accepted" : "corrected"; }

struct Keystroke {
    const char* name;
    KeySym key;
    Kind kind;
};
// One cycle leaves the box as it was: "3", then "35", "3", and "3" again
// after the refused letter.
const std::vector<Keystroke> kCycle = {
    {"5", XK_5, Kind::Accepted},
    {"BackSpace", XK_BackSpace, Kind::Accepted},
    {"a", XK_a, Kind::Corrected},
};

struct Side {
    std::string name;
    std::vector<std::string> command;
};

// What one round of one side measured: microseconds for each keystroke, by kind.
using Times = std::map<Kind, std::vector<double>>;

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " / ") + line;
    return joined;
}

// The lines a keystroke makes must say what kind it is: a refused letter
// beeps, an accepted keystroke changes the text and does not.
void CheckLinesFit(const Side& side, const Keystroke& keystroke, const std::vector<std::string>& lines) {
    const bool beeps = std::find(lines.begin(), lines.end(), "beep") != lines.end();
    const bool changes =
        std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.ends_with(".OnChange"); });
    const bool fits = keystroke.kind == Kind::Corrected ? beeps : changes && !beeps;
    if (!fits)
        Fail(side.name + ": the keystroke " + keystroke.name + " made \"" + Joined(lines) + "\", not a " +
             NameOf(keystroke.kind) + " keystroke's lines");
}

class Round {
public:
    Round(const Side& side, const std::string& display, Keyboard& keyboard)
        : side_(side), keyboard_(keyboard), program_(side.command, display) {
        keyboard_.FocusWindowOf(program_.Pid());
        // What the program traced while starting.
        program_.Output().UntilQuiet(kQuiet);
    }

    Times Measure(int cycles) {
        Learn();
        for (int i = 0; i < kWarmUpCycles; ++i)
            for (std::size_t k = 0; k < kCycle.size(); ++k) Type(k);
        Times times;
        for (int i = 0; i < cycles; ++i)
            for (std::size_t k = 0; k < kCycle.size(); ++k) times[kCycle[k].kind].push_back(Type(k));
        return times;
    }
    std::string Errors() const { return program_.Errors(); }

private:
    // The lines of each keystroke, waited for until the program is quiet;
    // the same lines every time.
    void Learn() {
        expected_.assign(kCycle.size(), {});
        for (int i = 0; i < kLearningCycles; ++i)
            for (std::size_t k = 0; k < kCycle.size(); ++k) {
                keyboard_.Press(kCycle[k].key);
                std::vector<std::string> lines = program_.Output().UntilQuiet(kQuiet);
                keyboard_.Release(kCycle[k].key);
                CheckLinesFit(side_, kCycle[k], lines);
                if (i > 0 && lines != expected_[k])
                    Fail(side_.name + ": the keystroke " + kCycle[k].name + " made \"" + Joined(lines) + "\", then \"" +
                         Joined(expected_[k]) + "\"");
                expected_[k] = std::move(lines);
            }
    }
    // Microseconds from the press to the keystroke's last line.
    double Type(std::size_t k) {
        const Keystroke& keystroke = kCycle[k];
        const Clock::time_point pressed = Clock::now();
        keyboard_.Press(keystroke.key);
        for (const std::string& wanted : expected_[k]) {
            const std::optional<std::string> line = program_.Output().Next(Clock::now() + kLineWait);
            if (!line) Fail(side_.name + ": no line after the keystroke " + keystroke.name);
            if (*line != wanted)
                Fail(side_.name + ": the keystroke " + keystroke.name + " made \"" + *line + "\", not \"" + wanted +
                     "\"");
        }
        const Clock::time_point traced = Clock::now();
        keyboard_.Release(keystroke.key);
        return std::chrono::duration<double, std::micro>(traced - pressed).count();
    }

    const Side& side_;
    Keyboard& keyboard_;
    ChildProgram program_;
    std::vector<std::vector<std::string>> expected_;
};

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Options {
    int rounds = 5;
    int cycles = 200;
    // Only the side of this name (to profile one program), when given.
    std::string only;
    // Another build's host and package, measured as "show (other)" beside
    // this build's (before and after a change, in one run).
    std::string otherHost, otherPackage;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--rounds" || word == "--cycles") && i + 1 < argc) {
            const int value = std::max(1, std::atoi(argv[++i]));
            (word == "--rounds" ? options.rounds : options.cycles) = value;
        } else if (word == "--only" && i + 1 < argc) {
            options.only = argv[++i];
        } else if (word == "--other-host" && i + 2 < argc) {
            options.otherHost = argv[++i];
            options.otherPackage = argv[++i];
        } else {
            Fail("usage: quelt_keystroke_under_x [--rounds N] [--cycles N] [--only SIDE] [--other-host HOST PACKAGE]");
        }
    }
    return options;
}

using AllTimes = std::map<std::string, Times>;

// The ratio of the medians of all keystrokes of a kind, and its least and
// greatest value among the rounds.
void PrintRatio(const std::string& shown, const std::string& bare, Kind kind, AllTimes& all, AllTimes& roundMedians) {
    const double ratio = Quantile(all[shown][kind], 0.5) / Quantile(all[bare][kind], 0.5);
    const std::vector<double>& ours = roundMedians[shown][kind];
    const std::vector<double>& theirs = roundMedians[bare][kind];
    double least = 1e300, most = 0;
    for (std::size_t r = 0; r < ours.size(); ++r) {
        least = std::min(least, ours[r] / theirs[r]);
        most = std::max(most, ours[r] / theirs[r]);
    }
    std::printf("%s / %-8s %-9s median %.2f x (rounds %.2f to %.2f)\n", shown.c_str(), bare.c_str(), NameOf(kind),
                ratio, least, most);
}

int Run(const Options& options) {
    std::optional<XServer> server = XServer::Find();
    if (!server) {
        std::cout << "skipped: no X server ($DISPLAY is not set and Xvfb is not installed; scripts/setup.sh installs "
                     "it)\n";
        return 0;
    }
    Keyboard keyboard(server->Name());
    std::vector<Side> sides = {
        {"bare", {BARE_WINDOW}},
        {"bare+log", {BARE_WINDOW, "--log"}},
        {"show", {FORMHOST, "--package", PACKAGE, "show", FORM}},
    };
    if (!options.otherHost.empty())
        sides.push_back({"show (other)", {options.otherHost, "--package", options.otherPackage, "show", FORM}});
    if (!options.only.empty()) std::erase_if(sides, [&](const Side& side) { return side.name != options.only; });
    if (sides.empty()) Fail("there is no side " + options.only);
    std::cout << "keystrokes under X on " << server->Name() << (server->Ours() ? " (Xvfb)" : "") << ", "
              << QUELT_BUILD_TYPE << " build, " << options.rounds << " rounds of " << options.cycles
              << " cycles (5, BackSpace, a); load average " << LoadAverage() << '\n';

    AllTimes all;
    // Each round's median, for the spread of the ratio between rounds.
    AllTimes roundMedians;
    for (int r = 0; r < options.rounds; ++r) {
        for (std::size_t s = 0; s < sides.size(); ++s) {
            // The sides take turns in each round, in an order that changes.
            const Side& side = sides[(s + static_cast<std::size_t>(r)) % sides.size()];
            Round round(side, server->Name(), keyboard);
            Times times;
            try {
                times = round.Measure(options.cycles);
            } catch (const std::exception&) {
                std::cerr << "--- " << side.name << "'s standard error ---\n" << round.Errors();
                throw;
            }
            for (auto& [kind, values] : times) {
                roundMedians[side.name][kind].push_back(Quantile(values, 0.5));
                auto& kept = all[side.name][kind];
                kept.insert(kept.end(), values.begin(), values.end());
            }
        }
    }

    std::printf("%-12s %-9s %6s %8s %8s %8s %8s %8s   (microseconds)\n", "side", "keystroke", "count", "median", "p25",
                "p75", "p90", "min");
    for (const Side& side : sides)
        for (const auto& [kind, values] : all[side.name])
            std::printf("%-12s %-9s %6zu %8.0f %8.0f %8.0f %8.0f %8.0f\n", side.name.c_str(), NameOf(kind),
                        values.size(), Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75),
                        Quantile(values, 0.9), Quantile(values, 0.0));
    for (const char* shown : {"show", "show (other)"})
        for (const char* bare : {"bare", "bare+log"})
            for (Kind kind : {Kind::Accepted, Kind::Corrected})
                if (all.contains(shown) && all.contains(bare)) PrintRatio(shown, bare, kind, all, roundMedians);
    std::cout << "load average after: " << LoadAverage() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "quelt_keystroke_under_x: " << error.what() << '\n';
        return 1;
    }
}
