/*
 * Checks the conversion of decimal text to Extended, mostly through TextToFloat and at the end
 * through StrToFloat, which raises instead of returning false. Tables of texts go through two
 * helpers: one demands the exact value and sign, the other demands a refusal that leaves the
 * output variable alone. The decimal separator is process-wide state that the fixture sets before
 * each test and gives up after it, so a test may change it freely. Expected values come from
 * literals or from powers of two built with ldexp, never from the converter under test.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <string>

#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"

namespace {

using vcl::Extended;
using vcl::TFloatValue;

// A marker that no table expects as a result, so a write by a refused conversion shows up.
constexpr Extended kUntouched = 777.0L;
constexpr std::size_t kLongRun = 1000000;

// Every test starts from a "." separator, whatever the environment says, and
// leaves the user's setting as it found it.
class TextToFloatTest : public ::testing::Test {
protected:
    void SetUp() override { vcl::SetUserDecimalSeparator("."); }
    // nullopt withdraws the override, unlike an empty string, which the separator test sets as a
    // value of its own.
    void TearDown() override { vcl::SetUserDecimalSeparator(std::nullopt); }

    // Goes through c_str(), so a text with an embedded null would be cut there; the StrToFloat
    // test covers that case without this helper.
    static bool Convert(const std::string& text, Extended& value) {
        return vcl::TextToFloat(text.c_str(), value, TFloatValue::fvExtended);
    }
    static void ExpectValue(const std::string& text, Extended expected) {
        Extended value = kUntouched;
        // A fatal failure leaves only this helper, so the caller's loop still tries its remaining
        // texts. The messages are cut to 80 characters because some texts are a million digits
        // long.
        ASSERT_TRUE(Convert(text, value)) << text.substr(0, 80);
        EXPECT_EQ(value, expected) << text.substr(0, 80);
        // -0.0 == 0.0 holds, so equality alone would let a lost minus sign through.
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text.substr(0, 80);
    }
    static void ExpectRefused(const std::string& text) {
        Extended value = kUntouched;
        EXPECT_FALSE(Convert(text, value)) << '"' << text.substr(0, 80) << '"';
        EXPECT_EQ(value, kUntouched) << "value changed by a refused text";
    }
};

struct ValueCase {
    const char* text;
    Extended expected;
};

// The compiler rounds these literals correctly, which makes them an
// independent reference.
const ValueCase kAdmittedForms[] = {
    {"5", 5.0L},        {"1.", 1.0L},        {".5", 0.5L},  {"1.e5", 1e5L},
    {"-.5", -0.5L},     {"+1E-2", 1e-2L},    {"-0", -0.0L}, {"0.0e0", 0.0L},
    {"2.5e+3", 2.5e3L}, {"00012.50", 12.5L}, {"0.1", 0.1L}, {"-123456789.987654321e-3", -123456789.987654321e-3L},
};

TEST_F(TextToFloatTest, AdmitsEveryFormOfTheSyntax) {
    for (const ValueCase& c : kAdmittedForms) ExpectValue(c.text, c.expected);
}

TEST_F(TextToFloatTest, RefusesTextsOutsideTheSyntax) {
    // An exponent mark needs at least one digit after it, and the mantissa at least one digit on
    // either side of the point. Surrounding blanks, hexadecimal, infinities and NaN are refused
    // although strtold takes several of them.
    for (const char* text : {"",      ".",     "-.",  "+",    "-",     "1e",   "1e+", "1e-",      "e5",   ".e5",
                             " 1",    "1 ",    "\t1", "0x10", "inf",   "-inf", "nan", "infinity", "1..2", "1.2.3",
                             "1e5.0", "1e1e1", "--1", "+-1",  "1e--5", "1,5",  "1f",  "1_000"}) {
        ExpectRefused(text);
    }
}

TEST_F(TextToFloatTest, RefusesTheCurrencyKind) {
    Extended value = kUntouched;
    // The text is well formed, so the refusal can come only from the kind asked for.
    EXPECT_FALSE(vcl::TextToFloat("1.5", value, TFloatValue::fvCurrency));
    EXPECT_EQ(value, kUntouched);
}

// 1 + 2^-64 lies exactly halfway between 1 and the next Extended, 1 + 2^-63;
// 1 + 3 * 2^-64 lies halfway between 1 + 2^-63 and 1 + 2^-62.
constexpr const char* kHalfwayAboveOne = "1.0000000000000000000542101086242752217003726400434970855712890625";
constexpr const char* kThreeHalvesAboveOne = "1.0000000000000000001626303258728256651011179201304912567138671875";

TEST_F(TextToFloatTest, RoundsHalfwayAndNearHalfwayDecimalsCorrectly) {
    const Extended one = 1.0L;
    // Extended has a 64-bit mantissa, so the step just above 1 is 2^-63. oneUp has an odd
    // mantissa, while 1 and twoUp are even, which decides where the two ties go.
    const Extended oneUp = 1.0L + std::ldexp(1.0L, -63);
    const Extended twoUp = 1.0L + std::ldexp(1.0L, -62);
    const std::string halfway = kHalfwayAboveOne;
    const std::string threeHalves = kThreeHalvesAboveOne;
    // Both decimal strings end in 5. Appending "1" puts a text just above the tie; replacing the 5
    // by "4999" puts it just below. Between 2^64 and 2^65 the step is 2, so odd integers there are
    // ties as well.
    const struct {
        std::string text;
        Extended expected;
    } cases[] = {
        {halfway, one},                                         // tie goes to the even mantissa
        {halfway + "1", oneUp},                                 // a hair above the tie
        {halfway.substr(0, halfway.size() - 1) + "4999", one},  // a hair below
        {threeHalves, twoUp},                                   // tie goes up to the even one
        {threeHalves.substr(0, threeHalves.size() - 1) + "4999", oneUp},
        {"36893488147419103231", std::ldexp(1.0L, 65)},      // 2^65 - 1: tie, up to the even one
        {"36893488147419103229", std::ldexp(1.0L, 65) - 4},  // 2^65 - 3: tie, down to the even one
        {"18446744073709551615", std::ldexp(1.0L, 64) - 1},  // 2^64 - 1 needs all 64 bits
        {"9007199254740993", std::ldexp(1.0L, 53) + 1},      // exact here, not in a double
    };
    for (const auto& c : cases) ExpectValue(c.text, c.expected);
}

TEST_F(TextToFloatTest, RoundsToNearestWhateverTheCallersRoundingMode) {
    const int saved = std::fegetround();
    // The two texts catch different modes: upward would lift the tie to 1 + 2^-63, while downward
    // and toward zero would leave 0.1 one step below its nearest value, which lies above the true
    // tenth.
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        Extended tie = kUntouched;
        Extended tenth = kUntouched;
        const bool tieConverted = Convert(kHalfwayAboveOne, tie);
        const bool tenthConverted = Convert("0.1", tenth);
        // Restored before the checks, so that comparing and printing run in the usual mode; the
        // next pass sets its own.
        std::fesetround(saved);
        EXPECT_TRUE(tieConverted && tenthConverted);
        EXPECT_EQ(tie, 1.0L) << "mode " << mode;
        EXPECT_EQ(tenth, 0.1L) << "mode " << mode;
    }
}

TEST_F(TextToFloatTest, ConvertsTheEndsOfTheRange) {
    // 2^-16445 is about 3.645e-4951, so the halfway point to zero is near 1.82e-4951, between the
    // 1.9 and 1.8 cases below. The twenty-digit exponents exceed 64 bits and must not wrap round
    // to a small number.
    const Extended smallestSubnormal = std::ldexp(1.0L, -16445);
    const ValueCase cases[] = {
        {"1.18973149535723176502e4932", LDBL_MAX},
        {"1.189731495357231765053e4932", LDBL_MAX},  // below the halfway point to 2^16384
        {"-1.18973149535723176502e4932", -LDBL_MAX},
        {"3.36210314311209350626e-4932", LDBL_MIN},
        {"3.6451995318824746025e-4951", smallestSubnormal},
        {"1.9e-4951", smallestSubnormal},  // above half the smallest subnormal
        {"1.8e-4951", 0.0L},               // below it: underflows to zero
        {"-1e-5000", -0.0L},
        {"0e99999999999999999999", 0.0L},
        {"1e-99999999999999999999", 0.0L},
    };
    for (const ValueCase& c : cases) ExpectValue(c.text, c.expected);
}

TEST_F(TextToFloatTest, RefusesValuesBeyondTheLargestFiniteExtended) {
    // The first text lies just above the halfway point between LDBL_MAX and 2^16384, so it would
    // round out of range. "-123e4931" is -1.23e4933: the digits count as well as the exponent.
    for (const char* text :
         {"1.1897314953572317650536e4932", "1.19e4932", "1e4933", "-1e4933", "1e99999999999999999999", "-123e4931"}) {
        ExpectRefused(text);
    }
}

TEST_F(TextToFloatTest, ConvertsVeryLongTexts) {
    const std::string zeros(kLongRun, '0');
    const std::string ones(kLongRun, '1');
    const Extended oneUp = 1.0L + std::ldexp(1.0L, -63);
    // The digits and the exponent have to be weighed together. In "0." + zeros + "1e1000001" the 1
    // stands at decimal place 1000001, which the exponent cancels to give 1. A million ones with
    // e-999990 leave ten digits before the point.
    const struct {
        std::string text;
        Extended expected;
    } cases[] = {
        {"1." + zeros, 1.0L},
        {zeros + "42", 42.0L},
        {std::string(kHalfwayAboveOne) + zeros, 1.0L},
        {std::string(kHalfwayAboveOne) + zeros + "1", oneUp},  // the deciding digit is a million places on
        {"0." + zeros + "1e1000001", 1.0L},
        {"1e" + zeros + "5", 1e5L},
        {ones + "e-999990", 1111111111.11111111111111111111L},
    };
    for (const auto& c : cases) ExpectValue(c.text, c.expected);
    // Without an exponent the million ones are about 1.1e999999, far out of range. With the "x"
    // the text is malformed only at its very last character.
    ExpectRefused(ones);
    ExpectRefused(ones + "x");
}

TEST_F(TextToFloatTest, FollowsTheUsersDecimalCharacterAtEveryCall) {
    // The separator changes between calls within one test, so a converter that remembered the
    // first one it read would fail here. The portable point is refused while the comma is in
    // force.
    vcl::SetUserDecimalSeparator(",");
    ExpectValue("2,5", 2.5L);
    ExpectValue(",5e1", 5.0L);
    ExpectRefused("2.5");
    vcl::SetUserDecimalSeparator(",;");  // several characters: the first one counts
    ExpectValue("2,5", 2.5L);
    ExpectRefused("2,;5");
    vcl::SetUserDecimalSeparator("");  // none reported: the portable one
    ExpectValue("2.5", 2.5L);
    ExpectRefused("2,5");
    vcl::SetUserDecimalSeparator(".");
    ExpectValue("2.5", 2.5L);
    ExpectRefused("2,5");
}

TEST_F(TextToFloatTest, StrToFloatConvertsOrRaisesConvertError) {
    EXPECT_EQ(vcl::StrToFloat("-1.25e2"), -125.0L);
    // Besides malformed texts, the table holds one that is well formed but out of range, and one
    // with a null inside. The explicit length 3 keeps that null and the "2" after it; reading only
    // up to the null would convert "1". The literal is split so that the 2 is not taken into the
    // octal escape.
    for (const std::string& text : {std::string("x"), std::string(""), std::string("1e5000"),
                                    std::string("1\0"
                                                "2",
                                                3)}) {
        try {
            vcl::StrToFloat(text);
            ADD_FAILURE() << "no exception for '" << text << "'";
        } catch (const vcl::EConvertError& e) {
            // The message quotes the whole text, including what follows an embedded null.
            EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
        }
    }
}

}  // namespace
