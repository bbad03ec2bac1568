/*
 * Checks how extended-precision numbers become text, with up to 15 significant digits in fixed or
 * scientific form. One table of values and expected texts serves both the plain test and the one
 * that changes the rounding mode, while the last test reads the text back with StrToFloat. The
 * decimal separator is state that outlives a test, so the fixture sets it to "." beforehand and
 * withdraws the replacement afterwards.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"

namespace {

using vcl::Extended;

class FloatToStrTest : public ::testing::Test {
protected:
    void SetUp() override { vcl::SetUserDecimalSeparator("."); }
    void TearDown() override { vcl::SetUserDecimalSeparator(std::nullopt); }
};

struct FormCase {
    Extended value;
    const char* text;
};

// The form is chosen after rounding to 15 digits: 99999.99999999999 has 16 digits and becomes
// 100000. Trailing zeros and the sign of zero are dropped. The denorm_min text holds for the
// 80-bit extended format.
const FormCase kForms[] = {
    {0.0L, "0"},
    {-0.0L, "0"},
    {1.0L, "1"},
    {-2.25L, "-2.25"},
    {100.0L, "100"},
    {0.1L, "0.1"},
    {1.0L / 3, "0.333333333333333"},
    {2.0L / 3, "0.666666666666667"},
    {123456789012345.0L, "123456789012345"},       // 15 integer digits: still fixed
    {1234567890123456.0L, "1.23456789012346E15"},  // 16: scientific
    {999999999999999.4L, "999999999999999"},
    {999999999999999.5L, "1E15"},  // rounding carries into a 16th digit
    {99999.99999999999L, "100000"},
    {1e14L, "100000000000000"},
    {1e15L, "1E15"},
    {1e20L, "1E20"},
    {-1.23456789012345e300L, "-1.23456789012345E300"},
    {0.00001L, "0.00001"},  // the smallest fixed magnitude
    {0.000012345L, "0.000012345"},
    {0.0000099999999999999999L, "0.00001"},  // rounds up into fixed range
    {0.000001L, "1E-6"},
    {1.5e-7L, "1.5E-7"},
    {-9.87654321e-123L, "-9.87654321E-123"},
    {LDBL_MAX, "1.18973149535723E4932"},
    {std::numeric_limits<Extended>::denorm_min(), "3.64519953188247E-4951"},
    {std::numeric_limits<Extended>::infinity(), "INF"},
    {-std::numeric_limits<Extended>::infinity(), "-INF"},
    {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
};

TEST_F(FloatToStrTest, WritesFixedOrScientificForm) {
    for (const FormCase& c : kForms) EXPECT_EQ(vcl::FloatToStr(c.value), c.text) << "value index " << (&c - kForms);
}

TEST_F(FloatToStrTest, RoundsToNearestWhateverTheCallersRoundingMode) {
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        std::vector<std::string> texts;
        for (const FormCase& c : kForms) texts.push_back(vcl::FloatToStr(c.value));
        // Read before the saved mode is put back, or it would show that one instead. The texts are
        // collected first so that comparing and reporting run in the saved mode.
        const int modeAfter = std::fegetround();
        std::fesetround(saved);
        EXPECT_EQ(modeAfter, mode) << "the caller's mode is given back";
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i], kForms[i].text) << "mode " << mode << ", value index " << i;
    }
}

TEST_F(FloatToStrTest, WritesTheUsersDecimalCharacter) {
    // For ",;" the first character alone is written, and an empty separator gives a point.
    const struct {
        const char* separator;
        const char* fixed;
        const char* scientific;
    } cases[] = {{",", "-2,5", "1,5E-7"}, {",;", "-2,5", "1,5E-7"}, {"", "-2.5", "1.5E-7"}};
    for (const auto& c : cases) {
        vcl::SetUserDecimalSeparator(c.separator);
        EXPECT_EQ(vcl::FloatToStr(-2.5L), c.fixed) << '"' << c.separator << '"';
        EXPECT_EQ(vcl::FloatToStr(1.5e-7L), c.scientific) << '"' << c.separator << '"';
    }
}

// x rounded to 15 significant digits, by way of the C library's own exact
// decimal printing and correctly rounded reading.
Extended RoundedToFifteenDigits(Extended x) {
    char buffer[64];
    // One digit before the point and 14 after it make 15. Printing and reading use the same C
    // locale, so they agree on the radix character.
    std::snprintf(buffer, sizeof buffer, "%.14Le", x);
    return std::strtold(buffer, nullptr);
}

TEST_F(FloatToStrTest, ReadsBackAsTheValueRoundedToFifteenDigits) {
    const Extended values[] = {
        0.1L,
        1.0L / 3,
        -2.0L / 7,
        3.14159265358979323846L,
        1e-5L,
        9.999999999999999e-6L,
        123456.789L,
        -987654321012.5L,
        999999999999999.5L,
        1234567890123456789.0L,
        1e300L,
        -2.5e-300L,
        6.02214076e23L,
        LDBL_MAX,
        LDBL_MIN,
        std::numeric_limits<Extended>::denorm_min(),
        std::ldexp(1.0L, 100),
    };
    for (const char* separator : {".", ","}) {
        vcl::SetUserDecimalSeparator(separator);
        for (Extended x : values) {
            const std::string text = vcl::FloatToStr(x);
            // The text keeps 15 digits, so 1/3 cannot come back unchanged; the comparison is
            // exact, but against the rounded value. LDBL_MAX rounds down at that length and so
            // stays finite.
            EXPECT_EQ(vcl::StrToFloat(text), RoundedToFifteenDigits(x)) << text;
        }
    }
}

}  // namespace
