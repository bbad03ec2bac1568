#pragma once
// Form files as the host program reads and writes them.
//
// The host's form offers one method per event to the events of stored forms,
// "Trace" followed by the event's name (TraceOnChange, TraceOnExit, ...): a
// script's tracing handlers are these methods, so a saved form names them and
// reads back with them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls/Form.h"

namespace formhost {

// The events whose methods every host form offers: those that the classes
// in the class registry publish.
std::vector<std::string> TracedEvents();
std::string TraceMethodName(std::string_view event);

// Reads a form file into a new form; `prepare` registers the form's methods
// before the stored properties are applied. Raises vcl::Exception (an
// EFormError names the file and line); nothing of the half-read form stays.
std::unique_ptr<vcl::TForm> ReadFormFile(const std::string& path, const std::function<void(vcl::TForm&)>& prepare);

// The text of the form and the controls it owns.
std::string FormFileText(const vcl::TForm& form);

}  // namespace formhost
