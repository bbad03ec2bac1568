#pragma once
// The exact text form of 80-bit reals, for files and traces that must give
// back the very value they were written from.
//
// The text is always in the C form ("." as decimal point, whatever the user's
// decimal character), so a file written under one locale reads under another.
//
// Written form: the fewest significant digits that read back to the same
// 80 bits, an optional "-", then
//   fixed notation when the leading digit's power of ten is from -7 to 20:
//     "1", "2.5", "-0.001", "100", "0.0000001";
//   otherwise a mantissa, "e", a sign and the exponent without leading zeros:
//     "1e+21", "1.5e-8", "3.64519953188247460253e-4951".
// Zero is "0" and negative zero "-0"; the non-finite values are "NaN", "Inf"
// and "-Inf". Every NaN is written "NaN" and reads back as the default quiet
// NaN: a NaN's sign and payload are not kept.

#include <string_view>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl {

QUELT_API String ExtendedToText(Extended value);

/// Reads the whole text as a real: an optional sign, digits with an optional
/// "." and at least one digit before or after it, optionally "e" or "E" with an
/// optional sign and at least one digit; or "NaN", "Inf", "+Inf", "-Inf".
/// No blanks, no hexadecimal, no other words. The value is the decimal value
/// correctly rounded to 80 bits; values too small for a subnormal become zero.
/// Returns false, leaving `value` alone, for any other text and for a finite
/// text whose value is beyond the largest finite Extended. Never raises.
QUELT_API bool TextToExtended(std::string_view text, Extended& value);

}  // namespace vcl
