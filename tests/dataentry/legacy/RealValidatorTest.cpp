/*
 * Checks how much of a typed text survives as the beginning of a real number, by running tables of
 * input and expected result through LongestAcceptedReal. The first fixture fixes the decimal
 * character at '.' and covers unfinished numbers, refused characters and the exponent limits. The
 * second takes the decimal character from the case and repeats the check under two platform
 * separators, a setting that lives outside the fixture. Where nothing can be kept, the expected
 * answer is "0" and not an empty string.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "legacy/NumberValidators.h"
#include "vcl/rtl/Locale.h"

namespace {

using quelt::legacy::LongestAcceptedReal;

struct TrimCase {
    const char* text;
    const char* expected;
};

class LongestAcceptedRealTable : public ::testing::TestWithParam<TrimCase> {};

TEST_P(LongestAcceptedRealTable, KeepsTheLongestAcceptedLeadingPart) {
    EXPECT_EQ(LongestAcceptedReal(GetParam().text, '.'), GetParam().expected) << "text: \"" << GetParam().text << '"';
}

// Unfinished numbers come back unchanged, since more typing can still complete them: "1e" and
// "-1.5e-" are not numbers yet but may become ones. The empty text is the exception and gives "0".
INSTANTIATE_TEST_SUITE_P(NumbersBeingTyped, LongestAcceptedRealTable,
                         ::testing::Values(TrimCase{"", "0"}, TrimCase{"-", "-"}, TrimCase{"+", "+"},
                                           TrimCase{"1.", "1."}, TrimCase{"1.e5", "1.e5"}, TrimCase{"1e", "1e"},
                                           TrimCase{"1E+", "1E+"}, TrimCase{"1e+5", "1e+5"},
                                           TrimCase{"-1.5e-", "-1.5e-"}, TrimCase{"007.50", "007.50"}));

// The result ends before the first character that cannot follow what stands in front of it. In
// "1e+-5" the second sign has no place, which leaves "1e+". A decimal point or an exponent marker
// needs a digit before it, so ".5" keeps nothing and gives "0", while "-.5" keeps its sign.
INSTANTIATE_TEST_SUITE_P(RefusedCharacters, LongestAcceptedRealTable,
                         ::testing::Values(TrimCase{".5", "0"}, TrimCase{"-.5", "-"}, TrimCase{"e5", "0"},
                                           TrimCase{"-e5", "-"}, TrimCase{"1.2.3", "1.2"}, TrimCase{"1..5", "1."},
                                           TrimCase{"1e5e3", "1e5"}, TrimCase{"1e5.5", "1e5"}, TrimCase{"1e.5", "1e"},
                                           TrimCase{"1+", "1"}, TrimCase{"--5", "-"}, TrimCase{"1e+-5", "1e+"},
                                           TrimCase{"1e5+", "1e5"}, TrimCase{"1.5x", "1.5"}, TrimCase{" 1", "0"},
                                           TrimCase{"1 ", "1"}));

INSTANTIATE_TEST_SUITE_P(WrittenExponentLimits, LongestAcceptedRealTable,
                         ::testing::Values(TrimCase{"1e4932", "1e4932"}, TrimCase{"1e4933", "1e493"},
                                           TrimCase{"1e-4933", "1e-493"}, TrimCase{"1.2e4932", "1.2e493"},
                                           TrimCase{"1.1e4932", "1.1e4932"}, TrimCase{"-1.1e4932", "-1.1e4932"},
                                           TrimCase{"3.3e-4932", "3.3e-493"}, TrimCase{"3.4e-4932", "3.4e-4932"},
                                           TrimCase{"-3.3e-4932", "-3.3e-493"}, TrimCase{"5e-4932", "5e-4932"},
                                           TrimCase{"1e-4932", "1e-493"},
                                           // Judged as written, not after normalising the mantissa.
                                           TrimCase{"100e4931", "100e4931"}, TrimCase{"0.5e-4932", "0.5e-493"},
                                           TrimCase{"0.01e-4931", "0.01e-4931"},
                                           // Leading zeros change neither the mantissa nor the exponent.
                                           TrimCase{"0001.1e4932", "0001.1e4932"}, TrimCase{"1.2e+04932", "1.2e+0493"},
                                           TrimCase{"1.1e04932", "1.1e04932"}, TrimCase{"1.e4932", "1.e4932"},
                                           TrimCase{"0e-4932", "0e-493"}, TrimCase{"0.0e4932", "0.0e4932"}));

// The decimal character is the locale's; the platform's own separator setting
// must not change what the validator decides.
struct LocaleCase {
    const char* text;
    char decimalChar;
    const char* expected;
};

class LongestAcceptedRealWithLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
    // The separator setting outlives the fixture object; without this reset the last value, ",",
    // would leak into tests that run later.
    void TearDown() override { vcl::SetUserDecimalSeparator(std::nullopt); }
};

TEST_P(LongestAcceptedRealWithLocale, UsesTheGivenDecimalCharacter) {
    // One expected text serves both rounds, so a validator that consulted the platform setting
    // would fail in at least one of them.
    for (const char* platformSeparator : {".", ","}) {
        vcl::SetUserDecimalSeparator(std::string(platformSeparator));
        EXPECT_EQ(LongestAcceptedReal(GetParam().text, GetParam().decimalChar), GetParam().expected)
            << "text: \"" << GetParam().text << "\", platform separator \"" << platformSeparator << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Comma, LongestAcceptedRealWithLocale,
    ::testing::Values(LocaleCase{"12,5", ',', "12,5"}, LocaleCase{"12,5", '.', "12"},
                      // The control localises only the first "."; a later one is refused.
                      LocaleCase{"2,5.1", ',', "2,5"}, LocaleCase{"12.5", ',', "12"}, LocaleCase{"1,", ',', "1,"},
                      LocaleCase{"1,e5", ',', "1,e5"}, LocaleCase{",5", ',', "0"}, LocaleCase{"1,2,3", ',', "1,2"},
                      // The mantissa is read with the given character at both exponent limits.
                      LocaleCase{"1,1e4932", ',', "1,1e4932"}, LocaleCase{"1,2e4932", ',', "1,2e493"},
                      LocaleCase{"3,4e-4932", ',', "3,4e-4932"}, LocaleCase{"3,3e-4932", ',', "3,3e-493"},
                      LocaleCase{"-1,1000000000013e4932", ',', "-1,1000000000013e493"}));

}  // namespace
