#pragma once
// What the project's programs do alike on their command lines, in the GNU
// way (as ls or cp do): options before and after the operands, `--` ends
// the options, --NAME=VALUE as well as --NAME VALUE, the GNU texts for a
// wrong option, a --version of "PROGRAM (Quelt) VERSION" with the copyright
// and the licence, and a write error on the standard output or error that
// ends the program with a failure instead of going unseen.
//
// The option parser stands on glibc's getopt_long, so that the host
// program starts without Qt; the Qt programs parse with Qt's parser and
// share the rest.

#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hostshared {

// An option a program understands: --NAME, or --NAME VALUE when it takes a
// value; `shortName`, when not 0, is the same option as -C.
struct OptionDefinition {
    std::string_view name;
    bool takesValue = false;
    char shortName = 0;
};

// The words of a command line, sorted: each option given, by its long name,
// with its value ("" for one that takes none), in the order given; then the
// operands in their order.
struct ParsedCommandLine {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;

    bool Has(std::string_view name) const;
    // Every value of the option, in the order given.
    std::vector<std::string> Values(std::string_view name) const;
    // The value given last: a later option overrides an earlier one.
    std::optional<std::string> Value(std::string_view name) const;
};

// A word that is no option of the program, or an option without its value:
// what() is the GNU text without the program's name ("unrecognized option
// '--x'", "option '--package' requires an argument").
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sorts the words (the command line without the program's name). An
// option's name must be given whole: an abbreviation, which getopt_long
// would take, is refused, so that an option added later cannot change what
// an existing command line means. With `stopAtOperand`, the first operand
// and every word after it are operands (a command's name and its words,
// which the command sorts). Raises OptionError.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words, std::span<const OptionDefinition> options,
                                   bool stopAtOperand = false);

// The name the program was started by, without its folder.
std::string ProgramName(const char* argv0);

// --version's text: "PROGRAM (Quelt) VERSION", then the copyright, the
// licence and the warranty.
void PrintVersion(std::ostream& out, std::string_view program);

// Where the installed documentation is (the reference pages the help texts
// name).
std::string_view DocumentationFolder();

// Ends a program's output: flushes the standard output and error and
// checks both. A write error on the standard output is reported on the
// standard error ("PROGRAM: write error: REASON"); either one turns a
// success into status 1, a failure keeps its own status.
int FinishOutput(const std::string& program, int status);

}  // namespace hostshared
