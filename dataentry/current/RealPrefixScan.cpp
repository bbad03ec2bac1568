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
// searching, not by trying each length. Most lengths are decided by the
// number of significant digits and the exponent alone, which place the value
// far below or far above the limit. The lengths near it are decided as the
// conversion would round them, without converting: their digits are compared
// with the exact decimal expansion of the point where rounding passes the
// limit, and the digits they share with it are counted once for all lengths.

#include "current/RealPrefixScan.h"

#include <optional>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "current/RoundingBoundary.h"
#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"
#include "vcl/rtl/CharClasses.h"

namespace quelt {
namespace {
using vcl::IsDecimalDigit;
using vcl::IsSign;
using vcl::IsExponentMark;

using vcl::Extended;
using vcl::String;

const String kNothingLeft = "0";
constexpr std::size_t kNone = std::string_view::npos;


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
    static const MagnitudeBand band = BandForLimitWithBinaryExponent(std::ilogb(std::numeric_limits<Extended>::max()));
    return band;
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
// The exact test near the limit

// The significant digits of the mantissa, from its first non-zero digit on,
// without the decimal character.
class SignificantDigits {
public:
    SignificantDigits(std::string_view text, const RealTextShape& shape) : text_(text), shape_(shape) {}

    std::size_t Count() const { return Before(shape_.fractionEnd); }

    char At(std::size_t index) const {
        const std::size_t inInteger = InInteger();
        return index < inInteger ? text_[shape_.firstSignificant + index]
                                 : text_[FractionStart() + (index - inInteger)];
    }

    // Those among the first `length` characters of the text.
    std::size_t Before(std::size_t length) const {
        const std::size_t first = shape_.firstSignificant;
        if (first == kNone || first >= length) return 0;
        const std::size_t fractionStart = FractionStart();
        const std::size_t fractionEnd = std::min(length, shape_.fractionEnd);
        return std::min(InInteger(), length - first) + (fractionEnd > fractionStart ? fractionEnd - fractionStart : 0);
    }

private:
    // The significant digits before the decimal character, if any.
    std::size_t InInteger() const {
        return shape_.firstSignificant < shape_.integerEnd ? shape_.integerEnd - shape_.firstSignificant : 0;
    }
    // Where the significant digits after the decimal character begin.
    std::size_t FractionStart() const {
        return shape_.firstSignificant < shape_.integerEnd ? shape_.fractionBegin : shape_.firstSignificant;
    }

    std::string_view text_;
    const RealTextShape& shape_;
};

// Computed once a limit: the control asks again and again for the same one.
const RoundingBoundary& BoundaryAboveLargestFinite() {
    static const RoundingBoundary boundary = RoundingBoundaryAbove(std::numeric_limits<Extended>::max());
    return boundary;
}

const RoundingBoundary& BoundaryAbove(Extended limit) {
    struct Remembered {
        Extended limit;
        RoundingBoundary boundary;
    };
    thread_local std::optional<Remembered> last;
    if (!last || !(last->limit == limit)) last = Remembered{limit, RoundingBoundaryAbove(limit)};
    return last->boundary;
}

// The value of a leading part against the rounding boundary above a limit:
// whether the conversion gives a value not above the limit.
class ExactLimitTest {
public:
    ExactLimitTest(std::string_view text, const RealTextShape& shape, Extended ceiling)
        : text_(text), shape_(shape), digits_(text, shape), ceiling_(ceiling) {}

    bool Accepted(std::size_t length) const {
        const RoundingBoundary& boundary = Boundary();
        const std::int64_t magnitude = DecimalMagnitude(text_, shape_, length);
        if (magnitude != boundary.magnitude) return magnitude < boundary.magnitude;
        const std::size_t count = digits_.Before(length);
        const std::size_t common = CommonDigits();
        if (count <= common) {
            const bool onTheBoundary = boundary.digits.size() <= count;
            return !onTheBoundary || boundary.tieRoundsDown;
        }
        // The first digit that differs decides; the boundary goes on in zeros.
        const char boundaryDigit = common < boundary.digits.size() ? boundary.digits[common] : '0';
        return digits_.At(common) < boundaryDigit;
    }

private:
    const RoundingBoundary& Boundary() const {
        // A negative value passes as long as it is finite, and so does every
        // value under an infinite ceiling or one that is not a number.
        if (shape_.negative || std::isinf(ceiling_) || std::isnan(ceiling_)) return BoundaryAboveLargestFinite();
        return BoundaryAbove(ceiling_);
    }

    // How many leading significant digits of the whole mantissa the boundary
    // shares, counted once for all lengths.
    std::size_t CommonDigits() const {
        if (!common_) {
            const std::string& boundary = Boundary().digits;
            const std::size_t count = digits_.Count();
            std::size_t i = 0;
            while (i < count && digits_.At(i) == (i < boundary.size() ? boundary[i] : '0')) ++i;
            common_ = i;
        }
        return *common_;
    }

    std::string_view text_;
    const RealTextShape& shape_;
    SignificantDigits digits_;
    Extended ceiling_;
    mutable std::optional<std::size_t> common_;
};

// ---------------------------------------------------------------------------
// The search

enum class Judgement { SurelyAccepted, NeedsExactTest, SurelyRefused };

class RealPrefixJudge {
public:
    RealPrefixJudge(std::string_view text, const RealTextShape& shape, Extended ceiling)
        : text_(text),
          shape_(shape),
          band_(shape.negative ? FiniteExtendedBand() : CeilingBand(ceiling)),
          exact_(text_, shape_, ceiling) {}

    Judgement Judge(std::size_t length) const {
        const std::int64_t magnitude = DecimalMagnitude(text_, shape_, length);
        // Zero passes every ceiling that is not negative, and converts.
        if (magnitude == kZeroValue || magnitude <= band_.surelyWithin) return Judgement::SurelyAccepted;
        if (magnitude >= band_.surelyBeyond) return Judgement::SurelyRefused;
        return Judgement::NeedsExactTest;
    }

    bool Accepted(std::size_t length) const {
        switch (Judge(length)) {
            case Judgement::SurelyAccepted: return true;
            case Judgement::SurelyRefused: return false;
            case Judgement::NeedsExactTest: break;
        }
        return exact_.Accepted(length);
    }

private:
    std::string_view text_;
    RealTextShape shape_;
    MagnitudeBand band_;
    ExactLimitTest exact_;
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
// it, and so is the judgement by magnitude alone: the lengths it leaves open
// lie in between, and bisection finds the first refused one among them with
// the exact test, which costs little once the shared digits are counted.
std::size_t LongestAccepted(const GrowingLengths& lengths, const RealPrefixJudge& judge) {
    const std::size_t count = lengths.Count();
    const auto judged = [&](std::size_t i) { return judge.Judge(lengths.At(i)); };
    const std::size_t testBegin =
        FirstIndexWhere(0, count, [&](std::size_t i) { return judged(i) != Judgement::SurelyAccepted; });
    const std::size_t testEnd =
        FirstIndexWhere(testBegin, count, [&](std::size_t i) { return judged(i) == Judgement::SurelyRefused; });
    const std::size_t firstRefused =
        FirstIndexWhere(testBegin, testEnd, [&](std::size_t i) { return !judge.Accepted(lengths.At(i)); });
    return firstRefused == 0 ? kNoneAccepted : lengths.At(firstRefused - 1);
}

// The longest accepted length of a text without zero bytes, or of any text
// when `decimal` is not a zero byte: the shape then ends before the first one.
// kNoneAccepted when none is.
std::size_t LongestAcceptedLength(std::string_view text, char decimal, Extended ceiling) {
    const RealTextShape shape = ShapeOf(text, decimal);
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

// The numbers a box shows most, such as a field's value: an optional "-",
// whole digits, and a fraction after a "." or "," decimal character (neither
// can be read as a digit, a sign or an exponent), each part of at most
// kPlainDigits digits. Such a text has the shape the conversion accepts, and
// its value, unless it is zero, lies between 1e-300 and 1e300 in magnitude,
// far inside what an Extended holds: it converts whole, rounded to at most
// kPlainDecimalLimit. Under a ceiling at least that large it is its own
// longest accepted part, found without a scan.
constexpr std::size_t kPlainDigits = 300;
constexpr Extended kPlainDecimalLimit = 1e300L;

bool IsPlainDecimal(std::string_view text, char decimal) {
    if (decimal != '.' && decimal != ',') return false;
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto digitsFrom = [&text](std::size_t start) {
        std::size_t end = start;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        return end - start;
    };
    const std::size_t whole = digitsFrom(at);
    if (whole == 0 || whole > kPlainDigits) return false;
    at += whole;
    if (at == text.size()) return true;
    if (text[at] != decimal) return false;
    const std::size_t fraction = digitsFrom(at + 1);
    return fraction != 0 && fraction <= kPlainDigits && at + 1 + fraction == text.size();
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
    // The same decimal character that the conversion reads.
    const char decimal = vcl::DecimalSeparatorChar();
    if (IsPlainDecimal(text, decimal) && ceiling >= kPlainDecimalLimit) return String(text);
    // The conversion reads a text only up to its first zero byte, so a
    // leading part that reaches past one is judged as the part before it.
    // No zero byte is part of a number's shape, so the search for one is
    // needed only when the decimal character is a zero byte.
    const std::string_view readable = decimal == '\0' ? text.substr(0, text.find('\0')) : text;
    std::size_t longest = LongestAcceptedLength(readable, decimal, ceiling);
    const bool reachesTheFirstZero = longest == readable.size() || (longest < text.size() && text[longest] == '\0');
    if (longest != kNoneAccepted && reachesTheFirstZero) longest = text.size();
    return longest == kNoneAccepted ? kNothingLeft : String(text.substr(0, longest));
}

}  // namespace quelt
