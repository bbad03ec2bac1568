#include "ScriptRunner.h"

#include <string>

#include "ScriptError.h"
#include "vcl/rtl/Exception.h"

namespace formhost {

namespace {
constexpr char kLineEnd = '\n';

// The next line of the script, without its line end; the last line needs none.
std::string_view TakeLine(std::string_view& rest) {
    const std::size_t end = rest.find(kLineEnd);
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}
}  // namespace

void RunScript(std::string_view script, ScriptSession& session, const std::function<void()>& afterEachCommand) {
    for (int line = 1; !script.empty(); ++line) {
        const std::string_view text = TakeLine(script);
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
