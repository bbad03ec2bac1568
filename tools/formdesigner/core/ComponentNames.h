#pragma once
// Names of the components a designer makes.

#include <string>
#include <string_view>

#include "vcl/classes/Component.h"

namespace formdesigner {

// The class name without its leading "T" and the smallest number from 1 on
// that no component of the form (nor the form itself) carries yet:
// TQueltDataEntry gives QueltDataEntry1, then QueltDataEntry2.
std::string UniqueComponentName(const vcl::TComponent& form, std::string_view className);

// Why the name cannot be the component's new name on its form, or empty
// when it can: an identifier, not used by another component of the form.
std::string NameRefusal(const vcl::TComponent& component, const std::string& name);

}  // namespace formdesigner
