#pragma once
// The trimming of the current build's real sanitiser: the longest leading
// part of a text that the runtime's conversion accepts with a value not above
// a ceiling, or "0" when no leading part is accepted.
//
// The rule is stated step by step (drop the last character until the test
// accepts), which costs one conversion of the whole rest per dropped
// character. LongestAcceptedRealPrefix reaches the same result in about one
// scan, without converting.

#include <string_view>

#include "vcl/rtl/Types.h"

namespace quelt {

// One trimming step's test: TextToFloat, extended kind, converts `text` (read
// as the zero-terminated string the control hands it, so up to its first zero
// byte) and the value is not above `ceiling`. A value equal to the ceiling
// passes; a negative value passes whatever its size, as long as it converts.
bool RealPrefixAccepted(std::string_view text, vcl::Extended ceiling);

// The rule itself: drops characters from the end until RealPrefixAccepted
// holds, "0" when nothing is left. `ceiling` must not be negative, or "0"
// itself would never pass. The definition the fast scan is held to.
vcl::String LongestAcceptedRealPrefixStepByStep(std::string_view text, vcl::Extended ceiling);

// The same result for every text and every ceiling that is not negative, in
// time linear in the length of the text. It decides as the conversion rounds,
// to nearest (which the conversion always does), from the text's digits.
vcl::String LongestAcceptedRealPrefix(std::string_view text, vcl::Extended ceiling);

}  // namespace quelt
