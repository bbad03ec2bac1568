#pragma once
// Published properties.
//
// A class publishes a property with one declaration beside its fields:
//
//     VCL_PUBLISHED(TDataType, DataType, vcl::Reads(&Self::FDataType),
//                   vcl::Writes(&Self::SetDataType), vcl::Default(dtString));
//
// That one line gives application code natural syntax (`box->DataType =
// dtInteger;` runs SetDataType, `TDataType t = box->DataType;` reads the
// field) and enters a type-erased descriptor, PropertyInfo, into the object's
// list of published properties, which form streaming and the designer read.
// The list is in the host's property order: ancestors' properties first, in
// declaration order; a class that publishes a property again under an
// inherited name takes the inherited one's place.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "vcl/classes/Event.h"
#include "vcl/classes/Object.h"
#include "vcl/classes/StringList.h"
#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl {

/// Component: a reference to another component of the form, stored by its
/// name.
enum class PropertyKind { Integer, Real, Boolean, Enumeration, Color, Text, Event, TextList, Component };

class TComponent;

/// A property value without its type: integers, enumeration ordinals and
/// colours travel as int64, lists of texts as a StringList, references as
/// TComponent*.
using PropertyValue = std::variant<std::int64_t, Extended, bool, String, TNotifyEvent, StringList, TComponent*>;

/// An enumeration publishes the names of its members through an overload of
/// EnumMemberNames found by argument-dependent lookup.
///@{
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumMemberNames(e) } -> std::convertible_to<std::span<const char* const>>;
};
///@}

/// How a property type travels as a PropertyValue. Specialised for the
/// library's own types (colours, string lists) where they are declared.
///@{
template <class T, class = void>
struct PropertyTraits;
///@}

/// std::int32_t travels as a PropertyValue of kind Integer; FromValue raises EPropertyError for a value of another kind.
template <>
struct QUELT_API PropertyTraits<std::int32_t> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::Integer;
    /// The value as it travels, and back.
    ///@{
    static PropertyValue ToValue(std::int32_t v) { return std::int64_t{v}; }
    static std::int32_t FromValue(const PropertyValue& v);
    ///@}
};
/// Extended travels as a PropertyValue of kind Real; FromValue raises EPropertyError for a value of another kind.
template <>
struct QUELT_API PropertyTraits<Extended> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::Real;
    /// The value as it travels, and back.
    ///@{
    static PropertyValue ToValue(Extended v) { return v; }
    static Extended FromValue(const PropertyValue& v);
    ///@}
};
/// bool travels as a PropertyValue of kind Boolean; FromValue raises EPropertyError for a value of another kind.
template <>
struct QUELT_API PropertyTraits<bool> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::Boolean;
    /// The value as it travels, and back.
    ///@{
    static PropertyValue ToValue(bool v) { return v; }
    static bool FromValue(const PropertyValue& v);
    ///@}
};
/// String travels as a PropertyValue of kind Text; FromValue raises EPropertyError for a value of another kind.
template <>
struct QUELT_API PropertyTraits<String> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::Text;
    /// The value as it travels, and back.
    ///@{
    static PropertyValue ToValue(const String& v) { return v; }
    /// The value's own text: a long text reaches the setter without a copy.
    static const String& FromValue(const PropertyValue& v);
    ///@}
};
/// TNotifyEvent travels as a PropertyValue of kind Event; FromValue raises EPropertyError for a value of another kind.
template <>
struct QUELT_API PropertyTraits<TNotifyEvent> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::Event;
    /// The value as it travels, and back.
    ///@{
    static PropertyValue ToValue(const TNotifyEvent& v) { return v; }
    static TNotifyEvent FromValue(const PropertyValue& v);
    ///@}
};

/// Checks an enumeration ordinal against the number of members; raises
/// EPropertyError otherwise.
QUELT_API std::int64_t CheckedOrdinal(const PropertyValue& v, std::size_t memberCount);

/// A named enumeration travels as its ordinal; FromValue raises EPropertyError
/// for an ordinal without a member.
template <NamedEnum E>
struct PropertyTraits<E> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::Enumeration;
    /// The value as it travels, and back.
    ///@{
    static PropertyValue ToValue(E v) { return static_cast<std::int64_t>(v); }
    static E FromValue(const PropertyValue& v) {
        return static_cast<E>(CheckedOrdinal(v, EnumMemberNames(E{}).size()));
    }
    ///@}
};

/// The name of an enumeration member, or its ordinal in digits when it has none.
///@{
template <NamedEnum E>
String EnumName(E value) {
    auto names = EnumMemberNames(value);
    auto ordinal = static_cast<std::size_t>(value);
    return ordinal < names.size() ? String(names[ordinal]) : std::to_string(ordinal);
}
///@}

/// Names for some values of an integer-valued property type, as colours have
/// ("clWindow"): the type's traits supply it, and form streaming and the
/// designer use it without knowing the type.
struct QUELT_API IdentMap {
    /// The name of a value, if it has one; the value of a name, if it is one.
    ///@{
    std::optional<std::string> (*toIdent)(std::int64_t value);
    std::optional<std::int64_t> (*fromIdent)(const std::string& ident);
    ///@}
    /// Every name, in the type's own order, for a designer's list of choices.
    std::vector<std::string> (*allIdents)();
};

/// A property type whose traits name some of its values.
template <class T>
concept HasIdentMap = requires {
    { PropertyTraits<T>::identMap } -> std::convertible_to<const IdentMap&>;
};

class TPersistent;

/// What a program, the form streaming and the designer know of one published property of a class: its name, its
/// type, whether it can be written, its declared default, and how to read and write it on an object as a neutral
/// value.
///
/// One descriptor exists per property of a class, for the whole program: a
/// static of the class, never copied; objects refer to it. Reading one is
/// safe from any thread that may touch the object.
class QUELT_API PropertyInfo {
public:
    /// A descriptor; `enumNames` and `idents` outlive it (they are statics).
    PropertyInfo(const char* name, PropertyKind kind, std::span<const char* const> enumNames,
                 const IdentMap* idents = nullptr)
        : name_(name), kind_(kind), enumNames_(enumNames), idents_(idents) {}
    PropertyInfo(const PropertyInfo&) = delete;
    PropertyInfo& operator=(const PropertyInfo&) = delete;
    virtual ~PropertyInfo() = default;

    /// The name, as code and form files spell it, and the kind of its values.
    ///@{
    std::string_view Name() const { return name_; }
    PropertyKind Kind() const { return kind_; }
    ///@}
    /// The member names, for an enumeration; empty otherwise.
    std::span<const char* const> EnumNames() const { return enumNames_; }
    /// The names of some of the type's values (colours), or null.
    const IdentMap* Idents() const { return idents_; }

    /// Without a writer; with a declared default.
    ///@{
    virtual bool ReadOnly() const = 0;
    virtual bool HasDefault() const = 0;
    ///@}
    /// Whether form files store the object's value at all: a property whose
    /// value the file holds in another way (a control's parent is the object
    /// it is nested in) or whose usual value follows from the file (a tab
    /// order that is the order of reading) is not stored.
    virtual bool IsStored(const TPersistent& object) const = 0;
    /// Whether the object's value equals the declared default.
    virtual bool EqualsDefault(const TPersistent& object) const = 0;
    /// The declared default as a value, or nothing for a property without one.
    virtual std::optional<PropertyValue> DefaultValue() const = 0;

    /// Whether a reference (kind Component) may name the component: it is of the class the property refers to.
    /// False for other kinds.
    virtual bool Accepts(const TComponent& /*component*/) const { return false; }

    /// Reads through the property's reader; raises nothing of its own.
    virtual PropertyValue Get(const TPersistent& object) const = 0;
    /// Writes through the property's writer; raises EPropertyError for a
    /// read-only property or a value of the wrong kind.
    virtual void Set(TPersistent& object, const PropertyValue& value) const = 0;
    /// Writes as Set does, handing a text over to the writer instead of a
    /// copy of it (a writer that takes its text by value keeps it without
    /// one); `value` is left valid but unspecified. Other kinds are Set.
    virtual void Take(TPersistent& object, PropertyValue&& value) const { Set(object, value); }

private:
    const char* name_;
    PropertyKind kind_;
    std::span<const char* const> enumNames_;
    const IdentMap* idents_;
};

/// The parts of a property declaration. Each has a constructor (rather than
/// being a plain aggregate) so that `vcl::Reads(&Self::F)` deduces its type
/// with every compiler we build with.
///@{
/// The property's reader.
template <class M>
struct Reads {
    /// Reads through `m`.
    explicit constexpr Reads(M m) : member(m) {}
    M member;  ///< a field or a getter
};
/// The property's writer; a property without one is read-only.
template <class M>
struct Writes {
    /// Writes through `m`.
    explicit constexpr Writes(M m) : member(m) {}
    M member;  ///< a field or a setter
};
/// The property's declared default, which form files leave out.
template <class V>
struct Default {
    /// The declared default `v`.
    explicit constexpr Default(V v) : value(v) {}
    V value;  ///< the default
};
///@}
/// Whether the value is stored: a constant, or a member function of the
/// object that decides.
///@{
template <class M>
struct Stored {
    /// Stored as `m` says.
    explicit constexpr Stored(M m) : decides(m) {}
    M decides;  ///< true, false, or a member function
};
///@}

/// The descriptor of a property of type T of class Owner, made by
/// VCL_PUBLISHED and VCL_PROPERTY from the declaration's parts.
template <class Owner, class T>
class TypedProperty final : public PropertyInfo {
public:
    /// The descriptor of property `name`, read through `reads`, with any of
    /// Writes, Default and Stored after it.
    template <class R, class... Parts>
    TypedProperty(const char* name, Reads<R> reads, Parts... parts)
        : PropertyInfo(name, PropertyTraits<T>::kind, EnumNamesOf(), IdentsOf()), reader_(MakeReader(reads.member)) {
        (Apply(parts), ...);
    }

    /// Reads through the reader.
    T GetTyped(const Owner& owner) const { return reader_(const_cast<Owner&>(owner)); }
    /// Writes through the writer; raises EPropertyError for a read-only
    /// property, and whatever the writer raises. A writer may call out to
    /// handlers, which may release the object.
    void SetTyped(Owner& owner, const T& value) const {
        if (!writer_) throw EPropertyError("Property " + std::string(Name()) + " is read-only");
        OperationGuard writing(owner);
        writer_(owner, value);
    }

    /// PropertyInfo, for this type.
    ///@{
    bool ReadOnly() const override { return !writer_; }
    bool HasDefault() const override { return default_.has_value(); }
    bool IsStored(const TPersistent& object) const override { return !stored_ || stored_(Cast(object)); }
    bool EqualsDefault(const TPersistent& object) const override {
        if constexpr (std::equality_comparable<T>) {
            return default_ && GetTyped(Cast(object)) == *default_;
        } else {
            return false;
        }
    }
    std::optional<PropertyValue> DefaultValue() const override {
        if (!default_) return std::nullopt;
        return PropertyTraits<T>::ToValue(*default_);
    }
    bool Accepts(const TComponent& component) const override {
        if constexpr (PropertyTraits<T>::kind == PropertyKind::Component) {
            return PropertyTraits<T>::Fits(component);
        } else {
            return false;
        }
    }
    PropertyValue Get(const TPersistent& object) const override {
        return PropertyTraits<T>::ToValue(GetTyped(Cast(object)));
    }
    void Set(TPersistent& object, const PropertyValue& value) const override {
        if (!writer_) throw EPropertyError("Property " + std::string(Name()) + " is read-only");
        SetTyped(Cast(object), PropertyTraits<T>::FromValue(value));
    }
    void Take(TPersistent& object, PropertyValue&& value) const override {
        if constexpr (kTakesText) {
            String* text = std::get_if<String>(&value);
            if (text && taker_) {
                Owner& owner = Cast(object);
                OperationGuard writing(owner);
                taker_(owner, std::move(*text));
                return;
            }
        }
        Set(object, value);
    }
    ///@}

private:
    static std::span<const char* const> EnumNamesOf() {
        if constexpr (NamedEnum<T>)
            return EnumMemberNames(T{});
        else
            return {};
    }
    static const IdentMap* IdentsOf() {
        if constexpr (HasIdentMap<T>)
            return &PropertyTraits<T>::identMap;
        else
            return nullptr;
    }
    static const Owner& Cast(const TPersistent& object) { return static_cast<const Owner&>(object); }
    static Owner& Cast(TPersistent& object) { return static_cast<Owner&>(object); }

    template <class M>
    static std::function<T(Owner&)> MakeReader(M member) {
        return [member](Owner& owner) -> T { return std::invoke(member, owner); };
    }
    template <class M>
    void Apply(Writes<M> writes) {
        M member = writes.member;
        if constexpr (std::is_member_object_pointer_v<M>) {
            writer_ = [member](Owner& owner, const T& value) { std::invoke(member, owner) = value; };
            if constexpr (kTakesText) taker_ = [member](Owner& owner, T&& value) { std::invoke(member, owner) = std::move(value); };
        } else {
            writer_ = [member](Owner& owner, const T& value) { std::invoke(member, owner, value); };
            if constexpr (kTakesText) taker_ = [member](Owner& owner, T&& value) { std::invoke(member, owner, std::move(value)); };
        }
    }
    template <class V>
    void Apply(Default<V> declared) {
        default_ = static_cast<T>(declared.value);
    }
    template <class M>
    void Apply(Stored<M> stored) {
        M decides = stored.decides;
        if constexpr (std::is_same_v<M, bool>) {
            stored_ = [decides](const Owner&) { return decides; };
        } else {
            stored_ = [decides](const Owner& owner) { return std::invoke(decides, owner); };
        }
    }

    // Only a text is worth handing over; for other types nothing is kept.
    static constexpr bool kTakesText = std::is_same_v<T, String>;
    using Taker = std::conditional_t<kTakesText, std::function<void(Owner&, T&&)>, std::nullptr_t>;

    std::function<T(Owner&)> reader_;
    std::function<void(Owner&, const T&)> writer_;
    Taker taker_{};
    std::optional<T> default_;
    std::function<bool(const Owner&)> stored_;
};

/// The published property as a member of the object: reading converts to the
/// value, assigning runs the writer.
/// Whether a property is published (stored, shown in the designer) or only
/// public (code access with the same syntax).
enum class Visibility { Published, Public };

/// A property as code uses it: `box->Max = 10` writes it through its writer and `box->Max()` reads it through its
/// reader. Each VCL_PUBLISHED or VCL_PROPERTY declaration makes one member of this type.
template <class Owner, class T>
class Property {
public:
    /// The member of `owner` for the property `info`; a published one is
    /// entered into the owner's list of published properties.
    Property(Owner* owner, const TypedProperty<Owner, T>& info, Visibility visibility = Visibility::Published);
    Property(const Property&) = delete;

    /// Reads and writes the value, as TypedProperty::GetTyped and
    /// TypedProperty::SetTyped (which may raise).
    ///@{
    T Get() const { return info_.GetTyped(*owner_); }
    void Set(const T& value) { info_.SetTyped(*owner_, value); }

    operator T() const { return Get(); }  // NOLINT: natural read syntax
    T operator()() const { return Get(); }
    Property& operator=(const T& value) {
        Set(value);
        return *this;
    }
    Property& operator=(const Property& other) {
        Set(other.Get());
        return *this;
    }
    ///@}
    /// Members of an object-valued property (Items->Add).
    auto operator->() const requires std::is_pointer_v<T> { return Get(); }

    /// Compares the value read.
    friend bool operator==(const Property& p, const T& value) { return p.Get() == value; }

    /// The descriptor.
    const PropertyInfo& Info() const { return info_; }

private:
    Owner* owner_;
    const TypedProperty<Owner, T>& info_;
};

/// Two properties of one value type compare by value, whichever their owners
/// (`box->Color == box->DisabledColor`).
///@{
template <class Owner, class OtherOwner, class T>
bool operator==(const Property<Owner, T>& p, const Property<OtherOwner, T>& q) {
    return p.Get() == q.Get();
}
///@}

template <class Owner, class T>
Property<Owner, T>::Property(Owner* owner, const TypedProperty<Owner, T>& info, Visibility visibility)
    : owner_(owner), info_(info) {
    if (visibility == Visibility::Published) owner->Publish(info);
}

}  // namespace vcl

// A property's descriptor is one object in the process, made by the first
// module loaded that defines its accessor: the library for its own classes,
// a package for its own. The accessor is inline, and an inline function is
// hidden in every module (-fvisibility-inlines-hidden) while its static is
// shared across them; so without this each module ran its own copy of the
// accessor, and the first to call it built the shared descriptor with its
// own code (its virtual table, its readers and writers). A package that
// made a library control first left the library's descriptor pointing into
// the package's code, which was gone once the package was unloaded.
//
// So the accessor is a function of its own, never inlined, and exported:
// the dynamic linker binds every module's call to the first definition
// loaded, and the descriptor is built by that module's code alone.
#if defined(__GNUC__) || defined(__clang__)
#define VCL_PROPERTY_DESCRIPTOR_LINKAGE QUELT_API __attribute__((noinline))
#else
#define VCL_PROPERTY_DESCRIPTOR_LINKAGE
#endif

// Declares a published property: see the top of this file. Must follow
// VCL_CLASS in the class, which names `Self`.
#define VCL_PUBLISHED(Type, Name, ...)                                                                           \
    VCL_PROPERTY_DESCRIPTOR_LINKAGE                                                                              \
    static const ::vcl::TypedProperty<Self, Type>& Name##Property() {                                            \
        static const ::vcl::TypedProperty<Self, Type> info(#Name, __VA_ARGS__);                                  \
        return info;                                                                                             \
    }                                                                                                            \
    static constexpr int Name##Slot = VCL_PUBLISHED_SO_FAR() + 1;                                                \
    static_assert(Name##Slot < ::vcl::kPublishedRanks, "too many properties published by one class");            \
    static ::vcl::PublishedSlot<Name##Slot> LastPublished(::vcl::PublishedRank<Name##Slot>);                     \
    static const ::vcl::PropertyInfo& PublishedIn(::vcl::PublishedSlot<Name##Slot>) { return Name##Property(); } \
    ::vcl::Property<Self, Type> Name { this, Name##Property() }

// Declares a public property that is not published: the same syntax for code,
// but neither stored nor shown in the designer.
#define VCL_PROPERTY(Type, Name, ...)                                           \
    VCL_PROPERTY_DESCRIPTOR_LINKAGE                                             \
    static const ::vcl::TypedProperty<Self, Type>& Name##Property() {           \
        static const ::vcl::TypedProperty<Self, Type> info(#Name, __VA_ARGS__); \
        return info;                                                            \
    }                                                                           \
    ::vcl::Property<Self, Type> Name { this, Name##Property(), ::vcl::Visibility::Public }
