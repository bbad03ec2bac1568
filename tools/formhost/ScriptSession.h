#pragma once
// What a running script works on: its form with the controls it made, the
// trace, and the commands that event handlers run besides tracing.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "InputDelivery.h"
#include "ScriptLexer.h"
#include "quelt/hostshared/FormFiles.h"
#include "quelt/hostshared/Tracer.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"

namespace formhost {

using hostshared::TraceCategory;
using hostshared::TraceCategoryFromName;
using hostshared::Tracer;

class ScriptSession {
public:
    explicit ScriptSession(Tracer& tracer);
    // Destroys the form and its controls before anything they call back into.
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    vcl::TForm& Form() { return *form_; }
    // Puts a form read from a file in the place of the script's form; the
    // controls of the old one go, with what the session kept for them.
    void ReplaceForm(std::unique_ptr<vcl::TForm> form);
    // Gives a form the tracing methods that stored events name.
    void OfferTraceMethods(vcl::TForm& form);
    // How a form file is read for the script: with those methods.
    hostshared::FormReading TracedFormReading();
    Tracer& Trace() { return tracer_; }
    // Where the user commands go: the input model unless a window plays
    // them (nullptr goes back to the model).
    InputDelivery& Input() { return *input_; }
    void SetInput(InputDelivery* input) { input_ = input ? input : &modelInput_; }

    // Runs one command; `words` begin with the command's name. A ScriptError
    // leaves with `line` unless a nested command gave it its own.
    // The command may take the words' texts.
    void Execute(std::span<Word> words, int line);
    // Raises a ScriptError unless the words are a known command with the
    // right number of words.
    static void CheckCommand(std::span<const Word> words);

    // Look-ups that raise a ScriptError when the script names something that
    // is not there.
    vcl::TComponent& Control(const Word& name) const;
    vcl::TWinControl& WinControl(const Word& name) const;
    vcl::TCustomComboBox& ComboBox(const Word& name) const;
    // A published property, or a control's Parent.
    static const vcl::PropertyInfo& Property(const vcl::TComponent& control, const Word& name);
    // The value of a reference: a control of the form by name, or nil.
    vcl::TComponent* Reference(const vcl::PropertyInfo& property, std::span<const Word> words) const;
    static const vcl::PropertyInfo& Event(const vcl::TComponent& control, const Word& name);
    // A bare whole number that fits an int; `what` names it in the message.
    static int IntArgument(const Word& word, const std::string& what);

    // Event handlers: tracing, then the commands added with `on`.
    void GiveTracingHandler(vcl::TComponent& control, const vcl::PropertyInfo& event);
    void AddReaction(vcl::TComponent& control, const vcl::PropertyInfo& event, std::vector<Word> command, int line);
    void ClearReactions(const vcl::TComponent& control, const vcl::PropertyInfo& event);
    // Destroys a control made by the script, with what the session kept for
    // it; a control whose operation is running goes when it returns, but is
    // unknown to the script at once.
    void FreeControl(vcl::TComponent& control);

private:
    struct Reaction {
        std::vector<Word> command;
        int line;
    };
    using EventKey = std::pair<const vcl::TComponent*, std::string>;

    void HandleEvent(vcl::TComponent& control, const std::string& event);

    Tracer& tracer_;
    ModelInput modelInput_;
    InputDelivery* input_ = &modelInput_;
    std::unique_ptr<vcl::TForm> form_;
    std::map<EventKey, std::vector<Reaction>> reactions_;
    // The controls whose handlers are running, innermost last.
    std::vector<const vcl::TComponent*> handling_;
};

}  // namespace formhost
