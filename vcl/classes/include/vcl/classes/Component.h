#pragma once
// TComponent: a named object that owns other components and destroys them
// with itself, and that can be stored in and read from a form.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vcl/classes/Object.h"
#include "vcl/classes/Property.h"

namespace vcl {

enum TComponentStateFlag : std::uint8_t {
    csLoading = 1 << 0,    // being read from a stored form
    csDesigning = 1 << 1,  // in the form designer
    csDestroying = 1 << 2,
};

// A set of TComponentStateFlag.
class TComponentState {
public:
    bool Contains(TComponentStateFlag flag) const { return (bits_ & flag) != 0; }
    void Include(TComponentStateFlag flag) { bits_ = static_cast<std::uint8_t>(bits_ | flag); }
    void Exclude(TComponentStateFlag flag) { bits_ = static_cast<std::uint8_t>(bits_ & ~flag); }

private:
    std::uint8_t bits_ = 0;
};

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)

public:
    // Destroys the owned components, newest first, and leaves the owner.
    ~TComponent() override;

    // The class library's constructor. Enters the component into its owner's
    // list; the owner destroys it. Descendants call Inherited::Create first.
    virtual void Create(TComponent* AOwner);

    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    TComponent* FindComponent(std::string_view name) const;

    const TComponentState& ComponentState() const { return FComponentState; }
    // The host's streaming and designer switch these states.
    void SetLoading(bool loading);
    void SetDesigning(bool designing);

    // Called when the component has been read completely from a stored form,
    // after its loading state has ended.
    virtual void Loaded();

    VCL_PUBLISHED(String, Name, Reads(&Self::FName), Writes(&Self::SetName));

protected:
    virtual void SetName(const String& value);

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Keep FNameIndex in step with the owned components' names.
    void Index(TComponent* component);
    void Unindex(TComponent* component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    // The owned components by their lower-cased names, so that finding a
    // name, and refusing a second component of that name, costs the same
    // however many components there are.
    std::unordered_map<String, TComponent*> FNameIndex;
    String FName;
    TComponentState FComponentState;
};

// Allocates a component of class T with cleared storage and runs its Create.
// The owner destroys it; without an owner, the caller does.
template <class T>
T* New(TComponent* owner) {
    auto component = std::make_unique<T>();
    component->Create(owner);
    return component.release();
}

}  // namespace vcl
