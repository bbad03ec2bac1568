/*
 * Tests the real-number validator against an independent restatement of its rules, once with a
 * point and once with a comma as decimal character. IsRealForm parses a text by hand and uses
 * CompareDecimal on the mantissa only when the exponent is at its limit. LongestPrefixInForm
 * builds the expected trimming on top of it. RealTextGenerator provides both random mixtures and
 * valid numbers, and the three properties compare the validator with these.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/NumberValidators.h"
#include "vcl/rtl/CharClasses.h"

namespace {
using vcl::IsDecimalDigit;
using vcl::IsSign;
using vcl::IsExponentMark;

using quelt::legacy::LongestAcceptedReal;
using quelt::legacy::RealTextAccepted;

// ---------------------------------------------------------------------------
// The forms stated in words, written independently of the pass: a lone sign;
// or an optional sign, digits, optionally D and digits, optionally E or e, an
// optional sign and digits; the written exponent within -4932..4932; at 4932
// the mantissa not above 1.1, at -4932 not below 3.4.
//
// The mantissa is compared here as an exact decimal. That agrees with the
// validator's 40-bit comparison for every mantissa that is not within about
// 1e-12 of 1.1 or 3.4 without being equal to it; the generated texts are too
// short to come that close.


std::string_view DigitsFrom(std::string_view text, std::size_t& position) {
    // The caller's position is moved past the digits. The result may be empty and is a view into
    // the text, so it must not outlive it.
    const std::size_t start = position;
    while (position < text.size() && IsDecimalDigit(text[position])) ++position;
    return text.substr(start, position - start);
}

// Zeros alone shrink to an empty view, which the callers treat as zero.
std::string_view TrimLeft(std::string_view digits, char c) {
    while (!digits.empty() && digits.front() == c) digits.remove_prefix(1);
    return digits;
}

// Used on fractions, where trailing zeros add nothing: 1.10 has to equal 1.1.
std::string_view TrimRight(std::string_view digits, char c) {
    while (!digits.empty() && digits.back() == c) digits.remove_suffix(1);
    return digits;
}

// Compares whole.fraction with a limit given the same way; -1, 0 or 1.
int CompareDecimal(std::string_view whole, std::string_view fraction, std::string_view limitWhole,
                   std::string_view limitFraction) {
    // The limit is not trimmed, so it must be passed without leading zeros in the whole part or
    // trailing zeros in the fraction.
    whole = TrimLeft(whole, '0');
    fraction = TrimRight(fraction, '0');
    // Without leading zeros, more whole digits mean a larger number: 12 is above 3 before any
    // digit is compared.
    if (whole.size() != limitWhole.size()) return whole.size() < limitWhole.size() ? -1 : 1;
    if (const int c = whole.compare(limitWhole); c != 0) return c < 0 ? -1 : 1;
    // Fractions line up at the decimal character, so text order is value order: "39" is below "4",
    // and an empty fraction is below "1".
    if (const int c = fraction.compare(limitFraction); c != 0) return c < 0 ? -1 : 1;
    return 0;
}

// Walks the text once with p, taking each part in turn; anything left over refuses the text.
bool IsRealForm(std::string_view text, char decimalChar) {
    std::size_t p = 0;
    const bool signed_ = p < text.size() && IsSign(text[p]);
    if (signed_) ++p;
    // Nothing after the sign: a lone sign passes and an empty text fails.
    if (p == text.size()) return signed_;

    const std::string_view whole = DigitsFrom(text, p);
    // A digit must come before the decimal character, so ".5" is refused.
    if (whole.empty()) return false;
    std::string_view fraction;
    // The increment steps over the decimal character, and DigitsFrom then moves the same p past
    // the digits. The fraction may stay empty, as in "1.".
    if (p < text.size() && text[p] == decimalChar) fraction = DigitsFrom(text, ++p);
    bool exponentNegative = false;
    std::string_view exponentDigits;
    if (p < text.size() && IsExponentMark(text[p])) {
        ++p;
        // Reads the sign and steps over it in one go; a "+" leaves the exponent positive.
        if (p < text.size() && IsSign(text[p])) exponentNegative = text[p++] == '-';
        // May be empty: "1e" and "1e+" are accepted and count as exponent 0.
        exponentDigits = DigitsFrom(text, p);
    }
    if (p != text.size()) return false;

    const std::string_view exponent = TrimLeft(exponentDigits, '0');
    // Checked after the leading zeros are gone, so "04932" passes as 4932. It also keeps stoi to
    // four digits, which cannot overflow.
    if (exponent.size() > 4) return false;
    const int magnitude = exponent.empty() ? 0 : std::stoi(std::string(exponent));
    if (magnitude > 4932) return false;
    // Below the limit the mantissa does not matter. At exactly 4932 it does: 1.2e4932 is too large
    // and 1e-4932 too small, while 1.1e4932 and 3.4e-4932 just pass.
    if (magnitude < 4932) return true;
    return exponentNegative ? CompareDecimal(whole, fraction, "3", "4") >= 0
                            : CompareDecimal(whole, fraction, "1", "1") <= 0;
}

std::string LongestPrefixInForm(const std::string& text, char decimalChar) {
    // Shortening from the end turns "1e4933" into "1e493", whose exponent is within range.
    for (std::size_t length = text.size(); length > 0; --length)
        if (IsRealForm(std::string_view(text).substr(0, length), decimalChar)) return text.substr(0, length);
    return "0";
}

// ---------------------------------------------------------------------------
// Generated texts

constexpr int kGeneratedCases = 4000;
// Keeps mantissas clear of the 40-bit rounding zone. An ending such as e-4932 uses three pieces,
// leaving three for the mantissa: 3.3999999 is still 1e-7 away from 3.4.
constexpr std::size_t kMostPieces = 6;

// Holds one decimal character for its lifetime; the other one appears in its texts only as a
// foreign character.
class RealTextGenerator {
public:
    explicit RealTextGenerator(char decimalChar) : decimal_(1, decimalChar) {
        // Pieces near the rules' edges, so that the limits are met often.
        const std::string otherDecimal = decimalChar == '.' ? "," : ".";
        // The decimal character and "e" are listed twice to double their chance of being drawn,
        // since a limit is reached only by texts with an exponent.
        pieces_ = {"+",
                   "-",
                   "0",
                   "1",
                   "5",
                   "12",
                   "1" + decimal_ + "1",
                   "3" + decimal_ + "4",
                   "3" + decimal_ + "3",
                   "1" + decimal_ + "2",
                   decimal_,
                   decimal_,
                   otherDecimal,
                   "e",
                   "E",
                   "e",
                   "4932",
                   "4933",
                   "4931",
                   "00",
                   "999",
                   "x",
                   " "};
    }

    // Joins one to six pieces without regard to validity; "1.1", "e" and "4932" together land
    // exactly on the upper limit.
    std::string Next() {
        std::uniform_int_distribution<std::size_t> pieceCount(1, kMostPieces);
        std::uniform_int_distribution<std::size_t> pick(0, pieces_.size() - 1);
        std::string text;
        for (std::size_t n = pieceCount(random_); n > 0; --n) text += pieces_[pick(random_)];
        return text;
    }

    // A number of the stated forms within the limits.
    std::string NextNumber() {
        const std::string signs[] = {"", "+", "-"};
        const std::string wholes[] = {"0", "1", "3", "5", "12", "007"};
        const std::string fractions[] = {"", "0", "1", "3", "4", "5", "05", "999"};
        const std::string exponents[] = {"", "0", "5", "4931", "4932", "4933", "04932", "123", "99999"};
        // Some combinations break the limits, such as "12e4932" or an exponent of 99999, so it
        // draws until IsRealForm agrees.
        for (;;) {
            std::string text = Pick(signs) + Pick(wholes);
            if (Chance()) text += decimal_ + Pick(fractions);
            if (Chance()) text += (Chance() ? "e" : "E") + Pick(signs) + Pick(exponents);
            if (IsRealForm(text, decimal_.front())) return text;
        }
    }

private:
    // The array's size is deduced, so the index range follows when a choice is added. The
    // reference returned points into the caller's array.
    template <std::size_t N>
    const std::string& Pick(const std::string (&choices)[N]) {
        std::uniform_int_distribution<std::size_t> pick(0, N - 1);
        return choices[pick(random_)];
    }

    bool Chance() { return std::bernoulli_distribution(0.5)(random_); }

    // Kept as a one-character string so that it can be joined to literals with +.
    std::string decimal_;
    std::vector<std::string> pieces_;
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random_{19860917};
};

// The parameter is the decimal character, given to the generator, the validator and the restated
// rules alike.
class RealValidatorProperties : public ::testing::TestWithParam<char> {};

TEST_P(RealValidatorProperties, AcceptsExactlyTheStatedForms) {
    RealTextGenerator generator(GetParam());
    for (int n = 0; n < kGeneratedCases; ++n) {
        const std::string text = generator.Next();
        EXPECT_EQ(RealTextAccepted(text, GetParam()), IsRealForm(text, GetParam())) << "text: \"" << text << '"';
    }
}

TEST_P(RealValidatorProperties, TrimsToTheLongestPrefixInFormAndIsStable) {
    RealTextGenerator generator(GetParam());
    for (int n = 0; n < kGeneratedCases; ++n) {
        const std::string text = generator.Next();
        const std::string result = LongestAcceptedReal(text, GetParam());
        EXPECT_EQ(result, LongestPrefixInForm(text, GetParam())) << "text: \"" << text << '"';
        // Trimming its own result must change nothing, including the "0" that stands for no
        // accepted part.
        EXPECT_EQ(LongestAcceptedReal(result, GetParam()), result) << "text: \"" << text << '"';
    }
}

// Typing 3.4e-4932 passes through "3.", "3.4e" and "3.4e-", which must all be allowed. Shorter
// exponents such as -493 are within range, so the mantissa limit applies only at the last digit.
TEST_P(RealValidatorProperties, EveryPrefixOfANumberBeingTypedIsAccepted) {
    RealTextGenerator generator(GetParam());
    for (int n = 0; n < kGeneratedCases; ++n) {
        const std::string number = generator.NextNumber();
        for (std::size_t length = 1; length <= number.size(); ++length)
            EXPECT_TRUE(RealTextAccepted(number.substr(0, length), GetParam())) << "prefix of \"" << number << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(DecimalCharacters, RealValidatorProperties, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& param) {
                             // GoogleTest does not allow punctuation such as '.' or ',' in a
                             // parameter name, so words are used.
                             return param.param == '.' ? std::string("Point") : std::string("Comma");
                         });

}  // namespace
