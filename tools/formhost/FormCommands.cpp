// save, load, print: the script's form and form files.

#include <iostream>

#include "quelt/hostshared/FormFiles.h"
#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "ScriptSession.h"
#include "vcl/classes/FileIO.h"

namespace formhost::commands {
namespace {
// Returns a reference into the word, so the result must not outlive the command's arguments.
const std::string& FileName(const Word& word) {
    if (word.text.empty()) throw ScriptError("a file name is missing");
    return word.text;
}
}  // namespace

void Save(const CommandCall& call) {
    vcl::WriteFileReplacing(FileName(call.args[0]), hostshared::FormFileText(call.session.Form()));
}

void Load(const CommandCall& call) {
    ScriptSession& session = call.session;
    // The file is read into a separate form first; if that throws, ReplaceForm is not reached and
    // the session keeps its present form.
    std::unique_ptr<vcl::TForm> form = hostshared::ReadFormFile(FileName(call.args[0]), session.TracedFormReading());
    session.ReplaceForm(std::move(form));
}

void Print(const CommandCall& call) {
    std::string text = hostshared::FormFileText(call.session.Form());
    // One trace line per line of the form.
    std::size_t start = 0;
    // The text "a\nb\n" gives the two lines a and b, with no empty one after the last newline;
    // blank lines in between are still traced.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        call.session.Trace().Always(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace formhost::commands
