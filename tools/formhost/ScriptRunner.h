#pragma once
// Runs a script line by line against a session.

#include <functional>
#include <string>

#include "ScriptSession.h"

namespace formhost {

// Runs every line. An exception raised inside a control becomes the trace
// line `error CLASS: MESSAGE` and the script goes on, as an application's
// message loop would; a ScriptError ends the script, with its line.
// `afterEachCommand` runs when a command is done, raised or not. The
// script's text is let go of as its lines are taken.
void RunScript(std::string script, ScriptSession& session, const std::function<void()>& afterEachCommand = {});

}  // namespace formhost
