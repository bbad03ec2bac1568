#pragma once
// Storing components in form documents and reading them back.
//
// Writing walks the published properties of each component in the host's
// property order: a property equal to its declared default is left out, one
// without a declared default is always written, a read-only one never, and an
// event only when its handler is a method the form registered by name.
//
// Reading creates each component by its class name through the class
// registry, owned by the form, puts it in the loading state, applies each
// stored property through its setter in stored order, and, once all are
// read, ends the loading state and calls each one's Loaded. Events bind only
// to methods the form registered by name. Any error names the file, the line
// and the property, and nothing of the half-read form stays.

#include <functional>
#include <string>

#include "vcl/classes/Component.h"
#include "vcl/classes/FormText.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TForm;

namespace forms {

/// Finds an event's method by name: the form's registered methods.
using MethodLookup = std::function<std::optional<TNotifyEvent>(const std::string& name)>;

/// The document of a form: the form itself and the components it owns, each
/// with the components that it owns in turn as nested objects.
QUELT_API FormObject WriteComponents(const TComponent& root);

/// Reads the children of the document's root object into `owner`, each nested
/// object owned by the component of the object around it, and the root's own
/// properties into `owner` itself. The root's class must be the
/// owner's. Raises EFormError; then every component it had created is gone
/// and the owner's name and properties are as they were before.
QUELT_API void ReadComponents(const FormObject& document, TComponent& owner, const MethodLookup& methods,
                    const std::string& fileName);

}  // namespace forms
}  // namespace vcl
