#pragma once
// StringList: strings kept one after another in one buffer, with the end of
// each. A list of millions of short strings costs its bytes and one offset a
// string, not a string object each. It is the storage of TStrings and the
// value a list property travels as.

#include <cstddef>
#include <string_view>
#include <vector>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl {

/// Strings kept one after another in one buffer, with the end of each: the
/// storage of TStrings and the value a list property travels as. A value type
/// (copied, compared, moved); not safe to change from two threads at once.
/// Only memory exhaustion raises (std::bad_alloc).
class QUELT_API StringList {
public:
    /// An empty list.
    StringList() = default;
    /// A vector of strings reads as the list of the same strings.
    StringList(const std::vector<String>& items);  // NOLINT(google-explicit-constructor)

    /// The number of strings; whether there are none.
    ///@{
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    ///@}
    /// The string at `index` (unchecked), valid until the list changes.
    std::string_view operator[](std::size_t index) const;

    /// Room for `items` strings of `bytes` bytes in all.
    void reserve(std::size_t items, std::size_t bytes);
    /// Appends a string.
    void push_back(std::string_view s);
    /// Removes the string at `index` (unchecked).
    void erase(std::size_t index);
    /// Empties the list and gives its memory back.
    void clear();

    /// A copy of the strings.
    std::vector<String> ToVector() const;
    /// Where a vector of strings is wanted, a copy of the list.
    operator std::vector<String>() const { return ToVector(); }  // NOLINT(google-explicit-constructor)

    /// Equal when they hold the same strings in the same order.
    ///@{
    friend bool operator==(const StringList&, const StringList&) = default;
    friend QUELT_API bool operator==(const StringList& list, const std::vector<String>& items);
    ///@}

private:
    std::size_t StartOf(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }

    String bytes_;                   // the strings, one after another
    std::vector<std::size_t> ends_;  // where each string ends in bytes_
};

}  // namespace vcl
