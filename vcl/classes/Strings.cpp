#include "vcl/classes/Strings.h"

#include <algorithm>

namespace vcl {

const String& TStrings::Strings(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)];
}

int TStrings::Add(const String& s) {
    FItems.push_back(s);
    Changed();
    return Count() - 1;
}

void TStrings::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
    Changed();
}

int TStrings::IndexOf(const String& s) const {
    auto found = std::find(FItems.begin(), FItems.end(), s);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TStrings::Assign(const std::vector<String>& items) {
    FItems = items;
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
