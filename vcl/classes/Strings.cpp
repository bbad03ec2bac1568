#include "vcl/classes/Strings.h"

#include <algorithm>

namespace vcl {

std::string_view TStrings::View(int index) const {
    CheckIndex(index);
    const auto at = static_cast<std::size_t>(index);
    const std::size_t start = StartOf(at);
    return std::string_view(FBytes).substr(start, FEnds[at] - start);
}

int TStrings::Add(std::string_view s) {
    FBytes.append(s);
    FEnds.push_back(FBytes.size());
    Changed();
    return Count() - 1;
}

void TStrings::Clear() {
    if (FEnds.empty()) return;
    FBytes.clear();
    FBytes.shrink_to_fit();
    FEnds.clear();
    FEnds.shrink_to_fit();
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index);
    const auto at = static_cast<std::size_t>(index);
    const std::size_t start = StartOf(at);
    const std::size_t length = FEnds[at] - start;
    FBytes.erase(start, length);
    FEnds.erase(FEnds.begin() + index);
    for (auto end = FEnds.begin() + index; end != FEnds.end(); ++end) *end -= length;
    Changed();
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (View(i) == s) return i;
    return -1;
}

std::vector<String> TStrings::ToVector() const {
    std::vector<String> items;
    items.reserve(FEnds.size());
    for (int i = 0; i < Count(); ++i) items.emplace_back(View(i));
    return items;
}

void TStrings::Assign(const std::vector<String>& items) {
    std::size_t bytes = 0;
    for (const String& item : items) bytes += item.size();
    String joined;
    joined.reserve(bytes);
    std::vector<std::size_t> ends;
    ends.reserve(items.size());
    for (const String& item : items) {
        joined += item;
        ends.push_back(joined.size());
    }
    FBytes = std::move(joined);
    FEnds = std::move(ends);
    Changed();
}

void TStrings::Assign(const TStrings& other) {
    if (&other != this) {
        FBytes = other.FBytes;
        FEnds = other.FEnds;
    }
    Changed();
}

void TStrings::Changed() {
    if (OnChange) OnChange();
}

void TStrings::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

PropertyTraits<TStrings*>::Transfer PropertyTraits<TStrings*>::FromValue(const PropertyValue& v) {
    const auto* items = std::get_if<std::vector<String>>(&v);
    if (!items) throw EPropertyError("Invalid property value: expected a list of texts");
    return Transfer(*items);
}

}  // namespace vcl
