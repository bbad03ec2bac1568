#include "ScriptRunner.h"

#include <string>

#include "ScriptError.h"
#include "ScriptLines.h"
#include "vcl/rtl/Exception.h"

namespace formhost {

void RunScript(std::string script, ScriptSession& session, const std::function<void()>& afterEachCommand) {
    ScriptLines lines(std::move(script));
    int line = 0;
    while (const std::optional<std::string_view> text = lines.Next()) {
        ++line;
        std::vector<Word> words;
        try {
            words = SplitScriptLine(*text);
        } catch (const LexError& error) {
            ScriptError malformed(error.what());
            malformed.SetLineIfUnknown(line);
            throw malformed;
        }
        // The words hold what the line says.
        lines.LetGoOfTaken();
        if (words.empty()) continue;
        session.Trace().Line(TraceCategory::Commands, [&] { return quelt::trace::CommandLine(WrittenForm(words)); });
        try {
            session.Execute(words, line);
        } catch (const vcl::Exception& error) {
            session.Trace().Always(hostshared::ErrorLineOf(error));
        }
        if (afterEachCommand) afterEachCommand();
    }
}

}  // namespace formhost
