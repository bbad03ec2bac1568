// formcompiler4 / formcompiler3: compiles a form file into a C++ header for
// a program of its generation (see FormHeader.h). The packages given are
// loaded, as the host loads them, so that the form's classes are known and
// the form is read whole before the header is written: a form that would
// not load in the program stops the build at its line.

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

std::string ProgramName(const char* argv0) {
    std::string_view path = argv0 ? argv0 : "formcompiler";
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void PrintUsage(std::ostream& out, const std::string& program) {
    out << "usage: " << program << " [--package PATH]... [--class NAME=TYPE:HEADER]... FORM HEADER\n"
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
           "  --help                       prints this text\n"
           "  --version                    prints the version\n\n"
           "The class library's standard controls and its data components (TDataSource,\n"
           "TDBNavigator, TSQLiteConnection, TSQLiteDataSet) are known without options. In CMake,\n"
           "quelt_add_forms(TARGET FORM...) of find_package(Quelt) runs it for each form and\n"
           "gives the control's package and class by default, and the data-aware box's when\n"
           "the program found the component quelt-db. Exit status: 0 the header is\n"
           "written, 1 the form is refused (the message names its file and line), 2 a usage error.\n";
}

Invocation ParseArguments(int argc, char** argv) {
    Invocation invocation;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--package" || word == "--class") {
            if (i + 1 == argc) throw UsageError(std::string(word) + " needs a value");
            const std::string value = argv[++i];
            if (word == "--package")
                invocation.packages.push_back(value);
            else
                invocation.classes.insert_or_assign(value.substr(0, value.find('=')),
                                                    hostshared::ParseClassOption(value).second);
        } else if (word.starts_with("--")) {
            throw UsageError("unknown option " + std::string(word));
        } else {
            files.emplace_back(word);
        }
    }
    if (files.size() != 2) throw UsageError("give one FORM file and the HEADER to write");
    invocation.form = files[0];
    invocation.header = files[1];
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
    const std::string text = vcl::ReadTextFile(invocation.form, vcl::kMaxFormFileBytes);
    CheckThatTheFormLoads(text, invocation.form);
    vcl::WriteFileReplacing(invocation.header, hostshared::FormHeader(text, invocation.form, invocation.classes));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string program = ProgramName(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help") {
            PrintHelp(std::cout, program);
            return 0;
        }
        if (word == "--version") {
            std::cout << program << " (Quelt) " << QUELT_VERSION << ", host runtime package "
                      << vcl::HostRuntimePackage() << '\n';
            return 0;
        }
    }
    Invocation invocation;
    try {
        invocation = ParseArguments(argc, argv);
    } catch (const std::invalid_argument& wrong) {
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
