#include "vcl/classes/Component.h"

#include "vcl/rtl/CharClasses.h"
#include "vcl/rtl/SysUtils.h"

namespace vcl {
namespace {
// A component name is an identifier, and names compare as identifiers do,
// without regard to case: the key under which an owner indexes a name.
String NameKey(std::string_view name) { return LowerCase(String(name)); }
}  // namespace

TComponent::~TComponent() {
    FComponentState.Include(csDestroying);
    while (TComponent* last = FComponents.Last()) last->Release();  // each leaves the list itself
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Create(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

const std::vector<TComponent*>& TComponent::Components() const { return FComponents.Items(); }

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
    for (TComponent* component : FComponents.Items()) component->SetDesigning(designing);
}

void TComponent::Loaded() {}

std::vector<TComponent*> TComponent::StoredChildren() const {
    std::vector<TComponent*> children;
    for (TComponent* owned : Components())
        if (!owned->GetParentComponent()) children.push_back(owned);
    return children;
}

void TComponent::SetName(const String& value) {
    if (value == FName) return;
    if (!value.empty() && !IsIdentifier(value)) throw EComponentError("'" + value + "' is not a valid component name");
    // The lookup ignores case, so renaming edit1 to Edit1 finds the component itself, which is
    // allowed.
    TComponent* same = FOwner ? FOwner->FindComponent(value) : nullptr;
    if (same && same != this) throw EComponentError("A component named " + value + " already exists");
    // The index key is made from FName, so the old entry must go before the name changes.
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
    // Index keeps an entry already there, so the key may belong to another component of the same
    // name, whose entry must stay.
    if (found != FNameIndex.end() && found->second == component) FNameIndex.erase(found);
}

void TComponent::Notification(TComponent*, TOperation) {}

// Detaches the component without freeing it; its destructor later finds no owner and does not
// remove it twice.
void TComponent::ReleaseDeferred() {
    FComponentState.Include(csDestroying);
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    FComponents.Append(*component);
    Index(component);
    for (TComponent* told = this; told; told = told->FOwner) told->Notification(component, opInsert);
    // A component made on a form in the designer is designed from its
    // creation on, as are the components it makes in turn.
    if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
}

void TComponent::RemoveComponent(TComponent* component) {
    Unindex(component);
    FComponents.Remove(*component);
    component->FOwner = nullptr;
    for (TComponent* told = this; told; told = told->FOwner) told->Notification(component, opRemove);
}

}  // namespace vcl
