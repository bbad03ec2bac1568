/*
 * Checks vcl::Round against tables of Extended values: ties to even, both ends of RoundResult, the
 * EInvalidOp raised beyond them, and independence from the floating point environment. The
 * expected limits come from RoundResult itself, so the same tables serve the 32-bit result before
 * generation 4 and the 64-bit one from it on. Only the checks that name a width are chosen by
 * VCL_GENERATION.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <limits>

#include "vcl/rtl/Exception.h"
#include "vcl/rtl/SysUtils.h"

namespace {

using vcl::Extended;
using vcl::RoundResult;

constexpr RoundResult kMin = std::numeric_limits<RoundResult>::min();
constexpr RoundResult kMax = std::numeric_limits<RoundResult>::max();
// Both ends are exact in Extended.
constexpr Extended kMinAsExtended = static_cast<Extended>(kMin);
constexpr Extended kMaxAsExtended = static_cast<Extended>(kMax);

TEST(Round, MatchesTheGenerationsResultType) {
#if VCL_GENERATION >= 4
    EXPECT_EQ(kMax, std::numeric_limits<std::int64_t>::max());
#else
    EXPECT_EQ(kMax, std::numeric_limits<std::int32_t>::max());
#endif
}

struct RoundCase {
    Extended value;
    RoundResult expected;
};

// Integer results carry no sign of zero, so -0.5 and -0.0 are both expected as plain 0.
TEST(Round, SendsHalvesToTheEvenNeighbour) {
    const RoundCase cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.6L, 3},
        {-2.6L, -3},
        {0.49999999999999999995L, 0},
        {1e9L + 0.5L, 1000000000},
        {-7.0L, -7},
        {0.0L, 0},
        {-0.0L, 0},
    };
    for (const RoundCase& c : cases) EXPECT_EQ(vcl::Round(c.value), c.expected) << c.value;
}

TEST(Round, ReachesBothEndsOfTheResultType) {
    const RoundCase cases[] = {
        {kMaxAsExtended, kMax},        {kMaxAsExtended - 0.5L, kMax - 1},  // the tie goes to the even one below
        {kMinAsExtended, kMin},        {kMinAsExtended + 0.5L, kMin},      // kMin is even
        {kMinAsExtended - 0.5L, kMin},  // a tie in generation 3; in 4 the sum itself is kMin
    };
    for (const RoundCase& c : cases) EXPECT_EQ(vcl::Round(c.value), c.expected) << c.value;
}

TEST(Round, RaisesInvalidOpBeyondTheResultTypeAndForNonNumbers) {
    const Extended cases[] = {
        kMaxAsExtended + 0.5L,  // rounds to the even 2^N just past the end
        kMaxAsExtended + 1.0L,
        kMinAsExtended - 1.0L,
        1e30L,
        -1e30L,
        LDBL_MAX,
        std::numeric_limits<Extended>::infinity(),
        -std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(),
    };
    // The failure line is reached only when Round returns. An exception of another type is not
    // caught here and fails the test by escaping.
    for (Extended value : cases) {
        try {
            vcl::Round(value);
            ADD_FAILURE() << "no exception for " << value;
        } catch (const vcl::EInvalidOp& e) {
            EXPECT_EQ(e.Message(), "Invalid floating point operation");
        }
    }
}

TEST(Round, KeepsValuesBeyondThirtyTwoBitsOnlyInGenerationFour) {
    // 2^32 + 0.5 is a tie as well as too wide for 32 bits: the even neighbour is 2^32 itself.
    constexpr Extended kPastInt32 = 4294967296.5L;
#if VCL_GENERATION >= 4
    EXPECT_EQ(vcl::Round(kPastInt32), RoundResult{4294967296});
    EXPECT_EQ(vcl::Round(-kPastInt32), RoundResult{-4294967296});
#else
    EXPECT_THROW(vcl::Round(kPastInt32), vcl::EInvalidOp);
    EXPECT_THROW(vcl::Round(-kPastInt32), vcl::EInvalidOp);
#endif
}

TEST(Round, IgnoresTheCallersRoundingMode) {
    const int saved = std::fegetround();
    // Each mode is paired with a tie it would spoil: upward would make 2.5 a 3, downward would
    // make 3.5 a 3.
    std::fesetround(FE_UPWARD);
    const RoundResult up = vcl::Round(2.5L);
    std::fesetround(FE_DOWNWARD);
    const RoundResult down = vcl::Round(3.5L);
    // The mode belongs to the whole thread, so it is put back before anything is compared or
    // printed.
    std::fesetround(saved);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 4);
}

}  // namespace
