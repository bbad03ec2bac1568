// type, paste, edit, key, pick, focus, blur, click: the user's hand.

#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "ScriptSession.h"
#include "vcl/data/DBNavigator.h"
#include "vcl/rtl/CharClasses.h"

namespace formhost::commands {
namespace {
const std::string& Text(const Word& word) {
    // Bare and quoted words pass; other kinds are refused with the hint to quote them, which makes
    // the same characters acceptable as text.
    if (word.kind != WordKind::Bare && word.kind != WordKind::Quoted)
        throw ScriptError("a text is expected, not " + word.text + " (quote it)");
    return word.text;
}

constexpr std::string_view kAltPrefix = "Alt+";
constexpr std::string_view kKeyNames =
    "BackSpace, Delete, Home, End, Left, Right, SelectAll, Enter, Escape, Tab, ShiftTab, Alt+LETTER";

// Alt with one letter or digit: "Alt+O".
std::optional<char> AltLetter(std::string_view name) {
    // Exactly one character must follow the prefix: "Alt+O" has the required five, while "Alt+"
    // and "Alt+Ok" do not match. The prefix is compared with its case.
    if (name.size() != kAltPrefix.size() + 1 || name.substr(0, kAltPrefix.size()) != kAltPrefix) return std::nullopt;
    char letter = name.back();
    // The underscore is an identifier character but no letter or digit, so it is excluded
    // separately.
    if (!vcl::IsIdentifierChar(letter) || letter == '_') return std::nullopt;
    return letter;
}

vcl::TNavigateBtn NavigatorButton(const Word& word) {
    for (vcl::TNavigateBtn button : vcl::kNavigateButtons)
        if (word.kind == WordKind::Bare && word.text == vcl::EnumName(button)) return button;
    throw ScriptError("unknown navigator button " + WrittenForm(word) +
                      " (nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh)");
}
}  // namespace

void Type(const CommandCall& call) { call.session.Input().Type(call.session.ComboBox(call.args[0]), Text(call.args[1])); }

void Paste(const CommandCall& call) { call.session.Input().Paste(call.session.ComboBox(call.args[0]), Text(call.args[1])); }

void Edit(const CommandCall& call) {
    if (call.args.size() == 1) return EditRecord(call);
    call.session.Input().Edit(call.session.ComboBox(call.args[0]), Text(call.args[1]));
}

void Key(const CommandCall& call) {
    // Only a bare word can name a key. A quoted one becomes an empty name, while the error below
    // still shows what was written. The reference keeps the temporary string alive to the end of
    // the function.
    const std::string& name = call.args[1].kind == WordKind::Bare ? call.args[1].text : std::string();
    // Dialog keys act on the form the named control is on, whichever
    // control of it has the focus; editing keys act on the named box.
    if (auto dialogKey = vcl::DialogKeyFromName(name)) {
        // The result is dropped because the key goes to the form; the call is there to look up the
        // name the script gave.
        call.session.Control(call.args[0]);
        call.session.Input().Key(call.session.Form(), *dialogKey);
        return;
    }
    if (auto letter = AltLetter(name)) {
        call.session.Control(call.args[0]);
        call.session.Input().Accelerator(call.session.Form(), *letter);
        return;
    }
    // Reached only when the name is neither a dialog key nor an Alt combination, so those work
    // with any control while editing keys need a combo box. The box is looked up before the key
    // name is checked.
    vcl::TCustomComboBox& box = call.session.ComboBox(call.args[0]);
    auto key = vcl::EditingKeyFromName(name);
    if (!key) throw ScriptError("unknown key " + call.args[1].text + " (keys: " + std::string(kKeyNames) + ")");
    call.session.Input().Key(box, *key);
}

void Pick(const CommandCall& call) {
    vcl::TCustomComboBox& box = call.session.ComboBox(call.args[0]);
    call.session.Input().Pick(box, ScriptSession::IntArgument(call.args[1], "an item index"));
}

void Focus(const CommandCall& call) {
    call.session.Input().Focus(call.session.Form(), &call.session.WinControl(call.args[0]));
}

void Click(const CommandCall& call) {
    auto* control = dynamic_cast<vcl::TControl*>(&call.session.Control(call.args[0]));
    if (!control) throw ScriptError(call.args[0].text + " is not a control");
    if (call.args.size() == 1) return call.session.Input().Click(*control);
    auto* navigator = dynamic_cast<vcl::TDBNavigator*>(control);
    if (!navigator) throw ScriptError(call.args[0].text + " has no buttons to name: it is not a navigator");
    call.session.Input().Click(*navigator, NavigatorButton(call.args[1]));
}

// The null control stands for no focus at all, where the focus command passes the control it
// names.
void Blur(const CommandCall& call) { call.session.Input().Focus(call.session.Form(), nullptr); }

}  // namespace formhost::commands
