#pragma once
// The user's locale, as far as the host needs it: the decimal separator.
//
// The user's locale is the one the environment selects for numbers (LC_ALL,
// then LC_NUMERIC, then LANG); its radix character is the decimal separator.
// A program may replace the user's separator at run time, as a change of the
// user's settings would. Every query reads the setting afresh.

#include <cstdint>
#include <optional>
#include <string>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

using LCID = std::uint32_t;
using LCTYPE = std::uint32_t;

inline constexpr LCTYPE LOCALE_SDECIMAL = 14;

/// The user's default locale. The identifier names "the user's locale"; its
/// settings are read when they are asked for.
QUELT_API LCID GetUserDefaultLCID();

/// The locale's string for the item, or `defaultValue` when the locale yields
/// none (an unknown locale or item). A locale that yields an empty string gives
/// the empty string. When the environment names a locale the system cannot
/// load, the answers are those of the "C" locale, as for a process whose
/// setlocale failed. The program's replacement, if any, wins over the
/// environment.
QUELT_API std::string GetLocaleStr(LCID locale, LCTYPE item, const std::string& defaultValue);

/// Replaces the user's decimal separator, as a change of the user's settings
/// would; any string is allowed, the empty one and several characters too.
/// std::nullopt goes back to what the environment's locale says.
QUELT_API void SetUserDecimalSeparator(std::optional<std::string> separator);

/// The one decimal character that the runtime's conversions use: the first
/// character of the user's separator, or "." when the separator is empty. The
/// conversions work on single bytes, so a separator of several characters is
/// represented by its first one, and an empty separator (a locale that reports
/// none) behaves like the portable ".". A first character that is not one
/// ASCII byte (ps_AF's U+066B is two bytes in UTF-8) cannot be that byte, and
/// "." stands in for it too: no part of a character is ever used alone.
QUELT_API char DecimalSeparatorChar();

/// While one lives on a thread, the environment's locale is read at most once
/// there: the separator worked out first stands for the rest of its life (a
/// change through SetUserDecimalSeparator still counts at once). A data set
/// holds one while its links show a record, so that every box of the form
/// reads the locale once per record, not once or more each. Nested holds keep
/// what the outermost one read.
class QUELT_API TLocaleReadOnce {
public:
    TLocaleReadOnce();
    ~TLocaleReadOnce();
    TLocaleReadOnce(const TLocaleReadOnce&) = delete;
    TLocaleReadOnce& operator=(const TLocaleReadOnce&) = delete;
};

/// The same rule for a given separator string, for callers that have read the
/// separator themselves.
QUELT_API char DecimalCharOf(const std::string& separator);

}  // namespace vcl
