#pragma once
// The editor of one property in the object inspector, chosen by the
// property's kind: a list of choices for enumerations, Booleans and
// references, a list of names that takes a new one typed for events, a list
// of names with a colour dialog for colours, a line for numbers and
// texts, a multi-line dialog for lists of texts, a plain label for what
// cannot be written. An editor shows a value as text and hands the text the
// user entered to its commit function; it never writes the property itself.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/classes/Property.h"

namespace formdesigner {

class PropertyEditor {
public:
    using Commit = std::function<void(const std::string& text)>;
    virtual ~PropertyEditor() = default;
    // The table owns the widget.
    virtual QWidget* Widget() const = 0;
    // Shows the value's text; never commits.
    virtual void ShowText(const std::string& text) = 0;
    // What a list offers from now on (the form's methods and controls
    // change); other editors pass it by. Never commits.
    virtual void Offer(const std::vector<std::string>& /*choices*/) {}

protected:
    // The receiver of the widget's signals: the table may delete the widget
    // after the editor, so the connections end with the editor.
    QObject* Context() { return &context_; }

private:
    QObject context_;
};

// A list of names that also takes a name typed (a column of a data set),
// whatever the property's kind.
std::unique_ptr<PropertyEditor> MakeNameEditor(const std::vector<std::string>& choices, PropertyEditor::Commit commit);

// `choices` are what a list offers (for an event: the form's methods that fit it).
std::unique_ptr<PropertyEditor> MakePropertyEditor(const vcl::PropertyInfo& property,
                                                   const std::vector<std::string>& choices,
                                                   PropertyEditor::Commit commit);

}  // namespace formdesigner
