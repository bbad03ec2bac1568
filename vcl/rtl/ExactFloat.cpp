#include "vcl/rtl/ExactFloat.h"
#include "vcl/rtl/CharClasses.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace vcl {

namespace {

// Enough significant digits to tell every pair of 80-bit values apart.
constexpr int kMaxSignificantDigits = std::numeric_limits<Extended>::max_digits10;
// Fixed notation for leading-digit exponents in this range, scientific beyond.
constexpr int kLowestFixedExponent = -7;
constexpr int kHighestFixedExponent = 20;

constexpr std::string_view kNaNText = "NaN";
constexpr std::string_view kInfText = "Inf";

// The "C" locale, made once; the conversions below must not depend on the
// locale the program or the user chose.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Switches this thread to the "C" locale for the formatting calls that have no
// locale parameter.
class CLocaleScope {
public:
    CLocaleScope() : previous_(CLocale() ? uselocale(CLocale()) : locale_t{}) {}
    ~CLocaleScope() {
        if (previous_) uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

bool ReadsBackAs(const char* text, Extended value) { return strtold_l(text, nullptr, CLocale()) == value; }

// The shortest significant digits (no trailing zeros) of a positive finite
// value, and the power of ten of the first one.
struct Digits {
    std::string significant;
    int exponent = 0;
};

Digits ShortestDigits(Extended magnitude) {
    CLocaleScope cLocale;
    // d.ddd...e-NNNN with the sign of the exponent and up to four digits.
    char buffer[kMaxSignificantDigits + 16];
    for (int digits = 1; digits <= kMaxSignificantDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, magnitude);
        if (digits == kMaxSignificantDigits || ReadsBackAs(buffer, magnitude)) break;
    }
    Digits result;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') result.significant += *p;
    }
    result.exponent = std::atoi(p + 1);
    while (result.significant.size() > 1 && result.significant.back() == '0') {
        result.significant.pop_back();
    }
    return result;
}

String FixedNotation(const Digits& d) {
    const int count = static_cast<int>(d.significant.size());
    if (d.exponent < 0) {
        return "0." + String(static_cast<std::size_t>(-d.exponent - 1), '0') + d.significant;
    }
    const int integerDigits = d.exponent + 1;
    if (count <= integerDigits) {
        return d.significant + String(static_cast<std::size_t>(integerDigits - count), '0');
    }
    return d.significant.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
           d.significant.substr(static_cast<std::size_t>(integerDigits));
}

String ScientificNotation(const Digits& d) {
    String text = d.significant.substr(0, 1);
    if (d.significant.size() > 1) text += "." + d.significant.substr(1);
    text += d.exponent < 0 ? "e-" : "e+";
    text += std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    return text;
}

// Checks the decimal syntax; strtold alone would also take blanks, hex,
// "infinity" and "nan(...)".
bool IsDecimalSyntax(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i) ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDecimalDigit(text[i]); ++i) ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDecimalDigit(text[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

}  // namespace

String ExtendedToText(Extended value) {
    if (std::isnan(value)) return String(kNaNText);
    const String sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + String(kInfText);
    if (value == 0) return sign + "0";
    const Digits digits = ShortestDigits(std::fabs(value));
    const bool fixed = digits.exponent >= kLowestFixedExponent && digits.exponent <= kHighestFixedExponent;
    return sign + (fixed ? FixedNotation(digits) : ScientificNotation(digits));
}

bool TextToExtended(std::string_view text, Extended& value) {
    if (text == kNaNText) {
        value = std::numeric_limits<Extended>::quiet_NaN();
        return true;
    }
    if (!text.empty() && (text[0] == '+' || text[0] == '-') && text.substr(1) == kInfText) {
        value = text[0] == '-' ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
        return true;
    }
    if (text == kInfText) {
        value = std::numeric_limits<Extended>::infinity();
        return true;
    }
    if (!IsDecimalSyntax(text) || !CLocale()) return false;
    const std::string terminated(text);
    const Extended result = strtold_l(terminated.c_str(), nullptr, CLocale());
    if (std::isinf(result)) return false;
    value = result;
    return true;
}

}  // namespace vcl
