// on, off, unhandle: what the event handlers of the script's controls do.

#include <iterator>

#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "ScriptSession.h"

namespace formhost::commands {

void On(const CommandCall& call) {
    vcl::TComponent& control = call.session.Control(call.args[0]);
    const vcl::PropertyInfo& event = ScriptSession::Event(control, call.args[1]);
    std::span<Word> command = call.args.subspan(2);
    // A wrong command is the `on` line's fault, found now rather than when
    // the event first fires.
    ScriptSession::CheckCommand(command);
    // An event left without a handler gets its tracing one back, so that the
    // command has something to run after.
    if (!std::get<vcl::TNotifyEvent>(event.Get(control)).Assigned()) call.session.GiveTracingHandler(control, event);
    call.session.AddReaction(control, event, {std::make_move_iterator(command.begin()), std::make_move_iterator(command.end())},
                             call.line);
}

void Off(const CommandCall& call) {
    vcl::TComponent& control = call.session.Control(call.args[0]);
    const vcl::PropertyInfo& event = ScriptSession::Event(control, call.args[1]);
    call.session.ClearReactions(control, event);
    call.session.GiveTracingHandler(control, event);
}

void Unhandle(const CommandCall& call) {
    vcl::TComponent& control = call.session.Control(call.args[0]);
    const vcl::PropertyInfo& event = ScriptSession::Event(control, call.args[1]);
    call.session.ClearReactions(control, event);
    event.Set(control, vcl::TNotifyEvent{});
}

}  // namespace formhost::commands
