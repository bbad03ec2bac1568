// decimal, trace: the user's settings and what the trace shows.

#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "ScriptSession.h"
#include "vcl/rtl/Locale.h"

namespace formhost::commands {
namespace {
constexpr std::string_view kAll = "all";
constexpr char kShow = '+';
constexpr char kHide = '-';
}  // namespace

// Bare and quoted words both pass; a word of another kind is refused before the user's setting is
// touched.
void Decimal(const CommandCall& call) {
    const Word& separator = call.args[0];
    if (separator.kind != WordKind::Bare && separator.kind != WordKind::Quoted)
        throw ScriptError("a decimal separator is a text, not " + separator.text);
    vcl::SetUserDecimalSeparator(separator.text);
}

void Trace(const CommandCall& call) {
    Tracer& tracer = call.session.Trace();
    for (const Word& word : call.args) {
        const std::string& text = word.text;
        if (word.kind == WordKind::Bare && text == kAll) {
            tracer.ShowAll();
            continue;
        }
        bool hasSign = word.kind == WordKind::Bare && !text.empty() && (text[0] == kShow || text[0] == kHide);
        auto category = hasSign ? TraceCategoryFromName(std::string_view(text).substr(1)) : std::nullopt;
        if (!category)
            throw ScriptError("unknown trace choice " + text +
                              " (use +CATEGORY, -CATEGORY or all; categories: events, beep, caret, focus, "
                              "text, update, style, items, color, commands, data)");
        tracer.Show(*category, text[0] == kShow);
    }
}

}  // namespace formhost::commands
