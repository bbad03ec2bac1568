#pragma once
// The trimming of the current build's integer sanitiser: the longest leading
// part of a text that Val converts, or "0" when no leading part does.
//
// Trimmed step by step, each step converts the whole rest again, which is
// quadratic for a long run of leading zeros followed by too many digits.
// LongestAcceptedIntegerPrefix starts the steps where Val says the number
// breaks, so only a few remain.

#include <string_view>

#include "vcl/rtl/Types.h"

namespace quelt {

// The rule itself: drops characters from the end until Val accepts what is
// left, "0" when nothing is. The definition the fast trimming is held to.
vcl::String LongestAcceptedIntegerPrefixStepByStep(std::string_view text);

// The same result for every text, in time linear in its length.
vcl::String LongestAcceptedIntegerPrefix(std::string_view text);

}  // namespace quelt
