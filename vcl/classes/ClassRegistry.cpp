/*
 * Maps class names to factories and to functions that list published properties, so a component
 * can be made or described from its class name alone. Lookups that need an entry raise
 * EClassNotFound for an unknown name; the others accept one.
 */
#include "vcl/classes/ClassRegistry.h"

#include <map>
#include <memory>

namespace vcl {
namespace {
struct Registration {
    ComponentFactory allocate;
    PublishedPropertiesOfClass publishedProperties;
};

// Built on first use, so registrations run during static initialisation find it ready.
std::map<std::string, Registration>& Registry() {
    static std::map<std::string, Registration> registry;
    return registry;
}

const Registration& Registered(const std::string& className) {
    auto found = Registry().find(className);
    if (found == Registry().end()) throw EClassNotFound("Class " + className + " not found");
    return found->second;
}
}  // namespace

void RegisterClassFactory(const std::string& className, ComponentFactory allocate,
                          PublishedPropertiesOfClass publishedProperties) {
    // Registering a name again replaces its entry.
    Registry()[className] = {std::move(allocate), publishedProperties};
}

void UnregisterClassFactory(const std::string& className) { Registry().erase(className); }

bool IsClassRegistered(const std::string& className) { return Registry().count(className) != 0; }

std::vector<std::string> RegisteredClassNames() {
    std::vector<std::string> names;
    for (const auto& [name, registration] : Registry()) names.push_back(name);
    return names;
}

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    // Holds the component until Create returns, so an exception there destroys it.
    std::unique_ptr<TComponent> component(Registered(className).allocate());
    component->Create(owner);
    return component.release();
}

std::vector<const PropertyInfo*> ClassPublishedProperties(const std::string& className) {
    return Registered(className).publishedProperties();
}

}  // namespace vcl
