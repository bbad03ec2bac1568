// The real sanitiser's trimming in one scan.
//
// The leading parts that the conversion's syntax admits lie in at most two
// runs of lengths: the mantissa run (from the first digit to the end of the
// mantissa) and the exponent run (from the first exponent digit on). Nothing
// longer than the place where the text leaves the syntax can convert.
//
// Along these runs the value's magnitude never decreases, except inside a
// negative exponent, where it never increases. Rounding is monotone, so
// "accepted" (rounded value not above the limit) holds for a first stretch of
// a run and fails for the rest: the longest accepted length is found by
// searching, not by trying each length. Most lengths need no conversion at
// all, because the number of significant digits and the exponent place the
// value far below or far above the limit; only lengths near it are converted,
// with the step's own test, a few times for a text of any length.

#include "current/RealPrefixScan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"

namespace quelt {
namespace {

using vcl::Extended;
using vcl::String;

const String kNothingLeft = "0";
constexpr std::size_t kNone = std::string_view::npos;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsExponentMark(char c) { return c == 'e' || c == 'E'; }

std::size_t FirstNonZeroDigit(std::string_view text, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (text[i] != '0') return i;
    return kNone;
}

// ---------------------------------------------------------------------------
// Where the parts of the number lie, read exactly as the runtime's syntax
// check reads a text (greedy digits, the decimal character tested before the
// exponent marker), but stopping where the text leaves the syntax instead of
// refusing it.

struct LengthRun {
    std::size_t shortest = 0;
    std::size_t longest = 0;  // a run with longest < shortest is empty
    std::size_t Count() const { return longest >= shortest ? longest - shortest + 1 : 0; }
};

constexpr LengthRun kNoLengths{1, 0};

struct RealTextShape {
    bool negative = false;
    std::size_t integerBegin = 0;
    std::size_t integerEnd = 0;
    std::size_t fractionBegin = 0;  // just after the decimal character, if any
    std::size_t fractionEnd = 0;
    std::size_t firstSignificant = kNone;  // the first non-zero mantissa digit
    bool exponentNegative = false;
    std::size_t exponentBegin = 0;
    std::size_t exponentEnd = 0;
    std::size_t firstSignificantExponent = kNone;

    bool HasMantissaDigits() const { return integerEnd > integerBegin || fractionEnd > fractionBegin; }

    LengthRun MantissaRun() const {
        if (!HasMantissaDigits()) return kNoLengths;
        const std::size_t firstDigitEnd = integerEnd > integerBegin ? integerBegin + 1 : fractionBegin + 1;
        return {firstDigitEnd, fractionEnd};
    }

    LengthRun ExponentRun() const { return {exponentBegin + 1, exponentEnd}; }
};

RealTextShape ShapeOf(std::string_view text, char decimal) {
    RealTextShape shape;
    std::size_t i = 0;
    const auto skipDigits = [&] {
        while (i < text.size() && IsDecimalDigit(text[i])) ++i;
    };
    if (i < text.size() && IsSign(text[i])) shape.negative = text[i++] == '-';
    shape.integerBegin = i;
    skipDigits();
    shape.integerEnd = i;
    if (i < text.size() && text[i] == decimal) ++i;
    shape.fractionBegin = i;
    skipDigits();
    shape.fractionEnd = i;
    shape.firstSignificant = FirstNonZeroDigit(text, shape.integerBegin, shape.integerEnd);
    if (shape.firstSignificant == kNone)
        shape.firstSignificant = FirstNonZeroDigit(text, shape.fractionBegin, shape.fractionEnd);

    shape.exponentBegin = shape.exponentEnd = i;
    // Without a mantissa digit the syntax refuses the marker and all after it.
    if (shape.HasMantissaDigits() && i < text.size() && IsExponentMark(text[i])) {
        ++i;
        if (i < text.size() && IsSign(text[i])) shape.exponentNegative = text[i++] == '-';
        shape.exponentBegin = i;
        skipDigits();
        shape.exponentEnd = i;
        shape.firstSignificantExponent = FirstNonZeroDigit(text, shape.exponentBegin, shape.exponentEnd);
    }
    return shape;
}

// ---------------------------------------------------------------------------
// The decimal magnitude of a leading part's value: the M with
// 10^(M-1) <= |value| < 10^M.

constexpr std::int64_t kZeroValue = std::numeric_limits<std::int64_t>::min();

// No text is anywhere near 10^14 characters long, so a mantissa's own
// magnitude stays within +-10^14, and an exponent of 10^15 or more outweighs
// it in either direction: holding such exponents at 10^15 decides alike.
constexpr std::size_t kExponentDigitsHeld = 15;
constexpr std::int64_t kHeldExponentCap = 1'000'000'000'000'000;

std::int64_t ExponentValue(std::string_view text, const RealTextShape& shape, std::size_t length) {
    const std::size_t first = shape.firstSignificantExponent;
    if (first == kNone || first >= length) return 0;
    if (length - first > kExponentDigitsHeld) return kHeldExponentCap;
    std::int64_t value = 0;
    for (std::size_t i = first; i < length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

std::int64_t DecimalMagnitude(std::string_view text, const RealTextShape& shape, std::size_t length) {
    const std::size_t first = shape.firstSignificant;
    if (first == kNone || first >= length) return kZeroValue;
    const std::int64_t mantissa = first < shape.integerEnd
                                      ? static_cast<std::int64_t>(std::min(length, shape.integerEnd) - first)
                                      : -static_cast<std::int64_t>(first - shape.fractionBegin);
    if (length <= shape.exponentBegin) return mantissa;
    const std::int64_t exponent = ExponentValue(text, shape, length);
    return shape.exponentNegative ? mantissa - exponent : mantissa + exponent;
}

// ---------------------------------------------------------------------------
// The magnitudes that decide without a conversion, for a limit L with
// 2^b <= L < 2^(b+1): a value below 10^M with M <= b*log10(2) is below L, and
// a value of at least 10^(M-1) with M-1 >= (b+1)*log10(2) is at least
// 2^(b+1), so above L after rounding as well (or beyond the Extended range).
// log10(2) is taken as 30103/100000, with a step of margin on each side for
// its error.

struct MagnitudeBand {
    std::int64_t surelyWithin;
    std::int64_t surelyBeyond;
};

constexpr std::int64_t kLog2Numerator = 30103;
constexpr std::int64_t kLog2Denominator = 100000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

MagnitudeBand BandForLimitWithBinaryExponent(int binaryExponent) {
    const std::int64_t b = binaryExponent;
    return {FloorDiv(b * kLog2Numerator, kLog2Denominator) - 1,
            CeilDiv((b + 1) * kLog2Numerator, kLog2Denominator) + 2};
}

// A negative value converts as long as it is finite.
MagnitudeBand FiniteExtendedBand() {
    return BandForLimitWithBinaryExponent(std::ilogb(std::numeric_limits<Extended>::max()));
}

MagnitudeBand CeilingBand(Extended ceiling) {
    // Every finite value passes an infinite ceiling, and every value passes
    // one that is not a number (no comparison with it is true).
    if (std::isinf(ceiling) || std::isnan(ceiling)) return FiniteExtendedBand();
    // Only zero passes a zero ceiling for sure: every other value converts.
    if (ceiling == 0) return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    return BandForLimitWithBinaryExponent(std::ilogb(ceiling));
}

// ---------------------------------------------------------------------------
// The search

enum class Judgement { SurelyAccepted, NeedsConversion, SurelyRefused };

class RealPrefixJudge {
public:
    RealPrefixJudge(std::string_view text, const RealTextShape& shape, Extended ceiling)
        : text_(text),
          shape_(shape),
          ceiling_(ceiling),
          band_(shape.negative ? FiniteExtendedBand() : CeilingBand(ceiling)) {}

    Judgement Judge(std::size_t length) const {
        const std::int64_t magnitude = DecimalMagnitude(text_, shape_, length);
        // Zero passes every ceiling that is not negative, and converts.
        if (magnitude == kZeroValue || magnitude <= band_.surelyWithin) return Judgement::SurelyAccepted;
        if (magnitude >= band_.surelyBeyond) return Judgement::SurelyRefused;
        return Judgement::NeedsConversion;
    }

    bool Accepted(std::size_t length) const {
        switch (Judge(length)) {
            case Judgement::SurelyAccepted: return true;
            case Judgement::SurelyRefused: return false;
            case Judgement::NeedsConversion: break;
        }
        return RealPrefixAccepted(text_.substr(0, length), ceiling_);
    }

private:
    std::string_view text_;
    RealTextShape shape_;
    Extended ceiling_;
    MagnitudeBand band_;
};

// Lengths taken from one or two runs, in order; along them the magnitude of
// the value never decreases.
class GrowingLengths {
public:
    explicit GrowingLengths(LengthRun first, LengthRun second = kNoLengths) : first_(first), second_(second) {}

    std::size_t Count() const { return first_.Count() + second_.Count(); }
    std::size_t At(std::size_t index) const {
        return index < first_.Count() ? first_.shortest + index : second_.shortest + (index - first_.Count());
    }

private:
    LengthRun first_;
    LengthRun second_;
};

constexpr std::size_t kNoneAccepted = 0;

// The first index in [begin, end) at which `holds` is true, for a predicate
// that is false up to some index and true from there on.
template <typename Predicate>
std::size_t FirstIndexWhere(std::size_t begin, std::size_t end, Predicate holds) {
    while (begin < end) {
        const std::size_t middle = begin + (end - begin) / 2;
        if (holds(middle))
            end = middle;
        else
            begin = middle + 1;
    }
    return begin;
}

// Acceptance along growing lengths is true up to some point and false after
// it, and so is the judgement without conversion: the lengths that need a
// conversion lie in between. They are searched from the longest down with
// doubling steps, since a text usually loses only a few characters and a
// conversion costs its whole length; bisection then closes the gap between
// the accepted and the refused length found.
std::size_t LongestAccepted(const GrowingLengths& lengths, const RealPrefixJudge& judge) {
    const std::size_t count = lengths.Count();
    const auto judged = [&](std::size_t i) { return judge.Judge(lengths.At(i)); };
    const std::size_t convertBegin =
        FirstIndexWhere(0, count, [&](std::size_t i) { return judged(i) != Judgement::SurelyAccepted; });
    const std::size_t convertEnd =
        FirstIndexWhere(convertBegin, count, [&](std::size_t i) { return judged(i) == Judgement::SurelyRefused; });
    const auto acceptedAt = [&](std::size_t index) { return judge.Accepted(lengths.At(index)); };

    // Each index from `refused` on is refused (surely so, from convertEnd on).
    std::size_t refused = convertEnd;
    for (std::size_t distance = 1; refused > convertBegin; distance *= 2) {
        const std::size_t probe = convertEnd - convertBegin > distance ? convertEnd - distance : convertBegin;
        if (acceptedAt(probe)) {
            std::size_t accepted = probe;
            while (refused - accepted > 1) {
                const std::size_t middle = accepted + (refused - accepted) / 2;
                (acceptedAt(middle) ? accepted : refused) = middle;
            }
            return lengths.At(accepted);
        }
        refused = probe;
    }
    return convertBegin == 0 ? kNoneAccepted : lengths.At(convertBegin - 1);
}

// The longest accepted length of a text without zero bytes; kNoneAccepted
// when none is.
std::size_t LongestAcceptedLength(std::string_view text, Extended ceiling) {
    // The same decimal character that the conversion reads.
    const RealTextShape shape = ShapeOf(text, vcl::DecimalSeparatorChar());
    const RealPrefixJudge judge(text, shape, ceiling);
    const LengthRun mantissa = shape.MantissaRun();
    const LengthRun exponent = shape.ExponentRun();
    if (exponent.Count() != 0 && shape.exponentNegative) {
        // Each further digit of a negative exponent makes the value smaller:
        // when the longest of them is refused, so is every shorter one.
        if (judge.Accepted(exponent.longest)) return exponent.longest;
        return LongestAccepted(GrowingLengths(mantissa), judge);
    }
    return LongestAccepted(GrowingLengths(mantissa, exponent), judge);
}

}  // namespace

bool RealPrefixAccepted(std::string_view text, Extended ceiling) {
    const String zeroTerminated(text);
    Extended value = 0;
    return vcl::TextToFloat(zeroTerminated.c_str(), value, vcl::TFloatValue::fvExtended) && !(value > ceiling);
}

String LongestAcceptedRealPrefixStepByStep(std::string_view text, Extended ceiling) {
    String Result(text);
    for (;;) {
        if (RealPrefixAccepted(Result, ceiling)) return Result;
        if (!Result.empty()) Result.pop_back();
        if (Result.empty()) Result = kNothingLeft;
    }
}

String LongestAcceptedRealPrefix(std::string_view text, Extended ceiling) {
    // The conversion reads a text only up to its first zero byte, so a
    // leading part that reaches past one is judged as the part before it.
    const std::string_view readable = text.substr(0, text.find('\0'));
    std::size_t longest = LongestAcceptedLength(readable, ceiling);
    if (longest != kNoneAccepted && longest == readable.size()) longest = text.size();
    return longest == kNoneAccepted ? kNothingLeft : String(text.substr(0, longest));
}

}  // namespace quelt
