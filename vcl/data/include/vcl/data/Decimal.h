#pragma once
// TDecimal: an exact decimal number kept as its digits, as a NUMERIC(p,s)
// column holds it. It never passes through a binary floating type, so a
// value such as 12345678901234567.89 reads, shows and writes back digit for
// digit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// An exact decimal: a sign, its digits and how many of them stand after the decimal point. Zero is never
/// negative. Values are compared by what they are worth, so 12.5 equals 12.50; the text keeps the scale it was
/// given.
class QUELT_API TDecimal {
public:
    /// Zero.
    TDecimal() = default;
    /// A whole number.
    static TDecimal FromInteger(std::int64_t value);
    /// `unscaled` / 10^scale, with exactly `scale` digits after the point (FromScaled(-1250, 2) is -12.50); a
    /// negative scale counts as 0.
    static TDecimal FromScaled(std::int64_t unscaled, int scale);
    /// The value written as an optional sign, digits, and at most one decimal character followed by more digits
    /// ("-12.50", "+3", ".5", "7."); nothing for any other text, including an exponent or surrounding spaces.
    static std::optional<TDecimal> Parse(std::string_view text, std::string_view decimalCharacter = ".");

    /// The value in digits, with the decimal character before the last Scale() of them ("-0.05").
    std::string ToString(std::string_view decimalCharacter = ".") const;
    /// Digits after the decimal point, and all significant digits (leading zeros of the whole part left out; at
    /// least one).
    ///@{
    int Scale() const { return scale_; }
    int Precision() const;
    ///@}
    /// Digits before the decimal point, leading zeros left out (none for a value below one).
    int WholeDigits() const;
    bool IsNegative() const { return negative_; }
    bool IsZero() const;

    /// The same value with exactly `scale` digits after the point: zeros are added, and only zeros are taken
    /// away; nothing when a digit that is not zero would go.
    std::optional<TDecimal> WithScale(int scale) const;
    /// Whether it fits a NUMERIC(precision, scale): at most precision - scale whole digits and at most scale
    /// digits after the point.
    bool FitsIn(int precision, int scale) const;
    /// The nearest double, for a caller that asked for a binary value.
    double ToDouble() const;
    /// The whole number it is, when it has no fraction and fits 64 bits.
    std::optional<std::int64_t> ToInteger() const;

    /// -1, 0 or 1 as the first is worth less than, as much as, or more than the second.
    static int Compare(const TDecimal& a, const TDecimal& b);
    bool operator==(const TDecimal& other) const { return Compare(*this, other) == 0; }
    /// Exchanges the two values without a copy of their digits.
    friend void swap(TDecimal& a, TDecimal& b) noexcept {
        std::swap(a.negative_, b.negative_);
        a.digits_.swap(b.digits_);
        std::swap(a.scale_, b.scale_);
    }

private:
    bool negative_ = false;
    // Without leading zeros before the point's position; "0" stands for zero.
    std::string digits_ = "0";
    int scale_ = 0;
};

}  // namespace vcl
