#pragma once
// The class registry: creates components by class name, as form reading and
// the designer do.

#include <functional>
#include <string>
#include <vector>

#include "vcl/classes/Component.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

using ComponentFactory = std::function<TComponent*()>;

/// Registers a class under its class name; a name registered again is
/// replaced (a package that is loaded again brings its class again).
///@{
void RegisterClassFactory(const std::string& className, ComponentFactory allocate);
void UnregisterClassFactory(const std::string& className);
bool IsClassRegistered(const std::string& className);
std::vector<std::string> RegisteredClassNames();
///@}

template <class T>
void RegisterClass() {
    RegisterClassFactory(T::StaticClassName, [] { return new T(); });
}

/// Allocates an object of the named class with cleared storage and runs its
/// Create with the owner. Raises EClassNotFound for an unknown name. If Create
/// raises, the half-made object is destroyed and the error passes on.
TComponent* CreateComponent(const std::string& className, TComponent* owner);

/// The published properties of the named class, in the host's property
/// order, without making a component of it: the descriptors are the class's
/// own, and an object that is only allocated does nothing observable. Raises
/// EClassNotFound for an unknown name.
std::vector<const PropertyInfo*> ClassPublishedProperties(const std::string& className);

}  // namespace vcl
