/*
 * Supplies the TDataType member names as text; the array is static because the returned span only
 * points into it.
 */
#include <array>

#include "control/QueltDataEntry.h"

namespace quelt {

std::span<const char* const> EnumMemberNames(TDataType) {
    static constexpr std::array<const char*, 5> names{"dtCustom", "dtString", "dtInteger", "dtReal", "dtBoolean"};
    return names;
}

}  // namespace quelt
