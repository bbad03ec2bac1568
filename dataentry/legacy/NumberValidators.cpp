#include "legacy/NumberValidators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "vcl/rtl/SysUtils.h"
#include "vcl/rtl/CharClasses.h"

namespace quelt::legacy {
namespace {
using vcl::IsDecimalDigit;
using vcl::IsSign;
using vcl::IsExponentMark;

using vcl::Extended;

// A pass judges an empty text as if it were this one.
constexpr std::string_view kEmptyTextJudgedAs = "0";

// ---------------------------------------------------------------------------
// Character sets


std::string_view WithoutSign(std::string_view text) {
    if (!text.empty() && IsSign(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    return firstSignificant == std::string_view::npos ? std::string_view{} : digits.substr(firstSignificant);
}

// ---------------------------------------------------------------------------
// Integer limits

// The number of digits of 2147483647; a text of exactly this many digits is
// compared with it digit by digit.
constexpr std::size_t kMaxIntegerDigits = 10;

// The first position at which the digits differ decides, as in a comparison
// of the two numbers.
bool ExceedsMaxString(std::string_view TestString) {
    static const vcl::String MaxString = vcl::IntToStr(std::numeric_limits<std::int32_t>::max());
    for (std::size_t CharIndex = 0; CharIndex < kMaxIntegerDigits; ++CharIndex) {
        const int TestDigitNumber = TestString[CharIndex] - '0';
        const int MaxDigit = MaxString[CharIndex] - '0';
        if (MaxDigit > TestDigitNumber) return false;
        if (MaxDigit < TestDigitNumber) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Real limits: the written exponent

constexpr std::int32_t kMaxExponent = 4932;
// Up to this many significant digits an exponent fits StrToInt for sure.
constexpr std::size_t kExponentDigitsSureToFit = 9;
// Stands for an exponent too long to convert: beyond the limits all the same.
constexpr std::int32_t kBeyondExponentLimit = kMaxExponent + 1;

// The value of the written exponent: "", "+" and "-" count as 0, leading zeros
// count for nothing. An exponent with more significant digits than a 32-bit
// integer is sure to hold never reaches StrToInt, which would raise on it.
std::int32_t ExponentValueOf(std::string_view ExponentValueString) {
    const bool negative = !ExponentValueString.empty() && ExponentValueString.front() == '-';
    const std::string_view significant = WithoutLeadingZeros(WithoutSign(ExponentValueString));
    if (significant.empty()) return 0;
    if (significant.size() > kExponentDigitsSureToFit) return negative ? -kBeyondExponentLimit : kBeyondExponentLimit;

    vcl::String convertible = negative ? "-" : "";
    convertible += significant;
    return vcl::StrToInt(convertible);
}

// ---------------------------------------------------------------------------
// Real limits: the mantissa, held at the six-byte real's precision

// The six-byte real keeps 40 significant bits (39 stored below an implicit 1)
// and an exponent byte: its normal values run from 2^-128 to (2^40-1)*2^87.
constexpr int kSixByteSignificantBits = 40;
constexpr Extended kLargestSixByteReal = (0x1p40L - 1.0L) * 0x1p87L;
constexpr Extended kSmallestSixByteReal = 0x1p-128L;
constexpr Extended kBeyondSixByteRange = std::numeric_limits<Extended>::infinity();

// A mantissa with more whole digits than this is at least 10^39, beyond the
// six-byte real; one with this many zeros after the decimal character before
// its first significant digit is below 10^-39, too small for it. Between the
// two, StrToFloat converts the mantissa for sure.
constexpr std::size_t kMostWholeDigitsHeld = 39;
constexpr std::size_t kFractionZerosTooSmall = 39;

// Rounds to 40 significant bits, to nearest with ties to even, as storing an
// Extended into the six-byte real does. Explicit rather than through the
// floating-point environment, so that a caller's rounding mode plays no part.
// A value the six-byte real cannot hold comes back as infinity; one too small
// for it comes back as 0.
Extended ToSixByteReal(Extended value) {
    if (value == 0) return 0;
    int binaryExponent = 0;
    const Extended fraction = std::frexp(value, &binaryExponent);  // in [0.5, 1)
    const Extended scaled = std::ldexp(fraction, kSixByteSignificantBits);
    Extended significand = std::floor(scaled);
    const Extended remainder = scaled - significand;
    const bool significandIsOdd = std::fmod(significand, 2.0L) != 0;
    if (remainder > 0.5L || (remainder == 0.5L && significandIsOdd)) significand += 1;
    const Extended rounded = std::ldexp(significand, binaryExponent - kSixByteSignificantBits);

    if (rounded > kLargestSixByteReal) return kBeyondSixByteRange;
    if (rounded < kSmallestSixByteReal) return 0;
    return rounded;
}

// The absolute value of the mantissa as the six-byte real holds it. The text
// handed to StrToFloat carries the digits and a power of ten instead of the
// decimal character: the same value, whichever decimal character the
// platform's conversion reads.
Extended MantissaValueOf(std::string_view MantissaValueString, char decimalChar) {
    const std::string_view magnitude = WithoutSign(MantissaValueString);
    const std::size_t decimalPosition = magnitude.find(decimalChar);
    const std::string_view whole = WithoutLeadingZeros(magnitude.substr(0, decimalPosition));
    const std::string_view fraction =
        decimalPosition == std::string_view::npos ? std::string_view{} : magnitude.substr(decimalPosition + 1);

    if (whole.size() > kMostWholeDigitsHeld) return kBeyondSixByteRange;
    if (whole.empty()) {
        const std::size_t leadingZeros = fraction.find_first_not_of('0');
        if (leadingZeros == std::string_view::npos || leadingZeros >= kFractionZerosTooSmall) return 0;
    }

    vcl::String convertible;
    convertible.reserve(whole.size() + fraction.size() + 24);
    convertible += whole;
    convertible += fraction;
    if (!fraction.empty()) {
        convertible += "E-";
        convertible += std::to_string(fraction.size());
    }
    return ToSixByteReal(vcl::StrToFloat(convertible));
}

// The comparison limits, rounded the same way; the stored 80-bit constants
// 1.1000000000003638 and 3.4000000000014552 are these values.
Extended UpperMantissaLimit() {
    static const Extended limit = ToSixByteReal(1.1L);
    return limit;
}

Extended LowerMantissaLimit() {
    static const Extended limit = ToSixByteReal(3.4L);
    return limit;
}

// The exponent is judged as written, not after the mantissa is normalised.
bool ExponentWithinLimits(std::string_view MantissaValueString, std::string_view ExponentValueString,
                          char decimalChar) {
    const std::int32_t ExponentValue = ExponentValueOf(ExponentValueString);
    if (ExponentValue > kMaxExponent) return false;
    if (ExponentValue == kMaxExponent)
        return !(MantissaValueOf(MantissaValueString, decimalChar) > UpperMantissaLimit());
    if (ExponentValue < -kMaxExponent) return false;
    if (ExponentValue == -kMaxExponent)
        return !(MantissaValueOf(MantissaValueString, decimalChar) < LowerMantissaLimit());
    return true;
}

// ---------------------------------------------------------------------------
// The character rules of a real pass

// Reads a text one character at a time, as a pass does, and says whether each
// character is accepted after all before it were.
class RealPassReader {
public:
    explicit RealPassReader(char decimalChar) : DecimalChar(decimalChar) {}

    bool Take(std::size_t i, char TestDigit) {
        if (i == 0) {
            if (IsDecimalDigit(TestDigit)) {
                PreviousCharWasDigit = true;
                return true;
            }
            return IsSign(TestDigit);
        }
        // Tested in this order, so a decimal character that is also a digit,
        // a sign or a marker counts as that.
        if (IsDecimalDigit(TestDigit)) {
            PreviousCharWasDigit = true;
            PreviousCharWasExponent = false;
            PreviousCharWasDecimal = false;
            return true;
        }
        if (IsSign(TestDigit)) {
            if (!PreviousCharWasExponent) return false;
            PreviousCharWasDigit = false;
            PreviousCharWasExponent = false;
            PreviousCharWasDecimal = false;
            return true;
        }
        if (TestDigit == DecimalChar) {
            if (!PreviousCharWasDigit || ExponentOccurred || DecimalPointOccurred) return false;
            DecimalPointOccurred = true;
            PreviousCharWasDigit = false;
            PreviousCharWasExponent = false;
            PreviousCharWasDecimal = true;
            return true;
        }
        if (IsExponentMark(TestDigit)) {
            if (!(PreviousCharWasDigit || PreviousCharWasDecimal) || ExponentOccurred) return false;
            markerPosition = i;
            PreviousCharWasDigit = false;
            PreviousCharWasDecimal = false;
            ExponentOccurred = true;
            PreviousCharWasExponent = true;
            return true;
        }
        return false;
    }

    // Takes the characters of `text` from the first, until one is refused;
    // returns how many were accepted. A digit is always accepted and leaves
    // the same state however many precede it, so a run of them is passed
    // over without the rest of the rules.
    std::size_t TakeWhileAccepted(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size() && Take(i, text[i])) {
            if (IsDecimalDigit(text[i]))
                while (i + 1 < text.size() && IsDecimalDigit(text[i + 1])) ++i;
            ++i;
        }
        return i;
    }

    // The marker splits the text into the mantissa and the exponent strings.
    std::size_t ExponentMarkerPosition() const { return markerPosition; }

private:
    char DecimalChar;
    bool ExponentOccurred = false;
    bool DecimalPointOccurred = false;
    bool PreviousCharWasDigit = false;
    bool PreviousCharWasExponent = false;
    bool PreviousCharWasDecimal = false;
    std::size_t markerPosition = std::string_view::npos;
};

// ---------------------------------------------------------------------------
// Trimming
//
// Trimmed step by step, each pass reads the whole text again, which is
// quadratic in its length. But a pass's verdict on a leading part follows from
// a few facts about it, so one scan finds a length that no longer leading part
// can beat; the step-by-step rule, started there, then stops within two
// passes.

template <typename Pass>
vcl::String TrimUntilAccepted(vcl::String text, Pass accepted) {
    // A pass accepts the empty text (as "0"), so the loop ends.
    while (!accepted(text)) text.pop_back();
    return text.empty() ? vcl::String(kEmptyTextJudgedAs) : text;
}

// A pass never accepts again after a refused character, so the leading parts
// up to the first refused character are all that can be accepted; the count
// stops at `most`.
std::size_t IntegerCharactersAccepted(std::string_view text, std::size_t most) {
    if (text.empty() || !(IsDecimalDigit(text.front()) || IsSign(text.front()))) return 0;
    std::size_t i = 1;
    while (i < text.size() && i < most && IsDecimalDigit(text[i])) ++i;
    return i;
}

// Beyond the characters accepted, and beyond 10 digits, every pass refuses; at
// 10 digits the comparison may refuse, but 9 digits always pass.
std::size_t IntegerLengthToTryFirst(std::string_view text) {
    const std::size_t signLength = text.size() - WithoutSign(text).size();
    return IntegerCharactersAccepted(text, signLength + kMaxIntegerDigits);
}

struct RealCharactersAccepted {
    std::size_t length = 0;
    std::size_t exponentMarkerPosition = std::string_view::npos;
};

RealCharactersAccepted RealCharactersAcceptedOf(std::string_view text, char decimalChar) {
    RealPassReader reader(decimalChar);
    const std::size_t accepted = reader.TakeWhileAccepted(text);
    return {accepted, reader.ExponentMarkerPosition()};
}

// The longest of the accepted leading parts whose written exponent lies within
// -4932..4932. A further exponent digit never brings an exponent back within
// the limits, so each longer part is refused whatever its mantissa. At exactly
// 4932 or -4932 the mantissa may refuse; the part one digit shorter then has
// an exponent well within.
std::size_t RealLengthToTryFirst(std::string_view text, char decimalChar) {
    const RealCharactersAccepted accepted = RealCharactersAcceptedOf(text, decimalChar);
    if (accepted.exponentMarkerPosition == std::string_view::npos) return accepted.length;

    // After the marker the accepted characters are an optional sign and digits.
    std::size_t i = accepted.exponentMarkerPosition + 1;
    if (i < accepted.length && IsSign(text[i])) ++i;
    // Leading zeros count for nothing; the scan stops as soon as the value is
    // beyond the limit, long before it could overflow.
    std::int32_t magnitude = 0;
    for (; i < accepted.length; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kMaxExponent) return i;
    }
    return accepted.length;
}

}  // namespace

// Once a character is refused nothing in the pass can accept the text again,
// so the passes return at the first refusal.

bool IntegerTextAccepted(const vcl::String& text) {
    const std::string_view Result = text.empty() ? kEmptyTextJudgedAs : std::string_view(text);

    for (std::size_t i = 0; i < Result.size(); ++i) {
        const char TestDigit = Result[i];
        const bool allowedHere = IsDecimalDigit(TestDigit) || (i == 0 && IsSign(TestDigit));
        if (!allowedHere) return false;
    }

    const std::string_view TestString = WithoutSign(Result);
    if (TestString.size() > kMaxIntegerDigits) return false;
    if (TestString.size() == kMaxIntegerDigits) return !ExceedsMaxString(TestString);
    return true;
}

bool RealTextAccepted(const vcl::String& text, char decimalChar) {
    const std::string_view Result = text.empty() ? kEmptyTextJudgedAs : std::string_view(text);

    RealPassReader reader(decimalChar);
    if (reader.TakeWhileAccepted(Result) != Result.size()) return false;

    const std::size_t exponentMarkerPosition = reader.ExponentMarkerPosition();
    const std::string_view MantissaValueString = Result.substr(0, exponentMarkerPosition);
    const std::string_view ExponentValueString = exponentMarkerPosition == std::string_view::npos
                                                     ? std::string_view{}
                                                     : Result.substr(exponentMarkerPosition + 1);
    return ExponentWithinLimits(MantissaValueString, ExponentValueString, decimalChar);
}

vcl::String LongestAcceptedIntegerStepByStep(vcl::String text) {
    return TrimUntilAccepted(std::move(text), [](const vcl::String& t) { return IntegerTextAccepted(t); });
}

vcl::String LongestAcceptedRealStepByStep(vcl::String text, char decimalChar) {
    return TrimUntilAccepted(std::move(text),
                             [decimalChar](const vcl::String& t) { return RealTextAccepted(t, decimalChar); });
}

vcl::String LongestAcceptedInteger(std::string_view text) {
    return LongestAcceptedIntegerStepByStep(vcl::String(text.substr(0, IntegerLengthToTryFirst(text))));
}

vcl::String LongestAcceptedReal(std::string_view text, char decimalChar) {
    return LongestAcceptedRealStepByStep(vcl::String(text.substr(0, RealLengthToTryFirst(text, decimalChar))),
                                         decimalChar);
}

}  // namespace quelt::legacy
