#pragma once
// The host program run as a user runs it, for the tests that play random
// scripts through it: `script` alone, or `show --script` offscreen on the
// empty form. Each run writes its output into a work folder. The tests
// link the host's script runner, to leave out what `script` refuses.

#include <sys/wait.h>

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

namespace quelt::testing {

struct HostRun {
    int status = -1;  // the exit status, or -1 when a signal ended the host
    std::string output;
    std::string errors;
};

// With Qt's threads still about, the sanitizers' leak check at a shown
// window's exit now and then crashes itself ("Tracer caught signal 11") on
// a loaded machine, once in a few hundred runs; runs that look for other
// faults go without it.
inline constexpr const char* kWithoutExitLeakCheck = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ShellQuoted(const std::string& text) { return "'" + text + "'"; }

inline void WriteScript(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const std::string& line : lines) out << line << '\n';
}

// Runs `environment host --package package arguments` in the portable
// locale and offscreen, as the window tests do.
inline HostRun RunHost(const std::string& environment, const std::string& arguments,
                       const std::filesystem::path& work) {
    const std::string command = "LC_ALL=C QT_QPA_PLATFORM=offscreen " + environment + " " +
                                ShellQuoted(QUELT_FORMHOST) + " --package " + ShellQuoted(QUELT_PACKAGE_PATH) + " " +
                                arguments + " >" + ShellQuoted((work / "out").string()) + " 2>" +
                                ShellQuoted((work / "err").string());
    const int raw = std::system(command.c_str());
    HostRun run;
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.output = ReadWhole(work / "out");
    run.errors = ReadWhole(work / "err");
    return run;
}

inline HostRun RunScript(const std::filesystem::path& script, const std::filesystem::path& work) {
    return RunHost("", "script " + ShellQuoted(script.string()), work);
}

inline HostRun RunShown(const std::filesystem::path& script, const std::filesystem::path& work,
                        const std::string& environment = "") {
    return RunHost(environment,
                   "show " + ShellQuoted(QUELT_EMPTY_FORM) + " --script " + ShellQuoted(script.string()) +
                       " --screenshot " + ShellQuoted((work / "shown.png").string()),
                   work);
}

// A line the host refuses (a command naming a control that a handler
// freed) ends the host's script. The lines `script` refuses are left out,
// until a script runs to its end, so that the whole script reaches the
// window.
inline std::vector<std::string> WithoutRefusedLines(std::vector<std::string> lines) {
    for (int pass = 0; pass < 20; ++pass) {
        std::vector<std::string> kept;
        {
            std::ostringstream trace;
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

}  // namespace quelt::testing
