#pragma once
// The roots of the class tree: TObject and TPersistent.
//
// Objects of the class library are built in two phases. The C++ constructor
// only gives the object its cleared storage (every field starts as zero, empty,
// false or unassigned) and does nothing observable; the class library's own
// constructor is the overridable `Create`, which therefore runs with full
// overridable dispatch. See TComponent.
//
// An object is not destroyed under its own running operation. An operation
// that can call out to event handlers holds an OperationGuard for the object;
// a handler that releases the object meanwhile (Release) only marks it, and
// the object is destroyed when the outermost guard of it ends. Destroying a
// guarded object directly (delete) is a fault of the program and ends it at
// once, rather than letting the operation go on in freed memory.

#include <string_view>
#include <utility>
#include <vector>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class PropertyInfo;

/// The root of the class tree. An object is built in two phases: the C++ constructor gives it cleared storage, and
/// the class library's own overridable constructor (Create, for components) gives it its values. ClassName names
/// the object's class as form files and messages do.
class QUELT_API TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    /// The class's name as the class library knows it ("TComboBox").
    virtual const char* ClassName() const { return "TObject"; }

    /// Destroys the object (allocated with new) now, or, while one of its
    /// operations is running, when the outermost of them returns.
    void Release();
    /// Released, but an operation of the object is still running.
    bool ReleasePending() const { return releasePending_; }
    /// One of its operations is running: a Release now would wait for it.
    bool OperationRunning() const { return runningOperations_ > 0; }

protected:
    /// Told when a Release has to wait: the object lets go at once of what
    /// others find it by, so that nothing new reaches it.
    virtual void ReleaseDeferred() {}

private:
    friend class OperationGuard;
    int runningOperations_ = 0;
    bool releasePending_ = false;
};

/// Held by an operation of an object for as long as it runs (see above).
/// A null object is allowed and guards nothing.
class QUELT_API OperationGuard {
public:
    /// Guards the object (a null one: nothing) until the guard goes.
    ///@{
    explicit OperationGuard(TObject* object);
    explicit OperationGuard(TObject& object) : OperationGuard(&object) {}
    ///@}
    ~OperationGuard();
    OperationGuard(const OperationGuard&) = delete;
    OperationGuard& operator=(const OperationGuard&) = delete;

private:
    TObject* object_;
};

/// An object whose published properties can be stored in a form file and read back; the published properties of its
/// class are listed in the host's property order.
class QUELT_API TPersistent : public TObject {
public:
    const char* ClassName() const override { return "TPersistent"; }

    /// The published properties in the host's property order.
    const std::vector<const PropertyInfo*>& PublishedProperties() const { return published_; }
    /// The published property of that name (compared exactly), or nullptr.
    const PropertyInfo* FindProperty(std::string_view name) const;

    /// Called by each published property as the object is built: a property
    /// published again under an inherited name takes the inherited one's place.
    void Publish(const PropertyInfo& property);

    /// The class's published properties, known without an object: the same
    /// list, in the same order, as every object of the class has.
    static std::vector<const PropertyInfo*> ClassPublishedProperties() { return {}; }

private:
    std::vector<const PropertyInfo*> published_;
};

/// The published properties of a class: those of the class it derives from,
/// then its own, in the order it declares them.
QUELT_API std::vector<const PropertyInfo*> WithOwnPublished(std::vector<const PropertyInfo*> inherited,
                                                  const std::vector<const PropertyInfo*>& own);

// A class counts its own published properties as it declares them. Each
// declaration takes the slot after the last one declared before it, which
// overload resolution on PublishedRank finds: the overload for the highest
// rank wins, as each rank derives from the one below. So the class's own
// list is known to the class itself, and is built only where a program
// asks for it, not as every file that includes the class starts. (Hidden
// from the reference: only the declaration macros use them.)
/// @cond
template <int N>
struct PublishedRank : PublishedRank<N - 1> {};
/// The lowest rank: a class's own list before its first property.
template <>
struct PublishedRank<0> {};
/// The slot of a class's N-th own published property (0: none yet).
template <int N>
struct PublishedSlot {
    static constexpr int index = N;  ///< the property's place among the class's own
};
/// The ranks there are: a class may publish one fewer properties itself.
inline constexpr int kPublishedRanks = 64;
/// @endcond

}  // namespace vcl

// The number of published properties the class being declared has declared
// so far: all of them where the class is complete (in a member's body).
#define VCL_PUBLISHED_SO_FAR() decltype(LastPublished(::vcl::PublishedRank<::vcl::kPublishedRanks - 1>{}))::index

// Names a class of the library inside its own declaration: its class name and
// `Inherited`, the class it derives from, for calls of inherited operations.
//
// ClassPublishedProperties needs no object: it lists the class's own
// published properties from the slots VCL_PUBLISHED declares (see
// PublishedRank). The slot 0 declared here hides the parent's.
#define VCL_CLASS(Name, Parent)                                                                                  \
public:                                                                                                          \
    using Inherited = Parent;                                                                                    \
    using Self = Name;                                                                                           \
    [[maybe_unused]] static constexpr const char* StaticClassName = #Name;                                       \
    const char* ClassName() const override { return #Name; }                                                     \
    static std::vector<const ::vcl::PropertyInfo*> ClassPublishedProperties() {                                  \
        return ::vcl::WithOwnPublished(Inherited::ClassPublishedProperties(),                                    \
                                       OwnPublished(std::make_integer_sequence<int, VCL_PUBLISHED_SO_FAR()>{})); \
    }                                                                                                            \
                                                                                                                 \
private:                                                                                                         \
    static ::vcl::PublishedSlot<0> LastPublished(::vcl::PublishedRank<0>);                                       \
    static void PublishedIn(::vcl::PublishedSlot<0>);                                                            \
    template <int... Slot>                                                                                       \
    static std::vector<const ::vcl::PropertyInfo*> OwnPublished(std::integer_sequence<int, Slot...>) {           \
        return {&PublishedIn(::vcl::PublishedSlot<Slot + 1>{})...};                                              \
    }
