#pragma once
// Form files as the host program and the designer read and write them.
//
// Their forms offer one method per event to the events of stored forms,
// "Trace" followed by the event's name (TraceOnChange, TraceOnExit, ...): a
// script's tracing handlers are these methods, so a saved form names them and
// reads back with them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls/Form.h"

namespace hostshared {

// The events whose methods every host form offers: those that the classes
// in the class registry publish.
std::vector<std::string> TracedEvents();
std::string TraceMethodName(std::string_view event);
// The names of those methods, one per traced event.
std::vector<std::string> TraceMethodNames();

// What a tracing method does when its event fires: told the component that
// sent it and the event's name.
using TracedEventHandler = std::function<void(vcl::TComponent& sender, const std::string& event)>;
// Registers the tracing methods with the form; without a handler they do
// nothing (a form being designed, a form only converted).
void OfferTracingMethods(vcl::TForm& form, const TracedEventHandler& handler = {});

// A handler of the form's own: a method name that a user gave an event (in
// the designer) and that is none of the tracing methods. The form has no code
// of its own, so the handler does what the form's tracing method of that
// event does, under its own name, which a saved form stores.
vcl::TNotifyEvent OwnHandler(const vcl::TForm& form, std::string_view event, const std::string& name);
// The method names that fit the event: its own tracing method and the form's
// own handlers that events of its components name, each once, in order.
std::vector<std::string> HandlersFitting(const vcl::TForm& form, std::string_view event);

// A stored property that a tolerant reading left out: the class, as this
// class library has it, does not publish it (a form written by another
// generation).
struct DroppedProperty {
    std::string component;
    std::string className;
    std::string property;
    int line = 0;
    bool operator==(const DroppedProperty&) const = default;
};

// How a form being read is made ready before its stored properties apply:
// whether it is designed, and the methods its events may name. With
// `dropped`, stored properties that a registered class does not publish are
// left out and listed there, in stored order, instead of refusing the form;
// only the designer reads this way, the host's verbs stay strict.
struct FormReading {
    bool designing = false;
    std::function<void(vcl::TForm&)> offerMethods;
    std::vector<DroppedProperty>* dropped = nullptr;
    // The form's FileFolder, given before its components are read (a
    // database opens as its connection is read).
    std::string fileFolder = {};
};

// Reads a form's stored text into a new form; `label` names the text in
// errors. When the reading offers methods, an event that names one the form
// does not offer gets the form's own handler of that name. Raises vcl::Exception (an EFormError names the label, the line and
// the reason); nothing of the half-read form stays.
std::unique_ptr<vcl::TForm> FormFromText(const std::string& text, const std::string& label, const FormReading& reading);
// The same for a form file, read whole within the input limit. The form's
// FileFolder is the file's folder (FormFileFolder), so that a relative
// database name in it is found beside the file, as it is read and after.
std::unique_ptr<vcl::TForm> ReadFormFile(const std::string& path, const FormReading& reading);
// The absolute folder of a form file: what a relative file name in the form
// is relative to.
std::string FormFileFolder(const std::string& path);

// The text of the form and the controls it owns.
std::string FormFileText(const vcl::TForm& form);

}  // namespace hostshared
