#pragma once
// Names of the components a designer makes.

#include <set>
#include <string>
#include <string_view>

#include "vcl/classes/Component.h"

namespace formdesigner {

// The published property every component's name is written through.
inline constexpr std::string_view kNameProperty = "Name";

// The class name without its leading "T" and the smallest number from 1 on
// that no component of the form (nor the form itself) carries yet:
// TQueltDataEntry gives QueltDataEntry1, then QueltDataEntry2.
std::string UniqueComponentName(const vcl::TComponent& form, std::string_view className);
// The same, also passing over the names in `alsoTaken` (any case): names
// given to components not on the form yet.
std::string UniqueComponentName(const vcl::TComponent& form, std::string_view className,
                                const std::set<std::string>& alsoTaken);
// Whether the form or a component of it carries the name, or `alsoTaken`
// holds it (any case).
bool ComponentNameTaken(const vcl::TComponent& form, const std::string& name,
                        const std::set<std::string>& alsoTaken = {});
// The name as `alsoTaken` holds it.
std::string NameKey(const std::string& name);

// The class as people read it, in words: without its leading "T", split
// where a word begins, later words in lower case but for a run of capitals
// (TGroupBox gives "Group box", TDBNavigator "DB navigator"). The "T" goes
// only before a capital.
std::string ReadableClassName(std::string_view className);

// Why the name cannot be the component's new name on its form, or empty
// when it can: an identifier that the form's text reads back as one, not
// used by another component of the form.
std::string NameRefusal(const vcl::TComponent& component, const std::string& name);

}  // namespace formdesigner
