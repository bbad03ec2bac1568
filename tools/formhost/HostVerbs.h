#pragma once
// The commands of the host program and what they share.

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "quelt/hostshared/CommandLine.h"

namespace formhost {

inline constexpr int kExitDone = 0;
// Bad arguments, an unloadable package, a malformed script line.
inline constexpr int kExitRefused = 2;
// A fault of the host itself, never of its input, or an output that could
// not be written.
inline constexpr int kExitInternalError = 1;

// The command line, sorted: the packages (--package, before or after the
// command's name) and the command's own options and operands.
struct Invocation {
    std::string program;  // as messages name it
    std::vector<std::string> packagePaths;  // in the order given
    std::string command;
    hostshared::ParsedCommandLine words;  // the command's options and operands
};

// Arguments that do not fit the command; main prints the usage with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file or folder that cannot be read or written; main reports it without
// the usage, since the arguments were right.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How every message of the host on standard error begins: the program's name.
std::ostream& Complain(const std::string& program);

int RunInfoCommand(const Invocation& invocation);
int RunPaletteCommand(const Invocation& invocation);
int RunScriptCommand(const Invocation& invocation);
int RunConvertCommand(const Invocation& invocation);
int RunShowCommand(const Invocation& invocation);

}  // namespace formhost
