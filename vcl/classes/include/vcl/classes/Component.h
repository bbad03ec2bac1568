#pragma once
// TComponent: a named object that owns other components and destroys them
// with itself, and that can be stored in and read from a form.
//
// A component that leaves its owner, by being destroyed or by a Release that
// has to wait for its running operation, is out of its owner's list at once,
// and the owner and the owners above it are told (Notification), so that
// none of them keeps a reference to it.

#include <concepts>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vcl/classes/Object.h"
#include "vcl/classes/PlacedList.h"
#include "vcl/classes/Property.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

enum TComponentStateFlag : std::uint8_t {
    csLoading = 1 << 0,    // being read from a stored form
    csDesigning = 1 << 1,  // in the form designer
    csDestroying = 1 << 2,  // being destroyed, or released and waiting for its operation to return
};

enum TOperation : std::uint8_t { opInsert, opRemove };

/// The set of TComponentStateFlag a component is in: being read from a form (csLoading), in the designer
/// (csDesigning), being destroyed (csDestroying).
class QUELT_API TComponentState {
public:
    /// Whether the flag is in the set; puts it in; takes it out.
    ///@{
    bool Contains(TComponentStateFlag flag) const { return (bits_ & flag) != 0; }
    void Include(TComponentStateFlag flag) { bits_ = static_cast<std::uint8_t>(bits_ | flag); }
    void Exclude(TComponentStateFlag flag) { bits_ = static_cast<std::uint8_t>(bits_ & ~flag); }
    ///@}

private:
    std::uint8_t bits_ = 0;
};

/// A named object that owns other components and destroys them with itself, and that can be stored in and read from
/// a form. Components are made with vcl::New<T>(owner), which clears the storage and runs the overridable Create;
/// the owner (or whoever holds an ownerless one) deletes them. Components, like every object of the class library,
/// belong to the thread that drives their form (a program's main thread, Qt's GUI thread in a window) and are not
/// safe to touch from another.
class QUELT_API TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)

public:
    /// Destroys the owned components, newest first, and leaves the owner. An
    /// owned component whose operation is running is released instead: it
    /// leaves at once and goes when its operation returns.
    ~TComponent() override;

    /// The class library's constructor. Enters the component into its owner's
    /// list; the owner destroys it. Descendants call Inherited::Create first.
    virtual void Create(TComponent* AOwner);

    /// The component that owns this one and destroys it, or nullptr.
    TComponent* Owner() const { return FOwner; }
    /// The owned components in creation order.
    ///@{
    const std::vector<TComponent*>& Components() const;
    TComponent* FindComponent(std::string_view name) const;
    ///@}

    /// The states it is in (loading, designing, destroying).
    const TComponentState& ComponentState() const { return FComponentState; }
    /// The host's streaming and designer switch these states. The designing
    /// state reaches the owned components too, and a component inserted into
    /// a designed owner is designed from then on.
    ///@{
    void SetLoading(bool loading);
    void SetDesigning(bool designing);
    ///@}

    /// Called when the component has been read completely from a stored form,
    /// after its loading state has ended.
    virtual void Loaded();

    /// The name by which its owner finds it (FindComponent) and form files refer to it; SetName raises
    /// EComponentError for a name that another component of the owner has.
    VCL_PUBLISHED(String, Name, Reads(&Self::FName), Writes(&Self::SetName));

    /// Where the designer shows a component that is not a control (a data source, a connection): its icon's top
    /// left corner on the form, in pixels. Form files keep it (a component never moved keeps none); a running
    /// form reads it back and makes nothing of it. A control publishes its own Left and Top, its bounds, in these
    /// places in its published list; code that holds a control as a TComponent* reads its bounds through that
    /// list (FindProperty), since these members are not the control's.
    ///@{
    VCL_PUBLISHED(std::int32_t, Left, Reads(&Self::GetDesignLeft), Writes(&Self::SetDesignLeft), Default(0));
    VCL_PUBLISHED(std::int32_t, Top, Reads(&Self::GetDesignTop), Writes(&Self::SetDesignTop), Default(0));
    ///@}

    /// Form files write a component inside the object of its parent component
    /// where it has one (a control inside the container it sits in), else
    /// inside its owner's. The reader tells each component the object it was
    /// nested in, and asks that one who owns what is read inside it.
    ///@{
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* /*parent*/) {}
    ///@}
    /// The components written inside this one's object, in writing order: by
    /// default the owned ones without a parent component.
    virtual std::vector<TComponent*> StoredChildren() const;
    /// The owner of the components read inside this one's object, `root`
    /// being the component the whole document is read into.
    virtual TComponent& ChildOwner(TComponent& /*root*/) { return *this; }

protected:
    /// The writer of Name.
    virtual void SetName(const String& value);

    /// Told when a component enters or leaves this one's list of owned
    /// components, or the list of one of the components it owns.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    /// A released component whose operation is still running leaves its
    /// owner now: the owner no longer finds it, by name or otherwise.
    void ReleaseDeferred() override;

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    /// Keep FNameIndex in step with the owned components' names.
    ///@{
    void Index(TComponent* component);
    void Unindex(TComponent* component);
    ///@}

    std::int32_t GetDesignLeft() const { return FDesignLeft; }
    std::int32_t GetDesignTop() const { return FDesignTop; }
    void SetDesignLeft(std::int32_t value) { FDesignLeft = value; }
    void SetDesignTop(std::int32_t value) { FDesignTop = value; }

    TComponent* FOwner = nullptr;
    /// This component's place in its owner's FComponents.
    std::size_t FPlace = 0;
    /// The owned components in creation order; a component that leaves
    /// costs the same wherever it stands.
    PlacedList<TComponent, &TComponent::FPlace> FComponents;
    /// The owned components by their lower-cased names, so that finding a
    /// name, and refusing a second component of that name, costs the same
    /// however many components there are.
    std::unordered_map<String, TComponent*> FNameIndex;
    String FName;
    TComponentState FComponentState;
    std::int32_t FDesignLeft = 0;
    std::int32_t FDesignTop = 0;
};

/// A reference to a component of class T (a form's active control, a label's
/// focus control): it travels as TComponent*, and a component of another
/// class is refused.
///@{
template <class T>
requires std::derived_from<T, TComponent>
struct PropertyTraits<T*> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::Component;
    /// The value as it travels, and back; FromValue raises EPropertyError for
    /// a value that is not a component of class T.
    ///@{
    static PropertyValue ToValue(T* v) { return static_cast<TComponent*>(v); }
    static T* FromValue(const PropertyValue& v) {
        const auto* held = std::get_if<TComponent*>(&v);
        if (!held) throw EPropertyError("Invalid property value: expected a component");
        if (!*held) return nullptr;
        auto* typed = dynamic_cast<T*>(*held);
        if (!typed)
            throw EPropertyError((*held)->Name() + " is a " + (*held)->ClassName() + ", not a " + T::StaticClassName);
        return typed;
    }
    ///@}
    /// Whether the component may be the value: it is of class T.
    static bool Fits(const TComponent& component) { return dynamic_cast<const T*>(&component) != nullptr; }
};
///@}

/// Allocates a component of class T with cleared storage and runs its Create.
/// The owner destroys it; without an owner, the caller does.
///@{
template <class T>
T* New(TComponent* owner) {
    auto component = std::make_unique<T>();
    component->Create(owner);
    return component.release();
}
///@}

}  // namespace vcl
