// Real to text with at most 15 significant digits. The C library rounds the
// value to those digits exactly; this file only lays the digits out.

#include <cmath>
#include <cstdio>
#include <string>

#include "NearestRounding.h"
#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"

namespace vcl {
namespace {

constexpr int kSignificantDigits = 15;
// Decimal exponents of the leading digit that fixed notation shows: up to 15
// integer digits, down to 0.00001.
constexpr int kLargestFixedExponent = kSignificantDigits - 1;
constexpr int kSmallestFixedExponent = -5;
// "d.dddddddddddddde-4951" and a sign fit with room to spare.
constexpr int kScientificBufferSize = 64;

// The value's significant digits, trailing zeros dropped, and the decimal
// exponent of the first one.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Reads the digits back out of printf's "%e" form of the magnitude. Only the
// digits and the exponent are taken, so the process's own LC_NUMERIC, which
// printf follows for its decimal point, cannot disturb the result.
DecimalDigits RoundToSignificantDigits(Extended magnitude) {
    char buffer[kScientificBufferSize];
    // printf rounds the digits in the caller's mode; the text is the nearest.
    const NearestRoundingScope nearest;
    std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, magnitude);
    DecimalDigits result;
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
    }
    if (*p == 'e') ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; *p >= '0' && *p <= '9'; ++p) result.exponent = result.exponent * 10 + (*p - '0');
    if (negativeExponent) result.exponent = -result.exponent;

    const auto lastSignificant = result.digits.find_last_not_of('0');
    result.digits.erase(lastSignificant == std::string::npos ? 1 : lastSignificant + 1);
    return result;
}

std::string FixedNotation(const DecimalDigits& d, char decimal) {
    if (d.exponent < 0) {
        return "0" + std::string(1, decimal) + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= integerDigits) return d.digits + std::string(integerDigits - d.digits.size(), '0');
    return d.digits.substr(0, integerDigits) + decimal + d.digits.substr(integerDigits);
}

std::string ScientificNotation(const DecimalDigits& d, char decimal) {
    std::string mantissa = d.digits.substr(0, 1);
    if (d.digits.size() > 1) mantissa += decimal + d.digits.substr(1);
    return mantissa + "E" + std::to_string(d.exponent);
}

}  // namespace

String FloatToStr(Extended value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    // The notation depends on the rounded value: 999999999999999.5 becomes
    // 1E15, not a fixed text of sixteen digits.
    const DecimalDigits d = RoundToSignificantDigits(std::fabs(value));
    const char decimal = DecimalSeparatorChar();
    const bool fixed = d.exponent >= kSmallestFixedExponent && d.exponent <= kLargestFixedExponent;
    const std::string body = fixed ? FixedNotation(d, decimal) : ScientificNotation(d, decimal);
    return value < 0 ? "-" + body : body;
}

}  // namespace vcl
