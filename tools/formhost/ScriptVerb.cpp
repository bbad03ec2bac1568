// script: runs a script against a form of the package's controls and prints
// its trace.

#include <unistd.h>

#include <iostream>

#include "HostVerbs.h"
#include "quelt/hostshared/InputLimits.h"
#include "ScriptError.h"
#include "ScriptRunner.h"
#include "vcl/classes/FileIO.h"
#include "HostPackages.h"

namespace formhost {
namespace {
constexpr std::string_view kStandardInput = "-";
constexpr const char* kStandardInputLabel = "<stdin>";
// Starts the trace with the commands shown, as `trace +commands` would.
constexpr std::string_view kEchoOption = "--echo";
}  // namespace

std::string ReadScript(const std::string& file) {
    const bool fromStandardInput = file == kStandardInput;
    const std::string label = fromStandardInput ? kStandardInputLabel : file;
    try {
        return fromStandardInput ? vcl::ReadOpenFile(STDIN_FILENO, label, hostshared::kMaxInputFileBytes)
                                 : vcl::ReadTextFile(file, hostshared::kMaxInputFileBytes);
    } catch (const vcl::Exception& error) {
        throw FileError("cannot read the script " + label + ": " + error.Message());
    }
}

int RunScriptCommand(const Invocation& invocation) {
    std::vector<std::string> args = invocation.args;
    const bool echo = !args.empty() && args.front() == kEchoOption;
    if (echo) args.erase(args.begin());
    if (args.size() != 1) throw UsageError("script takes one FILE, or - for the standard input");
    const std::string& file = args[0];
    const std::string label = file == kStandardInput ? kStandardInputLabel : file;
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
        Complain(invocation.program) << label << ':' << error.Line().value_or(0) << ": " << error.what() << '\n';
        return kExitRefused;
    }
    return kExitDone;
}

}  // namespace formhost
