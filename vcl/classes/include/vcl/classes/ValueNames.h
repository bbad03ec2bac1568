#pragma once
// The names by which values of published properties are written wherever
// they are written as words: form files, scripts, the designer's inspector.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/classes/Property.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

inline constexpr std::string_view kTrueName = "True";
inline constexpr std::string_view kFalseName = "False";

QUELT_API std::string_view BooleanName(bool value);
// True for "True", false for "False", nothing for any other word.
QUELT_API std::optional<bool> BooleanFromName(std::string_view name);

// The enumeration member of an ordinal, or nothing for an ordinal outside
// the property's enumeration.
QUELT_API std::optional<std::string_view> EnumMemberName(const PropertyInfo& property, std::int64_t ordinal);
// The ordinal of a member's name, or nothing for a name that is no member.
QUELT_API std::optional<std::int64_t> EnumMemberOrdinal(const PropertyInfo& property, std::string_view name);

}  // namespace vcl
