// type, paste, edit, key, pick, focus, blur: the user's hand.

#include <limits>

#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "ScriptSession.h"
#include "quelt/hostshared/ValueText.h"

namespace formhost::commands {
namespace {
const std::string& Text(const Word& word) {
    if (word.kind != WordKind::Bare && word.kind != WordKind::Quoted)
        throw ScriptError("a text is expected, not " + word.text + " (quote it)");
    return word.text;
}

int Index(const Word& word) {
    auto value = word.kind == WordKind::Bare ? hostshared::ParseWholeNumber(word.text) : std::nullopt;
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        throw ScriptError("an item index is a whole number, not " + word.text);
    return static_cast<int>(*value);
}
}  // namespace

void Type(const CommandCall& call) { call.session.Input().Type(call.session.ComboBox(call.args[0]), Text(call.args[1])); }

void Paste(const CommandCall& call) { call.session.Input().Paste(call.session.ComboBox(call.args[0]), Text(call.args[1])); }

void Edit(const CommandCall& call) { call.session.Input().Edit(call.session.ComboBox(call.args[0]), Text(call.args[1])); }

void Key(const CommandCall& call) {
    vcl::TCustomComboBox& box = call.session.ComboBox(call.args[0]);
    auto key = call.args[1].kind == WordKind::Bare ? vcl::EditingKeyFromName(call.args[1].text) : std::nullopt;
    if (!key)
        throw ScriptError("unknown key " + call.args[1].text +
                          " (keys: BackSpace, Delete, Home, End, Left, Right, SelectAll)");
    call.session.Input().Key(box, *key);
}

void Pick(const CommandCall& call) {
    vcl::TCustomComboBox& box = call.session.ComboBox(call.args[0]);
    call.session.Input().Pick(box, Index(call.args[1]));
}

void Focus(const CommandCall& call) {
    call.session.Input().Focus(call.session.Form(), &call.session.WinControl(call.args[0]));
}

void Blur(const CommandCall& call) { call.session.Input().Focus(call.session.Form(), nullptr); }

}  // namespace formhost::commands
