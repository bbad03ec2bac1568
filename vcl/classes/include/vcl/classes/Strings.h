#pragma once
// TStrings: a list of strings, as combo boxes hold their items.

#include <functional>
#include <string_view>
#include <vector>

#include "vcl/classes/Object.h"
#include "vcl/classes/Property.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// A list of strings, as combo boxes hold their items, with positions counted from 0.
///
/// The strings are kept in a StringList: one buffer with the end of each, so
/// a list of millions of short items costs its bytes and one offset an item,
/// not a string object each. The list is owned by the control or object that holds it (a combo box's Items);
/// code reads and changes it in place but does not delete it.
class QUELT_API TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)

public:
    /// The number of strings.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// The string at a 0-based index; raises EListError outside the list.
    ///@{
    String Strings(int index) const { return String(View(index)); }
    String operator[](int index) const { return Strings(index); }
    ///@}
    /// The same without a copy, valid until the list changes.
    std::string_view View(int index) const;

    /// Appends a string and returns its index; empties the list; removes the string at an index (EListError
    /// outside the list).
    ///@{
    int Add(std::string_view s);
    void Clear();
    void Delete(int index);
    ///@}
    /// The index of the first string equal to s (case counts), or -1.
    int IndexOf(std::string_view s) const;

    /// A copy of the strings.
    std::vector<String> ToVector() const { return FItems.ToVector(); }
    /// The strings as they are kept, for reading without a copy.
    ///@{
    const StringList& List() const { return FItems; }
    void Assign(const StringList& items);
    void Assign(const std::vector<String>& items) { Assign(StringList(items)); }
    void Assign(const TStrings& other) { Assign(other.FItems); }
    ///@}

    /// Told after every change of the list; the owner of the list sets it.
    std::function<void()> OnChange;

private:
    void Changed();
    void CheckIndex(int index) const;

    StringList FItems;
};

/// A string-list property travels as the StringList of its strings.
template <>
struct QUELT_API PropertyTraits<TStrings*> {
    /// The kind it travels as.
    static constexpr PropertyKind kind = PropertyKind::TextList;
    /// The strings as they travel (none for a null list).
    static PropertyValue ToValue(const TStrings* v) { return v ? v->List() : StringList{}; }
    /// The writer of a string-list property copies the contents of the list
    /// it is given, so the value travels through a temporary list, gone as
    /// soon as the write returns.
    class Transfer {
    public:
        /// A temporary list of `items`, and the list handed to the writer.
        ///@{
        explicit Transfer(const StringList& items) { list_.Assign(items); }
        operator TStrings*() { return &list_; }
        ///@}

    private:
        TStrings list_;
    };
    /// The value as a temporary list; raises EPropertyError for a value of another kind.
    static Transfer FromValue(const PropertyValue& v);
};

}  // namespace vcl
