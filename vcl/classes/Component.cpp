#include "vcl/classes/Component.h"

#include <algorithm>
#include <iterator>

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

// The key under which an owner indexes a name: names compare without regard
// to case.
String NameKey(std::string_view name) { return LowerCase(String(name)); }
}  // namespace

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
    auto found = FNameIndex.find(NameKey(name));
    return found == FNameIndex.end() ? nullptr : found->second;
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
}

void TComponent::Loaded() {}

void TComponent::SetName(const String& value) {
    if (value == FName) return;
    if (!value.empty() && !IsIdentifier(value)) throw EComponentError("'" + value + "' is not a valid component name");
    TComponent* same = FOwner ? FOwner->FindComponent(value) : nullptr;
    if (same && same != this) throw EComponentError("A component named " + value + " already exists");
    if (FOwner) FOwner->Unindex(this);
    FName = value;
    if (FOwner) FOwner->Index(this);
}

void TComponent::Index(TComponent* component) {
    if (!component->FName.empty()) FNameIndex.emplace(NameKey(component->FName), component);
}

void TComponent::Unindex(TComponent* component) {
    if (component->FName.empty()) return;
    auto found = FNameIndex.find(NameKey(component->FName));
    if (found != FNameIndex.end() && found->second == component) FNameIndex.erase(found);
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    FComponents.push_back(component);
    Index(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    Unindex(component);
    // Owners destroy their components newest first, so the search starts there.
    auto found = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (found != FComponents.rend()) FComponents.erase(std::next(found).base());
    component->FOwner = nullptr;
}

}  // namespace vcl
