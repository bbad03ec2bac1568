#include "vcl/classes/Component.h"

#include <algorithm>

#include "vcl/rtl/SysUtils.h"

namespace vcl {
namespace {
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A component name is an identifier: a letter or "_", then letters, digits
// and "_". Names compare as identifiers do, without regard to case.
bool IsIdentifier(const String& name) {
    if (name.empty() || IsAsciiDigit(name[0])) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

bool SameName(std::string_view a, std::string_view b) { return LowerCase(String(a)) == LowerCase(String(b)); }
}  // namespace

TComponent::~TComponent() {
    FComponentState.Include(csDestroying);
    while (!FComponents.empty()) FComponents.back()->Release();  // each leaves the list itself
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Create(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* component : FComponents)
        if (SameName(component->FName, name)) return component;
    return nullptr;
}

void TComponent::SetLoading(bool loading) {
    if (loading)
        FComponentState.Include(csLoading);
    else
        FComponentState.Exclude(csLoading);
}

void TComponent::SetDesigning(bool designing) {
    if (designing)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    for (TComponent* component : FComponents) component->SetDesigning(designing);
}

void TComponent::Loaded() {}

void TComponent::SetName(const String& value) {
    if (value == FName) return;
    if (!value.empty() && !IsIdentifier(value)) throw EComponentError("'" + value + "' is not a valid component name");
    TComponent* same = FOwner ? FOwner->FindComponent(value) : nullptr;
    if (same && same != this) throw EComponentError("A component named " + value + " already exists");
    FName = value;
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::ReleaseDeferred() {
    FComponentState.Include(csDestroying);
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    FComponents.push_back(component);
    for (TComponent* told = this; told; told = told->FOwner) told->Notification(component, opInsert);
    // A component made on a form in the designer is designed from its
    // creation on, as are the components it makes in turn.
    if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
}

void TComponent::RemoveComponent(TComponent* component) {
    std::erase(FComponents, component);
    component->FOwner = nullptr;
    for (TComponent* told = this; told; told = told->FOwner) told->Notification(component, opRemove);
}

}  // namespace vcl
