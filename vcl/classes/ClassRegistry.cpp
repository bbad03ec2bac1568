#include "vcl/classes/ClassRegistry.h"

#include <map>
#include <memory>

namespace vcl {
namespace {
std::map<std::string, ComponentFactory>& Registry() {
    static std::map<std::string, ComponentFactory> registry;
    return registry;
}
}  // namespace

void RegisterClassFactory(const std::string& className, ComponentFactory allocate) {
    Registry()[className] = std::move(allocate);
}

void UnregisterClassFactory(const std::string& className) { Registry().erase(className); }

bool IsClassRegistered(const std::string& className) { return Registry().count(className) != 0; }

std::vector<std::string> RegisteredClassNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Registry()) names.push_back(name);
    return names;
}

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    auto found = Registry().find(className);
    if (found == Registry().end()) throw EClassNotFound("Class " + className + " not found");
    std::unique_ptr<TComponent> component(found->second());
    component->Create(owner);
    return component.release();
}

std::vector<const PropertyInfo*> ClassPublishedProperties(const std::string& className) {
    auto found = Registry().find(className);
    if (found == Registry().end()) throw EClassNotFound("Class " + className + " not found");
    std::unique_ptr<TComponent> allocated(found->second());
    return allocated->PublishedProperties();
}

}  // namespace vcl
