#include "vcl/data/Decimal.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace vcl {
namespace {
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole part and the fraction, each padded so that both values line up.
struct Aligned {
    std::string whole;
    std::string fraction;
};

Aligned Align(const std::string& digits, int scale, std::size_t wholeWidth, int fractionWidth) {
    const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(scale);
    Aligned aligned{digits.substr(0, wholeLength), digits.substr(wholeLength)};
    aligned.whole.insert(0, wholeWidth - aligned.whole.size(), '0');
    aligned.fraction.append(static_cast<std::size_t>(fractionWidth - scale), '0');
    return aligned;
}
}  // namespace

TDecimal TDecimal::FromInteger(std::int64_t value) {
    TDecimal decimal;
    decimal.negative_ = value < 0;
    // The magnitude of the most negative value does not fit its own type.
    const std::uint64_t magnitude =
        decimal.negative_ ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    decimal.digits_ = std::to_string(magnitude);
    return decimal;
}

TDecimal TDecimal::FromScaled(std::int64_t unscaled, int scale) {
    TDecimal decimal = FromInteger(unscaled);
    decimal.scale_ = std::max(scale, 0);
    // A fraction has all its places, zeros before its first digit too.
    if (decimal.digits_.size() < static_cast<std::size_t>(decimal.scale_))
        decimal.digits_.insert(0, static_cast<std::size_t>(decimal.scale_) - decimal.digits_.size(), '0');
    return decimal;
}

std::optional<TDecimal> TDecimal::Parse(std::string_view text, std::string_view decimalCharacter) {
    TDecimal decimal;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        decimal.negative_ = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view whole = text;
    std::string_view fraction;
    if (const std::size_t point = text.find(decimalCharacter);
        !decimalCharacter.empty() && point != std::string_view::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + decimalCharacter.size());
    }
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
    // Leading zeros of the whole part go; the digits are put together once
    // (a data set reads a decimal this way for every record of a window).
    const std::size_t firstSignificant = std::min(whole.find_first_not_of('0'), whole.size());
    std::string& digits = decimal.digits_;
    digits.clear();
    digits.reserve(whole.size() - firstSignificant + fraction.size());
    digits.append(whole.substr(firstSignificant)).append(fraction);
    if (digits.empty()) digits = "0";
    decimal.scale_ = static_cast<int>(fraction.size());
    if (decimal.IsZero()) decimal.negative_ = false;
    return decimal;
}

// Written into one text of its final size: a data-aware box shows a decimal
// on every record it is scrolled to.
std::string TDecimal::ToString(std::string_view decimalCharacter) const {
    const std::size_t fraction = static_cast<std::size_t>(scale_);
    const std::size_t whole = digits_.size() - fraction;
    std::string text;
    text.reserve(1 + std::max<std::size_t>(whole, 1) + (fraction > 0 ? decimalCharacter.size() + fraction : 0));
    if (negative_) text += '-';
    if (whole == 0)
        text += '0';
    else
        text.append(digits_, 0, whole);
    if (fraction > 0) {
        text += decimalCharacter;
        text.append(digits_, whole, fraction);
    }
    return text;
}

int TDecimal::WholeDigits() const {
    const std::string_view whole = std::string_view(digits_).substr(0, digits_.size() - static_cast<std::size_t>(scale_));
    const std::size_t first = whole.find_first_not_of('0');
    return first == std::string_view::npos ? 0 : static_cast<int>(whole.size() - first);
}

int TDecimal::Precision() const {
    const std::size_t first = digits_.find_first_not_of('0');
    return first == std::string::npos ? 1 : static_cast<int>(digits_.size() - first);
}

bool TDecimal::IsZero() const { return digits_.find_first_not_of('0') == std::string::npos; }

std::optional<TDecimal> TDecimal::WithScale(int scale) const {
    if (scale < 0) return std::nullopt;
    TDecimal scaled = *this;
    if (scale >= scale_) {
        scaled.digits_.append(static_cast<std::size_t>(scale - scale_), '0');
    } else {
        const std::size_t dropped = static_cast<std::size_t>(scale_ - scale);
        if (digits_.find_first_not_of('0', digits_.size() - dropped) != std::string::npos) return std::nullopt;
        scaled.digits_.erase(digits_.size() - dropped);
        if (scaled.digits_.empty()) scaled.digits_ = "0";
    }
    scaled.scale_ = scale;
    return scaled;
}

bool TDecimal::FitsIn(int precision, int scale) const {
    std::optional<TDecimal> scaled = WithScale(std::max(scale, 0));
    return scaled && WholeDigits() <= precision - scale;
}

double TDecimal::ToDouble() const { return std::strtod(ToString().c_str(), nullptr); }

std::optional<std::int64_t> TDecimal::ToInteger() const {
    std::optional<TDecimal> whole = WithScale(0);
    if (!whole || whole->WholeDigits() > 19) return std::nullopt;
    errno = 0;
    const std::string text = whole->ToString();
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

int TDecimal::Compare(const TDecimal& a, const TDecimal& b) {
    const bool aNegative = a.negative_ && !a.IsZero();
    const bool bNegative = b.negative_ && !b.IsZero();
    if (aNegative != bNegative) return aNegative ? -1 : 1;
    const int fractionWidth = std::max(a.scale_, b.scale_);
    const std::size_t wholeWidth = std::max(a.digits_.size() - static_cast<std::size_t>(a.scale_),
                                            b.digits_.size() - static_cast<std::size_t>(b.scale_));
    const Aligned left = Align(a.digits_, a.scale_, wholeWidth, fractionWidth);
    const Aligned right = Align(b.digits_, b.scale_, wholeWidth, fractionWidth);
    const int magnitude = (left.whole + left.fraction).compare(right.whole + right.fraction);
    const int sign = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    return aNegative ? -sign : sign;
}

}  // namespace vcl
