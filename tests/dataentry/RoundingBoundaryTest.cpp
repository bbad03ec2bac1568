// The rounding boundary above an Extended, checked against the C library's
// correctly rounding conversion: a text exactly on it rounds to the even
// neighbour, a text a little above it to the next Extended up, a text a
// little below it to the value itself.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "current/RealCeiling.h"
#include "current/RoundingBoundary.h"

namespace quelt::testing {
namespace {

using vcl::Extended;

// Reads the text in the "C" locale, so the point that Written() puts in is the decimal character
// whatever locale the process runs under. The locale is created once, on the first call, and kept.
Extended Converted(const std::string& text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(text.c_str(), nullptr, c);
}

// The value is 0.digits times ten to the magnitude, so 1.5 is "15" with magnitude 1.
std::string Written(const std::string& digits, std::int64_t magnitude) {
    return "0." + digits + "e" + std::to_string(magnitude);
}

// Finite values from zero up: fixed ones at the ends of the subnormal and normal ranges, then
// random ones that a constant seed repeats on every run.
std::vector<Extended> Values() {
    const Extended largest = std::numeric_limits<Extended>::max();
    std::vector<Extended> values = {0.0L,
                                    std::numeric_limits<Extended>::denorm_min(),
                                    3 * std::numeric_limits<Extended>::denorm_min(),
                                    std::numeric_limits<Extended>::min(),
                                    std::nextafter(std::numeric_limits<Extended>::min(), 0.0L),
                                    1.0L,
                                    1.5L,
                                    1e10L,
                                    0x1p-16440L,
                                    static_cast<Extended>(RealCeiling),
                                    std::nextafter(largest, 0.0L),
                                    largest};
    std::mt19937_64 random(4242);
    for (int n = 0; n < 200; ++n) {
        // Setting the top bit gives a full 64-bit significand, which an Extended holds exactly.
        const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63));
        // The leading bit ends up between 2^-16000 and 2^15999, inside the normal range, so ldexp
        // neither rounds nor overflows.
        const int exponent = static_cast<int>(random() % 32000) - 16000 - 63;
        values.push_back(std::ldexp(significand, exponent));
    }
    return values;
}

TEST(RoundingBoundary, SplitsTheValueFromTheNextOneUp) {
    for (Extended value : Values()) {
        const RoundingBoundary boundary = RoundingBoundaryAbove(value);
        // For the largest value this is infinity, which is also what the conversion returns on
        // overflow.
        const Extended nextUp = std::nextafter(value, std::numeric_limits<Extended>::infinity());
        ASSERT_FALSE(boundary.digits.empty());
        ASSERT_NE(boundary.digits.front(), '0');
        // Lowering the last digit further down relies on this: a '0' there would need a borrow.
        ASSERT_NE(boundary.digits.back(), '0');
        const std::string on = Written(boundary.digits, boundary.magnitude);
        EXPECT_EQ(Converted(on), boundary.tieRoundsDown ? value : nextUp) << on;
        // A digit added at the end raises the value slightly and leaves the magnitude as it is.
        const std::string above = Written(boundary.digits + "1", boundary.magnitude);
        EXPECT_EQ(Converted(above), nextUp) << above;
        std::string belowDigits = boundary.digits;
        // A boundary ending in 625 becomes 62499, just below it.
        --belowDigits.back();
        const std::string below = Written(belowDigits + "99", boundary.magnitude);
        EXPECT_EQ(Converted(below), value) << below;
    }
}

TEST(RoundingBoundary, IsWrittenOutExactly) {
    // 1.5 + 2^-64, and 2^-16446, half the smallest subnormal.
    const RoundingBoundary aboveOneAndAHalf = RoundingBoundaryAbove(1.5L);
    EXPECT_EQ(aboveOneAndAHalf.digits, "15000000000000000000542101086242752217003726400434970855712890625");
    EXPECT_EQ(aboveOneAndAHalf.magnitude, 1);
    // The significand of 1.5 is 3 * 2^62, which is even, so the tie stays at 1.5.
    EXPECT_TRUE(aboveOneAndAHalf.tieRoundsDown);
    const RoundingBoundary aboveZero = RoundingBoundaryAbove(0.0L);
    // 2^-16446 is about 1.8225997e-4951, or 0.18225997e-4950 in this form. Its digits run to
    // thousands, so only both ends are compared.
    EXPECT_EQ(aboveZero.magnitude, -4950);
    EXPECT_EQ(aboveZero.digits.substr(0, 8), "18225997");
    EXPECT_EQ(aboveZero.digits.back(), '5');
    // The largest value has all 64 significand bits set, which is odd, so its tie goes up to
    // infinity.
    EXPECT_FALSE(RoundingBoundaryAbove(std::numeric_limits<Extended>::max()).tieRoundsDown);
}

}  // namespace
}  // namespace quelt::testing
