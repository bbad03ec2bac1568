/*
 * Keeps a list of texts and calls OnChange after an edit, when the list already holds its new
 * content. View and Delete check the index first, so a bad one raises EListError with the list
 * untouched.
 */
#include "vcl/classes/Strings.h"

#include <algorithm>

namespace vcl {

std::string_view TStrings::View(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)];
}

int TStrings::Add(std::string_view s) {
    FItems.push_back(s);
    Changed();
    return Count() - 1;
}

void TStrings::Clear() {
    // Clearing an empty list changes nothing, so OnChange is not called.
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index);
    FItems.erase(static_cast<std::size_t>(index));
    Changed();
}

int TStrings::IndexOf(std::string_view s) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == s) return static_cast<int>(i);
    return -1;
}

void TStrings::Assign(const StringList& items) {
    // Assigning the list to itself skips the copy but still calls OnChange.
    if (&items != &FItems) FItems = items;
    Changed();
}

void TStrings::Changed() {
    if (OnChange) OnChange();
}

void TStrings::CheckIndex(int index) const {
    // With three items, 0 to 2 pass, while -1 and 3 raise.
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

PropertyTraits<TStrings*>::Transfer PropertyTraits<TStrings*>::FromValue(const PropertyValue& v) {
    const auto* items = std::get_if<StringList>(&v);
    if (!items) throw EPropertyError("Invalid property value: expected a list of texts");
    return Transfer(*items);
}

}  // namespace vcl
