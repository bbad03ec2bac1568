// formhost4 / formhost3: loads a component package into a host of its
// generation and shows what it holds, fills the palette, runs a script, or
// shows a form in a window.

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

#include "HostVerbs.h"
#include "ScriptLanguage.h"
#include "ShowModule.h"
#include "vcl/packages/PackageLoader.h"

namespace formhost {
namespace {
using CommandEntry = int (*)(const Invocation&);

struct HostCommand {
    std::string_view name;
    std::string_view usage;  // what follows the command's name
    std::string_view summary;
    CommandEntry run;
};

constexpr std::array kHostCommands{
    HostCommand{"info", "", "what the package says about itself, and its resources", RunInfoCommand},
    HostCommand{"palette", " [--bitmaps DIR]", "the palette pages and classes; DIR gets their bitmaps",
                RunPaletteCommand},
    HostCommand{"script", " [--echo] FILE|-", "runs a script (- for the standard input) and prints its trace", RunScriptCommand},
    HostCommand{"convert", " FORM", "reads a form file and writes it back in canonical form", RunConvertCommand},
    HostCommand{"show", " FORM [--script FILE] [--screenshot PNG] [--no-beep-cue] [--palette light|dark|system]", "opens the form as a live window with its event log", RunShowFromModule},
};

constexpr std::string_view kPackageOption = "--package";
constexpr std::array<std::string_view, 2> kHelpOptions{"--help", "-h"};
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kReference =
    "The script language and the trace are described in the reference page \"Scripts and traces\"\n"
    "(docs/ScriptReference.md, installed in share/doc/Quelt); scripts/docs.sh builds the whole API reference.\n";

std::string ProgramName(const char* argv0) {
    std::string_view path = argv0 ? argv0 : "formhost";
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void PrintUsage(std::ostream& out, const std::string& program) {
    out << "usage:\n";
    for (const HostCommand& command : kHostCommands)
        out << "  " << program << ' ' << kPackageOption << " PATH " << command.name << command.usage << '\n';
    out << "  " << program << " --help | " << kVersionOption << '\n';
    out << "Several " << kPackageOption << " PATH options load their packages in the order given: a package after\n"
        << "the packages it requires (" << kPackageOption << " libquelt.so " << kPackageOption << " libquelt-db.so).\n";
    out << "This host provides the runtime package " << vcl::HostRuntimePackage() << ".\n";
}

void PrintHelp(std::ostream& out, const std::string& program) {
    PrintUsage(out, program);
    out << "\nCommands:\n";
    for (const HostCommand& command : kHostCommands) {
        std::string form = std::string(command.name) + std::string(command.usage);
        form.resize(std::max<std::size_t>(form.size() + 2, 26), ' ');
        out << "  " << form << command.summary << '\n';
    }
    out << "\nScript commands, one a line (# starts a comment):\n";
    for (const CommandDefinition& command : ScriptCommands()) out << "  " << command.usage << '\n';
    out << '\n' << kReference;
}

void PrintVersion(std::ostream& out, const std::string& program) {
    out << program << " (Quelt) " << QUELT_VERSION << ", host runtime package " << vcl::HostRuntimePackage() << '\n';
}

const HostCommand& FindHostCommand(std::string_view name) {
    for (const HostCommand& command : kHostCommands)
        if (command.name == name) return command;
    throw UsageError("unknown command '" + std::string(name) + "'");
}

Invocation ParseArguments(int argc, char** argv) {
    Invocation invocation;
    invocation.program = ProgramName(argc > 0 ? argv[0] : nullptr);
    std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (words.size() < 2 || words[0] != kPackageOption) throw UsageError("--package PATH must come first");
    // Each --package PATH in turn: the packages load in this order.
    std::size_t next = 0;
    while (next < words.size() && words[next] == kPackageOption) {
        if (next + 1 >= words.size()) throw UsageError("--package needs a PATH");
        invocation.packagePaths.push_back(words[next + 1]);
        next += 2;
    }
    if (next >= words.size()) throw UsageError("a command is missing");
    invocation.command = words[next];
    invocation.args.assign(words.begin() + static_cast<std::ptrdiff_t>(next) + 1, words.end());
    return invocation;
}

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (std::string_view option : kHelpOptions)
            if (argv[i] == option) return true;
    return false;
}

bool AsksForVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == kVersionOption) return true;
    return false;
}

int Main(int argc, char** argv) {
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    if (AsksForHelp(argc, argv)) {
        PrintHelp(std::cout, program);
        return kExitDone;
    }
    if (AsksForVersion(argc, argv)) {
        PrintVersion(std::cout, program);
        return kExitDone;
    }
    try {
        Invocation invocation = ParseArguments(argc, argv);
        return FindHostCommand(invocation.command).run(invocation);
    } catch (const UsageError& error) {
        Complain(program) << error.what() << '\n';
        PrintUsage(std::cerr, program);
        return kExitRefused;
    } catch (const FileError& error) {
        Complain(program) << error.what() << '\n';
        return kExitRefused;
    } catch (const vcl::EPackageError& error) {
        Complain(program) << error.Message() << '\n';
        return kExitRefused;
    } catch (const std::exception& error) {
        Complain(program) << "internal error: " << error.what() << '\n';
        return kExitInternalError;
    }
}
}  // namespace
}  // namespace formhost

int main(int argc, char** argv) { return formhost::Main(argc, argv); }
