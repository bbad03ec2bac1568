#include "vcl/classes/Component.h"

#include <algorithm>
#include <cctype>

namespace vcl {

TComponent::~TComponent() {
    FComponentState.Include(csDestroying);
    while (!FComponents.empty()) delete FComponents.back();  // each leaves the list itself
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Create(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* component : FComponents)
        if (component->FName == name) return component;
    return nullptr;
}

void TComponent::SetLoading(bool loading) {
    if (loading) FComponentState.Include(csLoading);
    else FComponentState.Exclude(csLoading);
}

void TComponent::SetDesigning(bool designing) {
    if (designing) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
}

void TComponent::Loaded() {}

void TComponent::SetName(const String& value) {
    if (value == FName) return;
    bool identifier = !value.empty() && !std::isdigit(static_cast<unsigned char>(value[0])) &&
                      std::all_of(value.begin(), value.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                      });
    if (!value.empty() && !identifier) throw EComponentError("'" + value + "' is not a valid component name");
    if (FOwner && FOwner->FindComponent(value))
        throw EComponentError("A component named " + value + " already exists");
    FName = value;
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    FComponents.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    std::erase(FComponents, component);
    component->FOwner = nullptr;
}

}  // namespace vcl
