// The host program's script runner on any script: a malformed line ends the
// script with a ScriptError that names its line; nothing else may escape,
// crash or leak. Scripts that would read or write files are passed over, so
// that the fuzzer touches nothing outside the process.

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "PackageEntry.h"
#include "ScriptError.h"
#include "ScriptLexer.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"
#include "quelt/hostshared/Tracer.h"
#include "vcl/rtl/Locale.h"

namespace {

// A stream that drops everything: the trace is not what is checked here.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

bool IsFileCommand(const std::string& word) {
    std::string lower;
    for (char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "save" || lower == "load";
}

// Whether any word of any line could name a command that opens a file,
// directly or as a handler's command.
bool MayTouchFiles(std::string_view script) {
    std::istringstream lines{std::string(script)};
    std::string line;
    while (std::getline(lines, line)) {
        try {
            for (const formhost::Word& word : formhost::SplitScriptLine(line))
                if (IsFileCommand(word.text)) return true;
        } catch (const formhost::LexError&) {
            return false;  // the script ends at this line
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quelt::package::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (MayTouchFiles(script)) return 0;
    vcl::SetUserDecimalSeparator(std::nullopt);  // a script's `decimal` must not reach the next one
    NullBuffer nothing;
    std::ostream out(&nothing);
    hostshared::Tracer tracer(out);
    formhost::ScriptSession session(tracer);
    try {
        formhost::RunScript(std::string(script), session);
    } catch (const formhost::ScriptError& error) {
        if (!error.Line()) std::abort();
    }
    return 0;
}
