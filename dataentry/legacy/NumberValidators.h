#pragma once
// The legacy build's number validators. They judge a text character by
// character against small character sets and a few state flags, and bound the
// size of a number by its digits (integer) or its written exponent (real),
// without asking the platform whether the text converts.
//
// Every leading part of a number still being typed is accepted: a lone sign,
// and for reals a text ending in the decimal character, in the exponent
// marker, or in the sign after the marker. Whether the number is finished is
// for the control to judge.
//
// The texts are expected in the locale form already (the control localises
// and writes the text back before it trims).

#include <string_view>

#include "vcl/rtl/Types.h"

namespace quelt::legacy {

// One pass of the integer rules over the whole text: a lone sign, or an
// optional sign and 1 to 10 digits, not above 2147483647 for either sign.
// An empty text is judged as "0".
bool IntegerTextAccepted(const vcl::String& text);

// One pass of the real rules over the whole text: a lone sign, or an optional
// sign, digits, optionally `decimalChar` and digits, optionally E or e, an
// optional sign and digits; the written exponent within -4932..4932, with the
// mantissa bounded at the two ends. An empty text is judged as "0".
bool RealTextAccepted(const vcl::String& text, char decimalChar);

// Drops characters from the end until a pass accepts what is left. Returns
// the longest accepted leading part of `text`, or "0". In time linear in the
// length of the text (plus, for reals, one conversion of the mantissa); only
// the leading part that the passes judge is copied.
vcl::String LongestAcceptedInteger(std::string_view text);
vcl::String LongestAcceptedReal(std::string_view text, char decimalChar);

// The same rule carried out step by step, a whole pass per dropped character:
// the definition that the two above are held to.
vcl::String LongestAcceptedIntegerStepByStep(vcl::String text);
vcl::String LongestAcceptedRealStepByStep(vcl::String text, char decimalChar);

}  // namespace quelt::legacy
