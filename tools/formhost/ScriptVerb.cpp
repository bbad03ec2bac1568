// script: runs a script against a form of the package's controls and prints
// its trace.

#include <iostream>

#include "HostPackages.h"
#include "HostVerbs.h"
#include "InputFiles.h"
#include "ScriptError.h"
#include "ScriptRunner.h"

namespace formhost {
namespace {
// Starts the trace with the commands shown, as `trace +commands` would.
constexpr std::string_view kEchoOption = "echo";
}  // namespace

int RunScriptCommand(const Invocation& invocation) {
    const std::vector<std::string>& operands = invocation.words.operands;
    if (operands.size() != 1) throw UsageError("script takes one FILE, or - for the standard input");
    const bool echo = invocation.words.Has(kEchoOption);
    const std::string& file = operands[0];
    std::string script = ReadScript(file);

    // Declared in this order so that the form and its controls go first, the
    // tracer next, and the package, which holds the controls' code, last.
    // A designer: the packages' classes become creatable by name.
    const HostPackages packages(invocation.packagePaths, true);
    Tracer tracer(std::cout);
    tracer.Show(TraceCategory::Commands, echo);
    ScriptSession session(tracer);
    try {
        RunScript(std::move(script), session);
    } catch (const ScriptError& error) {
        std::cout.flush();
        Complain(invocation.program) << InputLabel(file) << ':' << error.Line().value_or(0) << ": " << error.what()
                                     << '\n';
        return kExitRefused;
    }
    return kExitDone;
}

}  // namespace formhost
