#pragma once
// The commands of the host program and what they share.

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace formhost {

inline constexpr int kExitDone = 0;
// Bad arguments, an unloadable package, a malformed script line.
inline constexpr int kExitRefused = 2;
// A fault of the host itself, never of its input.
inline constexpr int kExitInternalError = 1;

// The command line, past the options that every command takes.
struct Invocation {
    std::string program;  // as messages name it
    std::vector<std::string> packagePaths;  // in the order given
    std::string command;
    std::vector<std::string> args;  // the words after the command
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

// A script, read whole (so that one beyond the size limit is refused before
// any of it runs) from FILE, or from the standard input for "-". Raises
// FileError naming the script.
std::string ReadScript(const std::string& file);

// How every message of the host on standard error begins: the program's name.
std::ostream& Complain(const std::string& program);

int RunInfoCommand(const Invocation& invocation);
int RunPaletteCommand(const Invocation& invocation);
int RunScriptCommand(const Invocation& invocation);
int RunConvertCommand(const Invocation& invocation);
int RunShowCommand(const Invocation& invocation);

}  // namespace formhost
