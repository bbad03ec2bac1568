#pragma once
// What the fuzz targets that run scripts share: a trace that goes nowhere,
// and a folder of their own for the files scripts save and load.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ScriptError.h"
#include "ScriptLexer.h"
#include "ScriptSession.h"
#include "quelt/hostshared/Tracer.h"
#include "vcl/rtl/Locale.h"

namespace scriptfuzzing {

// A stream that drops everything: the trace is not what is checked here.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

inline bool IsFileCommand(const std::string& word) {
    std::string lower;
    for (char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "save" || lower == "load";
}

inline bool InOwnFolder(const std::string& path) { return path != "-" && path.find('/') == std::string::npos; }

// Whether a file command of any line, directly or as a handler's command,
// could name a file outside the fuzzer's folder. Any word after a file
// command counts as its path, whatever the command's place in the line.
inline bool MayLeaveTheFolder(std::string_view script) {
    std::istringstream lines{std::string(script)};
    std::string line;
    while (std::getline(lines, line)) {
        try {
            const std::vector<formhost::Word> words = formhost::SplitScriptLine(line);
            for (std::size_t i = 0; i < words.size(); ++i)
                if (IsFileCommand(words[i].text))
                    for (std::size_t j = i + 1; j < words.size(); ++j)
                        if (!InOwnFolder(words[j].text)) return true;
        } catch (const formhost::LexError&) {
            return false;  // the script ends at this line
        }
    }
    return false;
}

// The folder the scripts' files go to: made afresh in the working folder, as
// each target has a working folder of its own.
inline std::filesystem::path& OwnFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Makes the scripts' folder and works in it, until the process ends.
inline void EnterOwnFolder() {
    char name[] = "script-files-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    OwnFolder() = std::filesystem::absolute(name);
    std::filesystem::current_path(OwnFolder());
    // The corpus and artifact folders are named before this runs: the
    // fuzzer is given them as absolute paths, as scripts/fuzz.sh does.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(OwnFolder(), ignored);
    });
}

inline void EmptyOwnFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(OwnFolder())) std::filesystem::remove_all(entry);
}

// Plays one input as a script on a fresh session, with its trace going
// nowhere: `play(script, session, tracer)` runs it. A ScriptError must
// name its line; anything else that escapes is the fuzzer's finding.
template <typename Play>
void PlayInput(const std::uint8_t* data, std::size_t size, Play&& play) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (MayLeaveTheFolder(script)) return;
    vcl::SetUserDecimalSeparator(std::nullopt);  // a script's `decimal` must not reach the next one
    NullBuffer nothing;
    std::ostream out(&nothing);
    hostshared::Tracer tracer(out);
    formhost::ScriptSession session(tracer);
    try {
        play(std::string(script), session, tracer);
    } catch (const formhost::ScriptError& error) {
        if (!error.Line()) std::abort();
    }
    EmptyOwnFolder();
}

}  // namespace scriptfuzzing
