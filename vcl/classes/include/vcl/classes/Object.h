#pragma once
// The roots of the class tree: TObject and TPersistent.
//
// Objects of the class library are built in two phases. The C++ constructor
// only gives the object its cleared storage (every field starts as zero, empty,
// false or unassigned) and does nothing observable; the class library's own
// constructor is the overridable `Create`, which therefore runs with full
// overridable dispatch. See TComponent.

#include <string_view>
#include <vector>

#include "vcl/rtl/Generation.h"

namespace vcl {

class PropertyInfo;

/// The root of the class tree. An object is built in two phases: the C++ constructor gives it cleared storage, and
/// the class library's own overridable constructor (Create, for components) gives it its values. ClassName names
/// the object's class as form files and messages do.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class's name as the class library knows it ("TComboBox").
    virtual const char* ClassName() const { return "TObject"; }
};

/// An object whose published properties can be stored in a form file and read back; the published properties of its
/// class are listed in the host's property order.
class TPersistent : public TObject {
public:
    const char* ClassName() const override { return "TPersistent"; }

    // The published properties in the host's property order.
    const std::vector<const PropertyInfo*>& PublishedProperties() const { return published_; }
    const PropertyInfo* FindProperty(std::string_view name) const;

    // Called by each published property as the object is built: a property
    // published again under an inherited name takes the inherited one's place.
    void Publish(const PropertyInfo& property);

private:
    std::vector<const PropertyInfo*> published_;
};

}  // namespace vcl

// Names a class of the library inside its own declaration: its class name and
// `Inherited`, the class it derives from, for calls of inherited operations.
#define VCL_CLASS(Name, Parent)                                            \
public:                                                                    \
    using Inherited = Parent;                                              \
    using Self = Name;                                                     \
    [[maybe_unused]] static constexpr const char* StaticClassName = #Name; \
    const char* ClassName() const override { return #Name; }               \
                                                                           \
private:
