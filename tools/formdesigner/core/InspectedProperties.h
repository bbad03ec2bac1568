#pragma once
// What the object inspector shows of a selection, free of Qt: the published
// properties (or events) that every selected component has, the value when
// they all agree, whether a value differs from its declared default, and the
// choices of a property whose values are the form's own methods or controls.
//
// A property is shared when every member publishes one of that name and
// kind; each member is written through its own. The name is a component's
// own, so only a single selection shows it. What places a windowed control
// among its siblings (its tab order and tab stop) means nothing on a form,
// which has no parent; the form keeps them published, but they are not
// shown for it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Selection.h"
#include "vcl/classes/Property.h"

namespace vcl {
class TForm;
}

namespace formdesigner {

// The published properties (or, with `events`, the events) that every
// member shows, in the primary member's order; a name only for one member.
std::vector<const vcl::PropertyInfo*> SharedProperties(const Selection& selection, bool events);

// The value's inspector text when every member has the same, else nothing.
std::optional<std::string> SharedText(const Selection& selection, std::string_view name);

// Whether some member's value differs from the default its class declares;
// false for a property that declares none.
bool DiffersFromDefault(const Selection& selection, std::string_view name);

// What a reference property of the members may name: none (the empty text)
// and the form's components of the class the property refers to (a focus
// control: the windowed controls; a data source: the data sources), other
// than the members, by name.
std::vector<std::string> ReferenceChoices(const vcl::TForm& form, const Selection& selection,
                                          const vcl::PropertyInfo& property);

// The value of a reference entered as a name: the empty text names none.
// Raises PropertyInputError for a name that is no component of the form.
vcl::PropertyValue ReferenceValue(const vcl::TForm& form, const vcl::PropertyInfo& property, const std::string& text);

}  // namespace formdesigner
