// formcompiler4 / formcompiler3: compiles a form file into a C++ header for
// a program of its generation (see FormHeader.h). The packages given are
// loaded, as the host loads them, so that the form's classes are known and
// the form is read whole before the header is written: a form that would
// not load in the program stops the build at its line.

#include <unistd.h>

#include <array>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "quelt/hostshared/CommandLine.h"
#include "quelt/hostshared/FormHeader.h"
#include "vcl/classes/FileIO.h"
#include "vcl/controls/FormLoading.h"
#include "vcl/packages/PackageLoader.h"
#include "vcl/sqlite/SQLiteComponents.h"

namespace {
constexpr int kExitUsage = 2;
constexpr int kExitRefused = 1;

struct Invocation {
    std::vector<std::string> packages;
    hostshared::ClassMap classes = hostshared::StandardClasses();
    std::string form;
    std::string header;
};

struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

void PrintUsage(std::ostream& out, const std::string& program) {
    out << "usage: " << program << " [--package PATH]... [--class NAME=TYPE:HEADER]... FORM|- HEADER\n"
        << "       " << program << " --help | --version\n";
}

void PrintHelp(std::ostream& out, const std::string& program) {
    out << "Compiles a form file into a C++ header: a class derived from vcl::TForm that holds the form's\n"
           "text, a typed pointer to each named control and a pure virtual declaration of each handler the\n"
           "form's events name, which reads the form and binds its events as it is created.\n\n";
    PrintUsage(out, program);
    out << "\nOptions:\n"
           "  --package PATH               loads a component package for the classes it registers\n"
           "  --class NAME=TYPE:HEADER     the C++ type and header of a package's class\n"
           "                               (TQueltDataEntry=quelt::TQueltDataEntry:quelt/QueltDataEntry.h)\n"
           "  -h, --help                   prints this text and ends\n"
           "  --version                    prints the version and ends\n\n"
           "The class library's standard controls and its data components (TDataSource,\n"
           "TDBNavigator, TSQLiteConnection, TSQLiteDataSet) are known without options. In CMake,\n"
           "quelt_add_forms(TARGET FORM...) of find_package(Quelt) runs it for each form and\n"
           "gives the control's package and class by default, and the data-aware box's when\n"
           "the program found the component quelt-db. Exit status: 0 the header is\n"
           "written, 1 the form is refused (the message names its file and line), a package does not\n"
           "load or an output could not be written, 2 a usage error. The manual page is "
        << program << "(1).\n";
}

constexpr std::string_view kPackageOption = "package";
constexpr std::string_view kClassOption = "class";
constexpr std::string_view kHelpOption = "help";
constexpr std::string_view kVersionOption = "version";
constexpr std::array kOptions{hostshared::OptionDefinition{kPackageOption, true}, hostshared::OptionDefinition{kClassOption, true},
                              hostshared::OptionDefinition{kHelpOption, false, 'h'},
                              hostshared::OptionDefinition{kVersionOption}};

// The words, sorted in the GNU way; raises UsageError.
Invocation ParseArguments(const hostshared::ParsedCommandLine& words) {
    Invocation invocation;
    invocation.packages = words.Values(kPackageOption);
    for (const std::string& value : words.Values(kClassOption))
        invocation.classes.insert_or_assign(value.substr(0, value.find('=')), hostshared::ParseClassOption(value).second);
    if (words.operands.size() != 2) throw UsageError("give one FORM file and the HEADER to write");
    invocation.form = words.operands[0];
    invocation.header = words.operands[1];
    return invocation;
}

// Reads the form as the program will, with every handler it names offered:
// what the program's load would refuse besides a handler stops here.
void CheckThatTheFormLoads(const std::string& text, const std::string& formFile) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    for (const vcl::NameAt& handler : vcl::NeedsOf(vcl::forms::ParseForm(text, formFile)).handlers)
        form->RegisterMethod(handler.name, [](vcl::TObject*) {});
    vcl::LoadFormText(*form, text, formFile);
}

int Compile(const Invocation& invocation) {
    std::vector<std::unique_ptr<vcl::LoadedPackage>> packages;
    for (const std::string& path : invocation.packages) {
        packages.push_back(vcl::LoadPackage(path));
        packages.back()->Register();
    }
    vcl::RegisterStandardClasses();
    // The data layer's components, as the host knows them.
    vcl::RegisterSQLiteClasses();
    // "-" is the standard input, as for the host's commands; messages and the header name it <stdin>.
    const bool fromStandardInput = invocation.form == "-";
    const std::string source = fromStandardInput ? "<stdin>" : invocation.form;
    const std::string text = fromStandardInput ? vcl::ReadOpenFile(STDIN_FILENO, source, vcl::kMaxFormFileBytes)
                                               : vcl::ReadTextFile(invocation.form, vcl::kMaxFormFileBytes);
    CheckThatTheFormLoads(text, source);
    vcl::WriteFileReplacing(invocation.header, hostshared::FormHeader(text, source, invocation.classes));
    return 0;
}

int Run(const std::string& program, const std::vector<std::string>& arguments) {
    Invocation invocation;
    try {
        const hostshared::ParsedCommandLine words = hostshared::ParseCommandLine(arguments, kOptions);
        if (words.Has(kHelpOption)) {
            PrintHelp(std::cout, program);
            return 0;
        }
        if (words.Has(kVersionOption)) {
            hostshared::PrintVersion(std::cout, program);
            return 0;
        }
        invocation = ParseArguments(words);
    } catch (const std::exception& wrong) {  // what the words are refused for, nothing else
        std::cerr << program << ": " << wrong.what() << '\n';
        PrintUsage(std::cerr, program);
        return kExitUsage;
    }
    try {
        return Compile(invocation);
    } catch (const vcl::Exception& refused) {
        std::cerr << program << ": " << refused.Message() << '\n';
        return kExitRefused;
    }
}
}  // namespace

int main(int argc, char** argv) {
    const std::string program = hostshared::ProgramName(argc > 0 ? argv[0] : nullptr);
    return hostshared::FinishOutput(program, Run(program, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)));
}
