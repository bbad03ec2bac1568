// script: runs a script against a form of the package's controls and prints
// its trace.

#include <unistd.h>

#include <iostream>

#include "HostVerbs.h"
#include "ScriptError.h"
#include "ScriptRunner.h"
#include "vcl/classes/FileIO.h"
#include "vcl/packages/PackageLoader.h"

namespace formhost {
namespace {
constexpr std::string_view kStandardInput = "-";
constexpr const char* kStandardInputLabel = "<stdin>";
}  // namespace

int RunScriptCommand(const Invocation& invocation) {
    if (invocation.args.size() != 1) throw UsageError("script takes one FILE, or - for the standard input");
    const std::string& file = invocation.args[0];
    const bool fromStandardInput = file == kStandardInput;
    const std::string label = fromStandardInput ? kStandardInputLabel : file;
    // Read whole before anything runs, so that a script beyond the limit is
    // refused before it has done anything.
    std::string script;
    try {
        script = fromStandardInput ? vcl::ReadOpenFile(STDIN_FILENO, label, kMaxInputFileBytes)
                                   : vcl::ReadTextFile(file, kMaxInputFileBytes);
    } catch (const vcl::Exception& error) {
        std::cerr << invocation.program << ": cannot read the script " << label << ": " << error.Message() << '\n';
        return kExitRefused;
    }

    // Declared in this order so that the form and its controls go first, the
    // tracer next, and the package, which holds the controls' code, last.
    std::unique_ptr<vcl::LoadedPackage> package = vcl::LoadPackage(invocation.packagePath);
    // A designer: the package's classes become creatable by name.
    package->Register();
    Tracer tracer(std::cout);
    ScriptSession session(tracer);
    try {
        RunScript(script, session);
    } catch (const ScriptError& error) {
        std::cout.flush();
        std::cerr << label << ':' << error.Line().value_or(0) << ": " << error.what() << '\n';
        return kExitRefused;
    }
    return kExitDone;
}

}  // namespace formhost
