// Exact decimals: texts read and written digit for digit, compared by worth,
// and fitted to a column's precision without a binary float on the way.
#include <gtest/gtest.h>

#include <cstdint>

#include "vcl/data/Decimal.h"

namespace {
using vcl::TDecimal;

struct Spelling {
    const char* text;
    const char* written;  // nullptr: not a decimal
    int scale;
};

TEST(Decimal, ReadsAndWritesTextsDigitForDigit) {
    const Spelling cases[] = {
        {"12345678901234567.89", "12345678901234567.89", 2},
        {"-0.05", "-0.05", 2},
        {"+3", "3", 0},
        {".5", "0.5", 1},
        {"7.", "7", 0},
        {"007.250", "7.250", 3},
        {"-0", "0", 0},
        {"-0.00", "0.00", 2},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999", 0},
        {"", nullptr, 0},
        {"-", nullptr, 0},
        {".", nullptr, 0},
        {"1e5", nullptr, 0},
        {" 1", nullptr, 0},
        {"1.2.3", nullptr, 0},
        {"1,5", nullptr, 0},
    };
    for (const Spelling& c : cases) {
        const std::optional<TDecimal> read = TDecimal::Parse(c.text);
        if (!c.written) {
            EXPECT_FALSE(read) << c.text;
            continue;
        }
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->ToString(), c.written) << c.text;
        EXPECT_EQ(read->Scale(), c.scale) << c.text;
    }
}

// A decimal made from its unscaled whole number is the one its text reads
// as: the same digits, scale, sign, precision and worth, and it swaps whole.
TEST(Decimal, FromAScaledWholeNumberIsTheDecimalItsTextReads) {
    struct Scaled {
        std::int64_t unscaled;
        int scale;
        const char* text;
    };
    const Scaled cases[] = {
        {-1250, 2, "-12.50"},   {5, 2, "0.05"},    {-1, 4, "-0.0001"}, {0, 2, "0.00"},
        {0, 0, "0"},            {7, 0, "7"},       {7, -3, "7"},       {123, 3, "0.123"},
        {INT64_MIN, 2, "-92233720368547758.08"}, {INT64_MAX, 19, "0.9223372036854775807"},
        {100, 1, "10.0"},
    };
    for (const Scaled& c : cases) {
        SCOPED_TRACE(c.text);
        const TDecimal made = TDecimal::FromScaled(c.unscaled, c.scale);
        const TDecimal read = *TDecimal::Parse(c.text);
        EXPECT_EQ(made.ToString(), read.ToString());
        EXPECT_EQ(made.Scale(), read.Scale());
        EXPECT_EQ(made.IsNegative(), read.IsNegative());
        EXPECT_EQ(made.Precision(), read.Precision());
        EXPECT_EQ(made.WholeDigits(), read.WholeDigits());
        EXPECT_TRUE(made == read);
        TDecimal mine = made;
        TDecimal other = *TDecimal::Parse("-3.5");
        swap(mine, other);
        EXPECT_EQ(mine.ToString(), "-3.5");
        EXPECT_EQ(mine.Scale(), 1);
        EXPECT_EQ(other.ToString(), read.ToString());
        EXPECT_EQ(other.Scale(), read.Scale());
    }
}

TEST(Decimal, TakesTheDecimalCharacterItIsGiven) {
    const std::optional<TDecimal> comma = TDecimal::Parse("1234,5", ",");
    ASSERT_TRUE(comma);
    EXPECT_EQ(comma->ToString(), "1234.5");
    EXPECT_EQ(comma->ToString(","), "1234,5");
    const std::optional<TDecimal> twoBytes = TDecimal::Parse("3\xD9\xAB" "25", "\xD9\xAB");
    ASSERT_TRUE(twoBytes);
    EXPECT_EQ(twoBytes->ToString(), "3.25");
    EXPECT_FALSE(TDecimal::Parse("1.5", ","));
}

TEST(Decimal, ComparesByWorthWhateverTheScale) {
    auto d = [](const char* text) { return *TDecimal::Parse(text); };
    EXPECT_EQ(d("12.5"), d("12.50"));
    EXPECT_EQ(d("-0.0"), d("0"));
    EXPECT_EQ(TDecimal::Compare(d("-2"), d("-10")), 1);
    EXPECT_EQ(TDecimal::Compare(d("0.099"), d("0.1")), -1);
    EXPECT_EQ(TDecimal::Compare(d("100"), d("99.999")), 1);
    EXPECT_EQ(TDecimal::Compare(d("-0.5"), d("0.5")), -1);
    EXPECT_EQ(TDecimal::FromInteger(INT64_MIN).ToString(), "-9223372036854775808");
}

TEST(Decimal, FitsAColumnOnlyWithoutLosingADigit) {
    auto d = [](const char* text) { return *TDecimal::Parse(text); };
    EXPECT_TRUE(d("12345678.90").FitsIn(10, 2));
    EXPECT_TRUE(d("12345678.9").FitsIn(10, 2));
    EXPECT_FALSE(d("123456789.9").FitsIn(10, 2));
    EXPECT_FALSE(d("1.234").FitsIn(10, 2));
    EXPECT_TRUE(d("1.230").FitsIn(10, 2));
    EXPECT_EQ(d("12.5").WithScale(2)->ToString(), "12.50");
    EXPECT_EQ(d("12.000").WithScale(0)->ToString(), "12");
    EXPECT_EQ(d("0.50").WithScale(1)->ToString(), "0.5");
    EXPECT_FALSE(d("12.5").WithScale(0));
    EXPECT_EQ(d("9223372036854775807").ToInteger(), INT64_MAX);
    EXPECT_FALSE(d("9223372036854775808").ToInteger());
    EXPECT_FALSE(d("1.5").ToInteger());
    EXPECT_EQ(d("-42.000").ToInteger(), -42);
}

}  // namespace
