/*
 * Checks the integer validator in two ways: a table of hand-picked texts, and properties over
 * generated ones. For the properties, IsIntegerForm restates the accepted forms and
 * LongestPrefixInForm derives the expected trimming from it by brute force. The generator supplies
 * either edge-case mixtures or valid numbers, and its fixed seed makes a failure repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/NumberValidators.h"
#include "vcl/rtl/CharClasses.h"

namespace {
using vcl::IsDecimalDigit;
using vcl::IsSign;

using quelt::legacy::IntegerTextAccepted;
using quelt::legacy::LongestAcceptedInteger;

// A text and the leading part to be kept; "0" is expected when no leading part is accepted, as for
// " 12".
struct TrimCase {
    const char* text;
    const char* expected;
};

// Carries no state of its own; both instantiations below feed the same test body.
class LongestAcceptedIntegerTable : public ::testing::TestWithParam<TrimCase> {};

TEST_P(LongestAcceptedIntegerTable, KeepsTheLongestAcceptedLeadingPart) {
    EXPECT_EQ(LongestAcceptedInteger(GetParam().text), GetParam().expected) << "text: \"" << GetParam().text << '"';
}

// A lone sign is kept as it is, so "+-1" is cut back to "+" and not to "0".
INSTANTIATE_TEST_SUITE_P(Forms, LongestAcceptedIntegerTable,
                         ::testing::Values(TrimCase{"", "0"}, TrimCase{"-", "-"}, TrimCase{"+", "+"},
                                           TrimCase{"+12", "+12"}, TrimCase{"12a34", "12"}, TrimCase{" 12", "0"},
                                           TrimCase{"1.5", "1"}, TrimCase{"007", "007"}, TrimCase{"1-2", "1"},
                                           TrimCase{"+-1", "+"}, TrimCase{"--", "-"}, TrimCase{"a", "0"}));

// Dropping one digit from a ten-digit number is enough, since nine digits cannot pass the limit:
// "2147483657" becomes "214748365". Eleven digits are too many even when they are zeros.
INSTANTIATE_TEST_SUITE_P(TenDigitLimit, LongestAcceptedIntegerTable,
                         ::testing::Values(TrimCase{"2147483647", "2147483647"}, TrimCase{"+2147483647", "+2147483647"},
                                           TrimCase{"-2147483647", "-2147483647"}, TrimCase{"2147483648", "214748364"},
                                           // The same limit for both signs.
                                           TrimCase{"-2147483648", "-214748364"}, TrimCase{"1999999999", "1999999999"},
                                           TrimCase{"3000000000", "300000000"},
                                           // A smaller digit after an equal run settles it; a larger one refuses.
                                           TrimCase{"2147483639", "2147483639"}, TrimCase{"2147483657", "214748365"},
                                           TrimCase{"2099999999", "2099999999"}, TrimCase{"9999999999", "999999999"},
                                           // Leading zeros count as digits.
                                           TrimCase{"00000000001", "0000000000"},
                                           TrimCase{"21474836470", "2147483647"}));

// ---------------------------------------------------------------------------
// Properties over generated texts, against the forms stated in words:
// a lone sign, or an optional sign and 1 to 10 digits not above 2147483647.

bool IsIntegerForm(std::string_view text) {
    // The emptiness test comes first because front() needs at least one character.
    const bool signed_ = !text.empty() && IsSign(text.front());
    const std::string_view digits = text.substr(signed_ ? 1 : 0);
    // With no digits left, the text was either a lone sign, which is accepted, or empty, which is
    // not.
    if (digits.empty()) return signed_;
    if (!std::all_of(digits.begin(), digits.end(), IsDecimalDigit)) return false;
    if (digits.size() > 10) return false;
    // Ten digits against ten digits compare as text in the same order as by value, so no
    // conversion can overflow. "2147483648" is refused at its last digit; shorter texts reach
    // 999999999 at most.
    return digits.size() < 10 || digits <= std::string_view("2147483647");
}

std::string LongestPrefixInForm(const std::string& text) {
    // Goes from the whole text downwards, so the first match is the longest. Length zero is not
    // tried; it is the "0" case below.
    for (std::size_t length = text.size(); length > 0; --length)
        if (IsIntegerForm(std::string_view(text).substr(0, length))) return text.substr(0, length);
    return "0";
}

constexpr int kGeneratedCases = 4000;

// Texts built from pieces that sit near the rules' edges.
class IntegerTextGenerator {
public:
    // Joins one to four pieces at random, so both valid and broken texts arise: "-" and
    // "2147483648" together give a number just past the limit.
    std::string Next() {
        static const std::vector<std::string> pieces = {
            "+", "-", "0", "7", "12", "2147483647", "2147483648", "1999999999", "999", ".", " ", "a", "00000",
        };
        std::uniform_int_distribution<std::size_t> pieceCount(1, 4);
        // Both ends of the distribution are inclusive, hence the size less one.
        std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
        std::string text;
        for (std::size_t n = pieceCount(random_); n > 0; --n) text += pieces[pick(random_)];
        return text;
    }

    // Sign optional, 1 to 10 digits, within the limit.
    std::string NextNumber() {
        std::uniform_int_distribution<int> signChoice(0, 2);
        std::uniform_int_distribution<int> digitCount(1, 10);
        std::uniform_int_distribution<int> digit(0, 9);
        // Draws again when ten digits exceed the limit, such as "5000000000". The loop ends
        // because one to nine digits fit whatever they are.
        for (;;) {
            const std::string signs[] = {"", "+", "-"};
            std::string text = signs[signChoice(random_)];
            for (int count = digitCount(random_); count > 0; --count) text += static_cast<char>('0' + digit(random_));
            if (IsIntegerForm(text)) return text;
        }
    }

private:
    // A new generator starts from the same seed, so the tests that call Next see the same texts.
    std::mt19937 random_{20240611};
};

TEST(IntegerValidatorProperties, AcceptsExactlyTheStatedForms) {
    IntegerTextGenerator generator;
    for (int n = 0; n < kGeneratedCases; ++n) {
        const std::string text = generator.Next();
        EXPECT_EQ(IntegerTextAccepted(text), IsIntegerForm(text)) << "text: \"" << text << '"';
    }
}

// The second check feeds the result back in, so the "0" given for a hopeless text must itself be
// acceptable.
TEST(IntegerValidatorProperties, TrimsToTheLongestPrefixInFormAndIsStable) {
    IntegerTextGenerator generator;
    for (int n = 0; n < kGeneratedCases; ++n) {
        const std::string text = generator.Next();
        const std::string result = LongestAcceptedInteger(text);
        EXPECT_EQ(result, LongestPrefixInForm(text)) << "text: \"" << text << '"';
        EXPECT_EQ(LongestAcceptedInteger(result), result) << "text: \"" << text << '"';
    }
}

// A refused prefix would stop the user in the middle of a valid number. This is why a lone "-" has
// to pass. Lengths start at 1 because the empty text is not an accepted form.
TEST(IntegerValidatorProperties, EveryPrefixOfANumberBeingTypedIsAccepted) {
    IntegerTextGenerator generator;
    for (int n = 0; n < kGeneratedCases; ++n) {
        const std::string number = generator.NextNumber();
        for (std::size_t length = 1; length <= number.size(); ++length)
            EXPECT_TRUE(IntegerTextAccepted(number.substr(0, length))) << "prefix of \"" << number << '"';
    }
}

}  // namespace
