#pragma once
// Classes of characters as the runtime's texts define them: plain ASCII,
// never the C library's locale-dependent classes, so that a user's locale
// cannot change what counts as a digit or a name.

#include <string_view>

#include "vcl/rtl/Generation.h"

namespace vcl {

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsSign(char c) { return c == '+' || c == '-'; }
constexpr bool IsExponentMark(char c) { return c == 'e' || c == 'E'; }

/// Identifiers (component, property and method names): an ASCII letter or
/// "_", then letters, digits and "_".
///@{
constexpr bool IsIdentifierStart(char c) { return IsAsciiLetter(c) || c == '_'; }
constexpr bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDecimalDigit(c); }
constexpr bool IsIdentifier(std::string_view text) {
    if (text.empty() || !IsIdentifierStart(text.front())) return false;
    for (char c : text)
        if (!IsIdentifierChar(c)) return false;
    return true;
}
///@}

}  // namespace vcl
