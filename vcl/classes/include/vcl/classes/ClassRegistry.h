#pragma once
// The class registry: creates components by class name, as form reading and
// the designer do.

#include <functional>
#include <string>
#include <vector>

#include "vcl/classes/Component.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// How the registry allocates an object of a class.
using ComponentFactory = std::function<TComponent*()>;
/// A class's published properties, read from its declarations.
using PublishedPropertiesOfClass = std::vector<const PropertyInfo*> (*)();

/// Registers a class under its class name: how to allocate an object of it
/// and its published properties. A name registered again is replaced (a
/// package that is loaded again brings its class again).
QUELT_API void RegisterClassFactory(const std::string& className, ComponentFactory allocate,
                          PublishedPropertiesOfClass publishedProperties);
/// Takes the class of that name out of the registry; nothing if it is not in.
QUELT_API void UnregisterClassFactory(const std::string& className);
/// Whether a class of that name is registered.
QUELT_API bool IsClassRegistered(const std::string& className);
/// The names of the registered classes, in the order of their names.
QUELT_API std::vector<std::string> RegisteredClassNames();

template <class T>
void RegisterClass() {
    RegisterClassFactory(
        T::StaticClassName, [] { return new T(); }, &T::ClassPublishedProperties);
}

/// Allocates an object of the named class with cleared storage and runs its
/// Create with the owner. Raises EClassNotFound for an unknown name. If Create
/// raises, the half-made object is destroyed and the error passes on.
QUELT_API TComponent* CreateComponent(const std::string& className, TComponent* owner);

/// The published properties of the named class, in the host's property
/// order, as its registration gives them: no object of it is made. Raises
/// EClassNotFound for an unknown name.
QUELT_API std::vector<const PropertyInfo*> ClassPublishedProperties(const std::string& className);

}  // namespace vcl
