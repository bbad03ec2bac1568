/*
 * Checks the conversions between integers and text, along with case mapping limited to the ASCII
 * letters. Val gives a value and a code, and three tables of texts run through one parameterised
 * test for it. StrToInt has to throw EConvertError for malformed or too large texts, and IntToStr
 * is checked at the limits of both widths and by reading its text back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "vcl/rtl/Exception.h"
#include "vcl/rtl/SysUtils.h"

namespace {

using vcl::String;

// No expected value equals this, so finding it after a call shows that nothing was stored.
constexpr std::int32_t kUntouched = 12345;
constexpr auto kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto kInt32Max = std::numeric_limits<std::int32_t>::max();

TEST(LowerCase, ChangesOnlyTheLettersAToZ) {
    // '@' and '[' sit just outside A..Z; bytes above 127 are not letters here.
    EXPECT_EQ(vcl::LowerCase("AbC@[XyZ] 09\xC4\xD6"), "abc@[xyz] 09\xC4\xD6");
}

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
    // '`' and '{' sit just outside a..z.
    EXPECT_EQ(vcl::UpperCase("aBc`{xYz} 09\xE4\xF6"), "ABC`{XYZ} 09\xE4\xF6");
    EXPECT_EQ(vcl::UpperCase("TQueltDataEntry"), "TQUELTDATAENTRY");
}

struct ValCase {
    const char* text;
    int code;
    std::int32_t value;  // the stored value when code is 0
};

class ValTest : public ::testing::TestWithParam<ValCase> {};

// A code of 0 means success. Otherwise it is the one-based position of the character that spoiled
// the text, or one past the end when the text stops too soon: "" gives 1 and "-" gives 2.
TEST_P(ValTest, ReportsValueOrSpoilingPosition) {
    const ValCase& c = GetParam();
    std::int32_t value = kUntouched;
    int code = -1;
    vcl::Val(c.text, value, code);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(value, c.code == 0 ? c.value : kUntouched);
}

INSTANTIATE_TEST_SUITE_P(WellFormed, ValTest,
                         ::testing::Values(ValCase{"0", 0, 0}, ValCase{"-0", 0, 0}, ValCase{"+5", 0, 5},
                                           ValCase{"007", 0, 7}, ValCase{"-42", 0, -42},
                                           ValCase{"2147483647", 0, kInt32Max}, ValCase{"+2147483647", 0, kInt32Max},
                                           ValCase{"-2147483648", 0, kInt32Min},
                                           ValCase{"00000000000002147483647", 0, kInt32Max}));

// The position is that of the digit that leaves the range, not the end: "99999999999" has 11
// digits, but 999999999 still fits and the tenth digit does not. 4294967296 would wrap to 0 in 32
// bits, which must not pass as a value.
INSTANTIATE_TEST_SUITE_P(OutOfRange, ValTest,
                         ::testing::Values(ValCase{"2147483648", 10, 0}, ValCase{"-2147483649", 11, 0},
                                           ValCase{"99999999999", 10, 0}, ValCase{"4294967296", 10, 0},
                                           ValCase{"21474836470", 11, 0}));

// Blanks are not skipped, a sign counts only in first place, and "0x10" stops at the x.
INSTANTIATE_TEST_SUITE_P(Malformed, ValTest,
                         ::testing::Values(ValCase{"", 1, 0}, ValCase{"-", 2, 0}, ValCase{"+", 2, 0},
                                           ValCase{"abc", 1, 0}, ValCase{"12a", 3, 0}, ValCase{" 1", 1, 0},
                                           ValCase{"1 ", 2, 0}, ValCase{"0x10", 2, 0}, ValCase{"1.0", 2, 0},
                                           ValCase{"1e3", 2, 0}, ValCase{"--1", 2, 0}, ValCase{"+-1", 2, 0},
                                           ValCase{"1-", 2, 0}));

TEST(StrToInt, ConvertsAWellFormedText) { EXPECT_EQ(vcl::StrToInt("-2147483648"), kInt32Min); }

TEST(StrToInt, RaisesConvertErrorNamingTheText) {
    for (const char* text : {"abc", "", "2147483648", " 7"}) {
        try {
            vcl::StrToInt(text);
            // Reached only if StrToInt returns; without it, a text wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << "no exception for '" << text << "'";
        } catch (const vcl::EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + String(text) + "' is not a valid integer value");
            EXPECT_STREQ(e.ClassName(), "EConvertError");
        }
    }
}

TEST(IntToStr, WritesBothWidthsUpToTheirLimits) {
    EXPECT_EQ(vcl::IntToStr(kInt32Min), "-2147483648");
    EXPECT_EQ(vcl::IntToStr(kInt32Max), "2147483647");
    EXPECT_EQ(vcl::IntToStr(std::int32_t{0}), "0");
    // The lowest value has no positive counterpart in 64 bits, so it cannot simply be negated
    // before its digits are written.
    EXPECT_EQ(vcl::IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(vcl::IntToStr(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(IntToStr, ReadsBackThroughStrToInt) {
    for (std::int32_t v : {kInt32Min, -1, 0, 1, 1000000007, kInt32Max}) EXPECT_EQ(vcl::StrToInt(vcl::IntToStr(v)), v);
}

}  // namespace
