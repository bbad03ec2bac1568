// formhost4 / formhost3: loads a component package into a host of its
// generation and shows what it holds, fills the palette, runs a script, or
// shows a form in a window.
//
// The command line follows the GNU conventions on glibc's getopt_long (the
// host starts without Qt): the options every command takes (--package,
// --help, --version) before the command's name or among its words, the
// command's own options before or after its operands, and `--` ending the
// options, so that `script -- -h` reads the file "-h".

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <span>
#include <string_view>

#include "HostVerbs.h"
#include "ScriptLanguage.h"
#include "ShowModule.h"
#include "vcl/packages/PackageLoader.h"

namespace formhost {
namespace {
using hostshared::OptionDefinition;
using CommandEntry = int (*)(const Invocation&);

constexpr std::string_view kPackageOption = "package";
constexpr std::string_view kHelpOption = "help";
constexpr std::string_view kVersionOption = "version";
// What every command takes, before its name as among its words.
constexpr std::array kCommonOptions{OptionDefinition{kPackageOption, true}, OptionDefinition{kHelpOption, false, 'h'},
                                    OptionDefinition{kVersionOption}};

constexpr std::array<OptionDefinition, 0> kNoOptions{};
constexpr std::array kPaletteOptions{OptionDefinition{"bitmaps", true}};
constexpr std::array kScriptOptions{OptionDefinition{"echo"}};
constexpr std::array kShowOptions{OptionDefinition{"script", true}, OptionDefinition{"screenshot", true},
                                  OptionDefinition{"no-beep-cue"}, OptionDefinition{"palette", true}};

struct HostCommand {
    std::string_view name;
    std::string_view usage;  // what follows the command's name
    std::string_view summary;
    std::span<const OptionDefinition> options;  // its own, besides the common ones
    CommandEntry run;
};

constexpr std::array kHostCommands{
    HostCommand{"info", "", "what the package says about itself, and its resources", kNoOptions, RunInfoCommand},
    HostCommand{"palette", " [--bitmaps DIR]", "the palette pages and classes; the folder DIR gets their bitmaps",
                kPaletteOptions, RunPaletteCommand},
    HostCommand{"script", " [--echo] FILE|-", "runs a script (- for the standard input) and prints its trace",
                kScriptOptions, RunScriptCommand},
    HostCommand{"convert", " FORM|-", "reads a form file and writes it back in canonical form", kNoOptions,
                RunConvertCommand},
    HostCommand{"show", " FORM|- [--script FILE|-] [--screenshot PNG] [--no-beep-cue] [--palette light|dark|system]",
                "opens the form as a live window with its event log", kShowOptions, RunShowFromModule},
};

void PrintUsage(std::ostream& out, const std::string& program) {
    out << "usage:\n";
    for (const HostCommand& command : kHostCommands)
        out << "  " << program << " --package PATH " << command.name << command.usage << '\n';
    out << "  " << program << " --help | --version\n";
    out << "Several --package PATH options load their packages in the order given: a package after\n"
        << "the packages it requires (--package libquelt.so --package libquelt-db.so).\n";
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
    out << "\nOptions:\n"
           "  --package PATH          loads the component package at PATH (repeatable)\n"
           "  -h, --help              prints this text and ends\n"
           "  --version               prints the version and ends\n"
           "Options may stand before or after the operands; --NAME=VALUE is --NAME VALUE;\n"
           "-- ends the options (script -- -h reads the file \"-h\").\n";
    out << "\nScript commands, one a line (# starts a comment):\n";
    for (const CommandDefinition& command : ScriptCommands()) out << "  " << command.usage << '\n';
    out << "\nExit status: 0 done, 1 an output could not be written or the host failed,\n"
           "2 refused (a wrong argument, a package that does not load, a malformed script or form).\n";
    out << "\nThe script language and the trace are described in the reference page \"Scripts and traces\",\n"
        << "ScriptReference.md in " << hostshared::DocumentationFolder() << ", and in the manual page " << program
        << "(1).\n";
}

// The reference points into the constant table, so it stays valid for the whole run. An unknown
// name raises a UsageError, which makes Main print the usage as well.
const HostCommand& FindHostCommand(std::string_view name) {
    for (const HostCommand& command : kHostCommands)
        if (command.name == name) return command;
    throw UsageError("unknown command '" + std::string(name) + "'");
}

// What --help and --version ask for, wherever they stand; nullopt to go on.
std::optional<int> Answered(const hostshared::ParsedCommandLine& words, const std::string& program) {
    if (words.Has(kHelpOption)) {
        PrintHelp(std::cout, program);
        return kExitDone;
    }
    if (words.Has(kVersionOption)) {
        hostshared::PrintVersion(std::cout, program);
        return kExitDone;
    }
    return std::nullopt;
}

int ParseAndRun(const std::string& program, std::vector<std::string> words) {
    const hostshared::ParsedCommandLine common = hostshared::ParseCommandLine(words, kCommonOptions, true);
    if (auto answer = Answered(common, program)) return *answer;
    if (common.operands.empty()) throw UsageError("a command is missing");
    const HostCommand& command = FindHostCommand(common.operands.front());

    std::vector<OptionDefinition> options(kCommonOptions.begin(), kCommonOptions.end());
    options.insert(options.end(), command.options.begin(), command.options.end());
    Invocation invocation{.program = program, .packagePaths = common.Values(kPackageOption),
                          .command = std::string(command.name),
                          .words = hostshared::ParseCommandLine({common.operands.begin() + 1, common.operands.end()},
                                                                options)};
    if (auto answer = Answered(invocation.words, program)) return *answer;
    const std::vector<std::string> later = invocation.words.Values(kPackageOption);
    invocation.packagePaths.insert(invocation.packagePaths.end(), later.begin(), later.end());
    if (invocation.packagePaths.empty()) throw UsageError("--package PATH is missing");
    return command.run(invocation);
}

int RefuseWithUsage(const std::string& program, const std::exception& error) {
    Complain(program) << error.what() << '\n';
    PrintUsage(std::cerr, program);
    return kExitRefused;
}

int Run(const std::string& program, std::vector<std::string> words) {
    try {
        return ParseAndRun(program, std::move(words));
    } catch (const hostshared::OptionError& error) {
        return RefuseWithUsage(program, error);
    } catch (const UsageError& error) {
        return RefuseWithUsage(program, error);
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

int main(int argc, char** argv) {
    const std::string program = hostshared::ProgramName(argc > 0 ? argv[0] : nullptr);
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return hostshared::FinishOutput(program, formhost::Run(program, words));
}
