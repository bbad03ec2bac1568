#include "ScriptRunner.h"

#include <string>

#include "ScriptError.h"
#include "ValueText.h"
#include "vcl/rtl/Exception.h"

namespace formhost {

void RunScript(std::istream& script, ScriptSession& session, const std::function<void()>& afterEachCommand) {
    std::string text;
    for (int line = 1; std::getline(script, text); ++line) {
        std::vector<Word> words;
        try {
            words = SplitScriptLine(text);
        } catch (const LexError& error) {
            ScriptError malformed(error.what());
            malformed.SetLineIfUnknown(line);
            throw malformed;
        }
        if (words.empty()) continue;
        session.Trace().Line(TraceCategory::Commands, [&] { return quelt::trace::CommandLine(WrittenForm(words)); });
        try {
            session.Execute(words, line);
        } catch (const vcl::Exception& error) {
            std::string className = error.ClassName();
            session.Trace().Always(quelt::trace::ErrorLine(className, error.Message()));
        }
        if (afterEachCommand) afterEachCommand();
    }
}

}  // namespace formhost
