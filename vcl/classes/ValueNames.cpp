/*
 * Translates booleans and enumeration members to names and back, an ordinal being the position of
 * its name in the property's EnumNames.
 */
#include "vcl/classes/ValueNames.h"

#include <algorithm>

namespace vcl {

std::string_view BooleanName(bool value) { return value ? kTrueName : kFalseName; }

// An unknown name gives nullopt, so callers can tell it from false.
std::optional<bool> BooleanFromName(std::string_view name) {
    if (name == kTrueName) return true;
    if (name == kFalseName) return false;
    return std::nullopt;
}

std::optional<std::string_view> EnumMemberName(const PropertyInfo& property, std::int64_t ordinal) {
    auto names = property.EnumNames();
    if (ordinal < 0 || static_cast<std::uint64_t>(ordinal) >= names.size()) return std::nullopt;
    return names[static_cast<std::size_t>(ordinal)];
}

std::optional<std::int64_t> EnumMemberOrdinal(const PropertyInfo& property, std::string_view name) {
    auto names = property.EnumNames();
    auto found = std::find(names.begin(), names.end(), name);
    // The first equal name counts: a match on the second entry gives 1.
    if (found == names.end()) return std::nullopt;
    return found - names.begin();
}

}  // namespace vcl
