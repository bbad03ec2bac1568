/*
 * Stores all strings end to end in one buffer and the end offset of each in a vector: "ab" and
 * "cde" give "abcde" with ends 2 and 5. Additions and removals must keep the two in step.
 */
#include "vcl/classes/StringList.h"

#include <algorithm>

namespace vcl {

StringList::StringList(const std::vector<String>& items) {
    std::size_t bytes = 0;
    for (const String& item : items) bytes += item.size();
    reserve(items.size(), bytes);
    for (const String& item : items) push_back(item);
}

// The view points into the shared buffer, so changing the list can invalidate it. The index is not
// checked.
std::string_view StringList::operator[](std::size_t index) const {
    const std::size_t start = StartOf(index);
    return std::string_view(bytes_).substr(start, ends_[index] - start);
}

void StringList::reserve(std::size_t items, std::size_t bytes) {
    ends_.reserve(items);
    bytes_.reserve(bytes);
}

void StringList::push_back(std::string_view s) {
    bytes_.append(s);
    ends_.push_back(bytes_.size());
}

void StringList::erase(std::size_t index) {
    // Start and length must be read before either container changes. Removing "ab" from the
    // example erases two bytes and lowers the remaining end from 5 to 3.
    const std::size_t start = StartOf(index);
    const std::size_t length = ends_[index] - start;
    bytes_.erase(start, length);
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(index));
    for (auto end = ends_.begin() + static_cast<std::ptrdiff_t>(index); end != ends_.end(); ++end) *end -= length;
}

void StringList::clear() {
    bytes_ = String();
    ends_ = std::vector<std::size_t>();
}

std::vector<String> StringList::ToVector() const {
    std::vector<String> items;
    items.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) items.emplace_back((*this)[i]);
    return items;
}

bool operator==(const StringList& list, const std::vector<String>& items) {
    if (list.size() != items.size()) return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (list[i] != items[i]) return false;
    return true;
}

}  // namespace vcl
