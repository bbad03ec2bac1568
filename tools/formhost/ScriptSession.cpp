#include "ScriptSession.h"

#include <algorithm>
#include <limits>

#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "quelt/hostshared/ValueText.h"
#include "vcl/rtl/SysUtils.h"

namespace formhost {
namespace {
// Handlers that run commands that fire events again could nest without end;
// no sensible script goes this deep.
constexpr std::size_t kMaxHandlerNesting = 32;
const char* const kFormName = "Form";
const char* const kParentProperty = "Parent";
const char* const kNoReference = "nil";

}  // namespace

ScriptSession::ScriptSession(Tracer& tracer) : tracer_(tracer), form_(vcl::New<vcl::TForm>(nullptr)) {
    form_->Name = kFormName;
    OfferTraceMethods(*form_);
}

void ScriptSession::OfferTraceMethods(vcl::TForm& form) {
    hostshared::OfferTracingMethods(
        form, [this](vcl::TComponent& sender, const std::string& event) { HandleEvent(sender, event); });
}

hostshared::FormReading ScriptSession::TracedFormReading() {
    return {.designing = false, .offerMethods = [this](vcl::TForm& form) { OfferTraceMethods(form); }};
}

void ScriptSession::ReplaceForm(std::unique_ptr<vcl::TForm> form) {
    if (!handling_.empty()) throw ScriptError("a form cannot be replaced from an event handler");
    reactions_.clear();
    form_ = std::move(form);
    // The script's form is a shown form, with a window or without: the one
    // put in its place takes the focus as a form does when it is shown.
    form_->FocusOnShow();
}

ScriptSession::~ScriptSession() {
    form_.reset();
    reactions_.clear();
}

void ScriptSession::CheckCommand(std::span<const Word> words) {
    if (words.empty()) throw ScriptError("a command is missing");
    const Word& name = words.front();
    const CommandDefinition* definition = name.kind == WordKind::Bare ? FindCommand(name.text) : nullptr;
    if (!definition) throw ScriptError("unknown command " + WrittenForm(name));
    std::size_t count = WrittenWordCount(words) - 1;
    if (count < definition->minArgs || count > definition->maxArgs)
        throw ScriptError("wrong number of words; usage: " + std::string(definition->usage));
}

void ScriptSession::Execute(std::span<Word> words, int line) {
    try {
        CheckCommand(words);
        FindCommand(words.front().text)->run(CommandCall{*this, words.subspan(1), line});
    } catch (ScriptError& error) {
        error.SetLineIfUnknown(line);
        throw;
    }
}

vcl::TComponent& ScriptSession::Control(const Word& name) const {
    // The form answers to its own name too.
    if (name.kind == WordKind::Bare && vcl::LowerCase(name.text) == vcl::LowerCase(form_->Name())) return *form_;
    vcl::TComponent* control = form_->FindComponent(name.text);
    if (!control) throw ScriptError("unknown control " + WrittenForm(name));
    return *control;
}

vcl::TWinControl& ScriptSession::WinControl(const Word& name) const {
    auto* control = dynamic_cast<vcl::TWinControl*>(&Control(name));
    if (!control) throw ScriptError(name.text + " cannot hold the focus");
    return *control;
}

vcl::TCustomComboBox& ScriptSession::ComboBox(const Word& name) const {
    auto* box = dynamic_cast<vcl::TCustomComboBox*>(&Control(name));
    if (!box) throw ScriptError(name.text + " takes no input: it is not a combo box");
    return *box;
}

const vcl::PropertyInfo& ScriptSession::Property(const vcl::TComponent& control, const Word& name) {
    const vcl::PropertyInfo* property = control.FindProperty(name.text);
    // Not stored (a form file nests a control in its parent), but a script
    // places controls with it.
    if (!property && dynamic_cast<const vcl::TControl*>(&control) && name.text == kParentProperty)
        property = &vcl::TControl::ParentProperty();
    if (!property) throw ScriptError(std::string(control.ClassName()) + " has no property " + WrittenForm(name));
    return *property;
}

vcl::TComponent* ScriptSession::Reference(const vcl::PropertyInfo& property, std::span<const Word> words) const {
    if (words.size() != 1 || words.front().kind != WordKind::Bare)
        throw ScriptError("property " + std::string(property.Name()) + " takes a control's name or nil");
    if (words.front().text == kNoReference) return nullptr;
    return &Control(words.front());
}

const vcl::PropertyInfo& ScriptSession::Event(const vcl::TComponent& control, const Word& name) {
    const vcl::PropertyInfo* property = control.FindProperty(name.text);
    if (!property || property->Kind() != vcl::PropertyKind::Event)
        throw ScriptError(std::string(control.ClassName()) + " has no event " + WrittenForm(name));
    return *property;
}

int ScriptSession::IntArgument(const Word& word, const std::string& what) {
    auto value = word.kind == WordKind::Bare ? hostshared::ParseWholeNumber(word.text) : std::nullopt;
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        throw ScriptError(what + " is a whole number, not " + word.text);
    return static_cast<int>(*value);
}

void ScriptSession::GiveTracingHandler(vcl::TComponent& control, const vcl::PropertyInfo& event) {
    // The form's own tracing method, so that a saved form names it.
    if (auto method = form_->FindMethod(hostshared::TraceMethodName(event.Name()))) {
        event.Set(control, *method);
        return;
    }
    vcl::TComponent* target = &control;
    std::string eventName(event.Name());
    auto trace = [this, target, eventName](vcl::TObject*) { HandleEvent(*target, eventName); };
    event.Set(control, vcl::TNotifyEvent(trace));
}

void ScriptSession::AddReaction(vcl::TComponent& control, const vcl::PropertyInfo& event, std::vector<Word> command,
                                int line) {
    reactions_[{&control, std::string(event.Name())}].push_back({std::move(command), line});
}

void ScriptSession::ClearReactions(const vcl::TComponent& control, const vcl::PropertyInfo& event) {
    reactions_.erase({&control, std::string(event.Name())});
}

void ScriptSession::FreeControl(vcl::TComponent& control) {
    // A container takes the controls in it along.
    std::vector<const vcl::TComponent*> going{&control};
    for (std::size_t i = 0; i < going.size(); ++i)
        if (auto* container = dynamic_cast<const vcl::TWinControl*>(going[i]))
            going.insert(going.end(), container->Controls().begin(), container->Controls().end());
    std::erase_if(reactions_, [&](const auto& entry) {
        return std::find(going.begin(), going.end(), entry.first.first) != going.end();
    });
    // From a handler, the control may be in the middle of an operation: it
    // leaves the form (and so the script's names) at once and goes when the
    // operation returns.
    control.Release();
}

void ScriptSession::HandleEvent(vcl::TComponent& control, const std::string& event) {
    tracer_.Event(control, event);
    auto found = reactions_.find({&control, event});
    if (found == reactions_.end()) return;
    if (handling_.size() >= kMaxHandlerNesting)
        throw ScriptError("event handlers nested too deeply at " + control.Name() + "." + event);
    // A command may add or drop reactions, so the list is walked as it was
    // when the event fired; and each command takes its words from the copy.
    std::vector<Reaction> reactions = found->second;
    handling_.push_back(&control);
    try {
        for (Reaction& reaction : reactions) Execute(reaction.command, reaction.line);
    } catch (ScriptError& error) {
        handling_.pop_back();
        error.AddContextIfNone("run by " + tracer_.NameOf(control) + "." + event);
        throw;
    } catch (...) {
        handling_.pop_back();
        throw;
    }
    handling_.pop_back();
}

}  // namespace formhost
