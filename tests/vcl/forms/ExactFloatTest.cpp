/*
 * These tests check the conversion of 80-bit x87 reals to text and back, with bit equality as the
 * measure. Random and extreme values are built from raw bits, written by ExtendedToText and read
 * by TextToExtended, and a second check tries a text one digit shorter to show that the first was
 * minimal. Tables of literal cases then fix the written forms, the accepted inputs and the refused
 * ones. The bit-level helpers assume a little-endian machine whose Extended holds its 64-bit
 * mantissa first, then two bytes of sign and exponent.
 */
#include "vcl/rtl/ExactFloat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using vcl::Extended;
using Limits = std::numeric_limits<Extended>;

// The bytes of an x87 value that carry its bits; the rest is padding.
constexpr std::size_t kExtendedBytes = 10;
constexpr unsigned kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// Compares bits because == would take 0 and -0 for equal and a NaN for different from itself.
// Padding bytes can differ between equal values, so they are left out.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, kExtendedBytes) == 0; }

// A finite value in the x87 encoding that the hardware itself produces: the
// integer bit is set exactly when the exponent is not zero.
Extended FiniteFromBits(std::uint64_t mantissa, unsigned exponent, bool negative) {
    // A drawn exponent of 0x7FFF wraps to 0 here, so that draw gives a subnormal or a zero instead
    // of being thrown away.
    exponent %= kExponentMask;  // the all-ones exponent is for Inf and NaN
    mantissa = exponent == 0 ? mantissa & ~kIntegerBit : mantissa | kIntegerBit;
    const std::uint16_t signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | exponent);
    Extended value = 0;
    std::memcpy(&value, &mantissa, sizeof mantissa);
    // Sign and exponent follow the mantissa directly, at byte 8; the sign is the top bit of these
    // two bytes.
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof mantissa, &signAndExponent, sizeof signAndExponent);
    return value;
}

// Counts from the first to the last nonzero digit, so zeros that only place the decimal point do
// not count: "100" and "0.001" give 1, "123.456" gives 6 and "1.5e-8" gives 2. The exponent is cut
// off first, or its digits would be counted too. A text without a nonzero digit, such as "0",
// counts as 1.
std::size_t SignificantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find('e'));
    std::size_t first = mantissa.find_first_of("123456789");
    std::size_t last = mantissa.find_last_of("123456789");
    if (first == std::string::npos) return 1;
    std::size_t count = 0;
    for (std::size_t i = first; i <= last; ++i) count += mantissa[i] != '.';
    return count;
}

void ExpectExactRoundTrip(Extended value) {
    const std::string text = vcl::ExtendedToText(value);
    Extended back = 0;
    ASSERT_TRUE(vcl::TextToExtended(text, back)) << text;
    EXPECT_TRUE(SameBits(value, back)) << text;
}

// One digit fewer must not be enough, or the text was not the shortest.
void ExpectNoShorterText(Extended value) {
    const std::string text = vcl::ExtendedToText(value);
    const std::size_t digits = SignificantDigits(text);
    // With one digit there is nothing to drop, and the precision below would become -1, which
    // printf treats as if none were given.
    if (digits <= 1) return;
    char shorter[64];
    // %Le prints one digit before the point, so a precision of digits - 2 gives digits - 1
    // significant digits: for "123.456" it is 4, which prints 1.2346e+02.
    std::snprintf(shorter, sizeof shorter, "%.*Le", static_cast<int>(digits) - 2, value);
    // Near the largest finite value the shorter text may not even be in range.
    Extended back = 0;
    const bool readsBack = vcl::TextToExtended(shorter, back) && SameBits(value, back);
    EXPECT_FALSE(readsBack) << text << " could be " << shorter;
}

TEST(ExtendedToText, RandomBitPatternsReadBackExactlyFromTheShortestText) {
    // The fixed seed makes a failing value come back on the next run.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t bits = random();
        const std::uint64_t extra = random();
        // The low 15 bits of the second draw are the exponent and bit 16 is the sign; the first
        // draw is used whole as the mantissa.
        const Extended value = FiniteFromBits(bits, static_cast<unsigned>(extra & kExponentMask), (extra >> 16) & 1);
        ExpectExactRoundTrip(value);
        ExpectNoShorterText(value);
    }
}

TEST(ExtendedToText, SubnormalsAndExtremesReadBackExactly) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        // Exponent 0 clears the integer bit, which leaves subnormals with up to 63 random mantissa
        // bits; odd rounds are negative.
        ExpectExactRoundTrip(FiniteFromBits(random(), 0, i % 2 == 1));
    }
    // These are the edges of the subnormal and normal ranges and the neighbours of 1, where the
    // gap below is half the gap above.
    for (Extended value :
         {Limits::denorm_min(), -Limits::denorm_min(), Limits::min(), Limits::min() - Limits::denorm_min(),
          Limits::max(), -Limits::max(), std::nextafter(Limits::max(), Extended{0}), 0.1L, 1.0L / 3, 2.0L / 3,
          std::nextafter(1.0L, 2.0L), std::nextafter(1.0L, 0.0L)}) {
        ExpectExactRoundTrip(value);
        ExpectNoShorterText(value);
    }
}

struct TextCase {
    Extended value;
    const char* text;
};

class ExtendedToTextForm : public testing::TestWithParam<TextCase> {};

TEST_P(ExtendedToTextForm, WritesTheDocumentedForm) {
    EXPECT_EQ(vcl::ExtendedToText(GetParam().value), GetParam().text);
}

// The cases pin where the plain form ends: 1e20 is written out but 1e21 takes an exponent, and
// 1e-7 is plain but 1.5e-8 is not. The smallest subnormal is about 3.6e-4951, yet "4e-4951"
// suffices because no other value lies nearer.
INSTANTIATE_TEST_SUITE_P(Values, ExtendedToTextForm,
                         testing::Values(TextCase{1, "1"}, TextCase{2.5L, "2.5"}, TextCase{-0.001L, "-0.001"},
                                         TextCase{0.1L, "0.1"}, TextCase{100, "100"}, TextCase{0, "0"},
                                         TextCase{-0.0L, "-0"}, TextCase{1e20L, "100000000000000000000"},
                                         TextCase{1e21L, "1e+21"}, TextCase{1e-7L, "0.0000001"},
                                         TextCase{1.5e-8L, "1.5e-8"}, TextCase{123.456L, "123.456"},
                                         TextCase{Limits::denorm_min(), "4e-4951"},
                                         TextCase{Limits::quiet_NaN(), "NaN"}, TextCase{Limits::infinity(), "Inf"},
                                         TextCase{-Limits::infinity(), "-Inf"}));

TEST(ExtendedToText, IgnoresTheProgramsNumericLocale) {
    // Copied into a string because a later setlocale call may overwrite the text its result points
    // to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    }
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string text = vcl::ExtendedToText(2.5L);
    Extended back = 0;
    const bool read = vcl::TextToExtended("0.25", back);
    // The locale belongs to the whole process, so it is put back before the results are checked
    // and later tests run with the old one.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, "2.5");
    EXPECT_TRUE(read);
    EXPECT_EQ(back, 0.25L);
}

struct ReadCase {
    const char* text;
    Extended value;
};

class TextToExtendedAccepts : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToExtendedAccepts, ReadsTheCorrectlyRoundedValue) {
    // Starting from 42 exposes a call that returns true without storing a value. The bit
    // comparison also makes "-0" keep its sign.
    Extended value = 42;
    ASSERT_TRUE(vcl::TextToExtended(GetParam().text, value));
    EXPECT_TRUE(SameBits(value, GetParam().value)) << GetParam().text;
}

// The expected values are compiler literals, which are correctly rounded.
INSTANTIATE_TEST_SUITE_P(Forms, TextToExtendedAccepts,
                         testing::Values(ReadCase{"0.1", 0.1L}, ReadCase{"1.", 1.0L}, ReadCase{".5", 0.5L},
                                         ReadCase{"-0", -0.0L}, ReadCase{"+2.5", 2.5L}, ReadCase{"1E5", 1e5L},
                                         ReadCase{"1e+21", 1e21L}, ReadCase{"1.5e-8", 1.5e-8L},
                                         ReadCase{"3.6e-4951", Limits::denorm_min()}, ReadCase{"1e-5000", 0.0L},
                                         ReadCase{"1.18973149535723176502e+4932", Limits::max()},
                                         ReadCase{"0.333333333333333333342", 1.0L / 3},
                                         ReadCase{"Inf", Limits::infinity()}, ReadCase{"+Inf", Limits::infinity()},
                                         ReadCase{"-Inf", -Limits::infinity()}));

TEST(TextToExtended, ReadsNaN) {
    Extended value = 0;
    ASSERT_TRUE(vcl::TextToExtended("NaN", value));
    EXPECT_TRUE(std::isnan(value));
}

class TextToExtendedRefuses : public testing::TestWithParam<const char*> {};

TEST_P(TextToExtendedRefuses, LeavesTheValueAlone) {
    Extended value = 42;
    EXPECT_FALSE(vcl::TextToExtended(GetParam(), value));
    EXPECT_EQ(value, 42);
}

// Inf and NaN are accepted in one spelling only, and NaN takes no sign. A magnitude too large is
// refused, whereas "1e-5000" in the accepted cases rounds to zero.
INSTANTIATE_TEST_SUITE_P(Forms, TextToExtendedRefuses,
                         testing::Values("", " 1", "1 ", ".", "-.", "+", "-", "1e", "1e+", "e5", "1..2", "1.5.", "--1",
                                         "1,5", "0x10", "0x1p3", "inf", "nan", "infinity", "-NaN", "NaN(1)", "Infinity",
                                         "1e5000", "-1e5000", "1.2e4933"));

TEST(TextToExtended, StopsAtNoEmbeddedTerminator) {
    Extended value = 42;
    // The explicit length of 3 carries the zero byte and the 5 behind it into the view. The
    // literal is split because "\05" would be a single octal escape.
    EXPECT_FALSE(vcl::TextToExtended(std::string_view("1\0"
                                                      "5",
                                                      3),
                                     value));
    EXPECT_EQ(value, 42);
}

}  // namespace
