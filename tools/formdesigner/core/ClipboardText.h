#pragma once
// Controls on the clipboard as form text: what a form file holds of them,
// so that the text pastes into another designer, into a text editor, and
// back. A text of several objects one after the other, or a whole form file
// (its controls are taken), pastes alike.

#include <string>
#include <vector>

#include "quelt/hostshared/FormFiles.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/Form.h"

namespace formdesigner {

// The stored text of the components, each with the controls that sit in
// it; a member that sits inside another member goes with that one only.
std::string ComponentsText(const std::vector<vcl::TComponent*>& components);

// The components the text holds, made on the form inside `parent` with
// their stored values: a name the form has already gets a new one after its
// class, references to the text's own components follow the new names, and
// a reference to a component neither in the text nor on the form is left
// out. Each pasted control keeps inside its parent, and moves on by a grid
// step from a control of the parent at the same place. Returns the
// outermost components made, in the text's order. Raises vcl::Exception
// (EFormError with the line) and then makes nothing.
// With `leavingOut`, the stored properties that the classes do not publish
// are left out (ClipboardLeavesOut lists them) instead of refused.
std::vector<vcl::TComponent*> PasteComponents(vcl::TForm& form, vcl::TWinControl& parent, const std::string& text,
                                              const vcl::forms::MethodLookup& methods, bool leavingOut = false);
// The stored properties of the text that a paste leaving out would leave
// out; raises what PasteComponents raises for a text that does not read.
std::vector<hostshared::DroppedProperty> ClipboardLeavesOut(const std::string& text, const vcl::TForm& form);

}  // namespace formdesigner
