#pragma once
// Runtime routines: strings and number conversions.
//
// Syntax accepted by the conversions:
//   integers (Val, StrToInt): an optional sign and decimal digits, nothing
//   else, within the 32-bit signed range.
//   reals (TextToFloat, StrToFloat): an optional sign, digits with an optional
//   decimal character and at least one digit before or after it, then
//   optionally E or e, an optional sign and at least one digit. No blanks, no
//   hexadecimal, no words. The value is the decimal value correctly rounded to
//   80 bits; a value beyond the largest finite Extended does not convert.
// The decimal character is the user's, read afresh at every call
// (see Locale.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl {

/// The text with the letters A to Z lower-cased (LowerCase) or a to z
/// upper-cased (UpperCase); every other byte stays as it is.
///@{
QUELT_API String LowerCase(const String& s);
QUELT_API String UpperCase(const String& s);
///@}

/// Sets `code` to 0 when the whole text is a 32-bit integer and stores it in
/// `value`; otherwise sets `code` to the 1-based position of the first
/// character that spoils it (past the end for a text that ends too early) and
/// leaves `value` as it was. Never raises.
QUELT_API void Val(std::string_view s, std::int32_t& value, int& code);

/// The value of an integer text; raises EConvertError otherwise.
QUELT_API std::int32_t StrToInt(const String& s);

QUELT_API String IntToStr(std::int32_t value);
QUELT_API String IntToStr(std::int64_t value);

enum class TFloatValue { fvExtended, fvCurrency };

/// Converts the zero-terminated text to a float of the given kind. Returns
/// false, and leaves `value` alone, when the whole text is not a number in the
/// syntax above or its value is beyond the largest finite Extended. A value too
/// small for a normal Extended rounds to a subnormal or zero and converts.
/// Rounding is to nearest whatever mode the caller has set. Any length of text
/// is handled, in time proportional to it. Never raises. Only the extended kind
/// is supported; fvCurrency returns false.
QUELT_API bool TextToFloat(const char* text, Extended& value, TFloatValue kind);

/// The value of a real text; raises EConvertError otherwise.
QUELT_API Extended StrToFloat(const String& s);

/// At most 15 significant digits, trailing zeros dropped; fixed notation when
/// the value has at most 15 integer digits and is at least 0.00001 in
/// magnitude, otherwise mantissa, "E" and exponent ("1E20", "1.5E-7"); the
/// user's decimal character; "0" for zero; "NAN", "INF" and "-INF" for the
/// values that are not finite.
QUELT_API String FloatToStr(Extended value);

/// Nearest whole number, a half going to the even neighbour, whatever rounding
/// mode the caller has set. Raises EInvalidOp for a value that is not a finite
/// number or whose rounded value no RoundResult can hold.
QUELT_API RoundResult Round(Extended value);

}  // namespace vcl
