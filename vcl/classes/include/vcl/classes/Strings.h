#pragma once
// TStrings: a list of strings, as combo boxes hold their items.

#include <functional>
#include <vector>

#include "vcl/classes/Object.h"
#include "vcl/classes/Property.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// A list of strings, as combo boxes hold their items, with positions counted from 0.
class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)

public:
    /// The number of strings.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// The string at a 0-based index; raises EListError outside the list.
    ///@{
    const String& Strings(int index) const;
    const String& operator[](int index) const { return Strings(index); }
    ///@}

    /// Appends a string and returns its index.
    int Add(const String& s);
    /// Empties the list.
    void Clear();
    /// Removes the string at an index; raises EListError outside the list.
    void Delete(int index);
    /// The index of the first string equal to s (case counts), or -1.
    int IndexOf(const String& s) const;

    /// The strings, in order.
    const std::vector<String>& ToVector() const { return FItems; }
    /// Replaces the strings by a copy of items.
    void Assign(const std::vector<String>& items);

    /// Told after every change of the list; the owner of the list sets it.
    std::function<void()> OnChange;

private:
    void Changed();
    void CheckIndex(int index) const;

    std::vector<String> FItems;
};

/// String-list properties (Items): the value is a copy of the strings.
template <>
struct PropertyTraits<TStrings*> {
    /// The kind, and the list as a PropertyValue (an empty list for null).
    ///@{
    static constexpr PropertyKind kind = PropertyKind::TextList;
    static PropertyValue ToValue(const TStrings* v) { return v ? v->ToVector() : std::vector<String>{}; }
    ///@}
    /// The writer of a string-list property copies the contents of the list
    /// it is given, so the value travels through a temporary list, gone as
    /// soon as the write returns.
    class Transfer {
    public:
        /// A temporary list holding a copy of items.
        explicit Transfer(const std::vector<String>& items) { list_.Assign(items); }
        /// The list, for the property's writer.
        operator TStrings*() { return &list_; }

    private:
        TStrings list_;
    };
    /// The strings of a PropertyValue in a temporary list; raises EPropertyError for another kind.
    static Transfer FromValue(const PropertyValue& v);
};

}  // namespace vcl
