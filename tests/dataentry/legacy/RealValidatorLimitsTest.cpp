#include <gtest/gtest.h>

#include <string>

#include "legacy/NumberValidators.h"

namespace {

using quelt::legacy::LongestAcceptedReal;
using quelt::legacy::RealTextAccepted;

struct TrimCase {
    std::string text;
    std::string expected;
};

class RealLimits : public ::testing::TestWithParam<TrimCase> {};

TEST_P(RealLimits, KeepsTheLongestAcceptedLeadingPart) {
    EXPECT_EQ(LongestAcceptedReal(GetParam().text, '.'), GetParam().expected) << "text: \"" << GetParam().text << '"';
}

std::string Repeated(char c, std::size_t count) { return std::string(count, c); }

// At the exponent limits the mantissa is compared at 40 significant bits, so a
// mantissa within half a 40-bit step of the rounded limit decides as the
// limit itself does.
INSTANTIATE_TEST_SUITE_P(MantissaAtFortyBits, RealLimits,
                         ::testing::Values(
                             // The stored constants are 1.1 and 3.4 at that precision.
                             TrimCase{"1.1000000000003638e4932", "1.1000000000003638e4932"},
                             TrimCase{"3.4000000000014552e-4932", "3.4000000000014552e-4932"},
                             TrimCase{"1.1000000000012e4932", "1.1000000000012e4932"},
                             TrimCase{"1.1000000000013e4932", "1.1000000000013e493"},
                             TrimCase{"1.0999999999995e4932", "1.0999999999995e4932"},
                             TrimCase{"3.3999999999997e-4932", "3.3999999999997e-4932"},
                             TrimCase{"3.3999999999996e-4932", "3.3999999999996e-493"},
                             // Exactly halfway between two 40-bit values: to the even one, which
                             // is above the rounded 1.1 here and is the rounded 3.4 there.
                             TrimCase{"1.1000000000012732925824820995330810546875e4932",
                                      "1.1000000000012732925824820995330810546875e493"},
                             TrimCase{"3.399999999999636202119290828704833984375e-4932",
                                      "3.399999999999636202119290828704833984375e-4932"}));

// An exponent is judged by its value, however many digits it is written with.
INSTANTIATE_TEST_SUITE_P(ExponentBeyondThirtyTwoBits, RealLimits,
                         ::testing::Values(TrimCase{"1e0000000000001", "1e0000000000001"},
                                           TrimCase{"1e00000000000004933", "1e0000000000000493"},
                                           TrimCase{"5e-00000000000004932", "5e-00000000000004932"},
                                           TrimCase{"1.2e+00000000000004932", "1.2e+0000000000000493"},
                                           TrimCase{"1e2147483648", "1e2147"}, TrimCase{"1e-2147483649", "1e-2147"},
                                           TrimCase{"1e99999999999999999999", "1e999"},
                                           TrimCase{"-1e-99999999999999999999", "-1e-999"}));

// A mantissa the six-byte real cannot hold is beyond every limit; one too
// small for it is 0.
INSTANTIATE_TEST_SUITE_P(
    MantissaBeyondSixByteRange, RealLimits,
    ::testing::Values(TrimCase{"1" + Repeated('0', 39) + "e4932", "1" + Repeated('0', 39) + "e493"},
                      TrimCase{"1" + Repeated('0', 39) + "e-4932", "1" + Repeated('0', 39) + "e-4932"},
                      // Short enough to convert, yet above the largest six-byte real (about 1.7e38).
                      TrimCase{"2" + Repeated('0', 38) + "e-4932", "2" + Repeated('0', 38) + "e-4932"},
                      TrimCase{"-2" + Repeated('0', 38) + ".5e4932", "-2" + Repeated('0', 38) + ".5e493"},
                      // Too large even for an Extended.
                      TrimCase{"1" + Repeated('0', 5000) + "e-4932", "1" + Repeated('0', 5000) + "e-4932"},
                      TrimCase{"9" + Repeated('9', 5000) + ".9e4932", "9" + Repeated('9', 5000) + ".9e493"},
                      // Too small for the six-byte real (below about 2.9e-39).
                      TrimCase{"0." + Repeated('0', 50) + "1e4932", "0." + Repeated('0', 50) + "1e4932"},
                      TrimCase{"0." + Repeated('0', 50) + "1e-4932", "0." + Repeated('0', 50) + "1e-493"},
                      TrimCase{"0." + Repeated('0', 38) + "1e-4932", "0." + Repeated('0', 38) + "1e-493"},
                      TrimCase{"0." + Repeated('0', 5000) + "1e4932", "0." + Repeated('0', 5000) + "1e4932"}));

// Texts written in one step, that trimming from the end never produces. A
// pass that raised would fail here as surely as a wrong verdict.
TEST(RealLimits, WholeTextsAreJudgedWithoutRaising) {
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {"1e" + Repeated('9', 40), false},
        {"1e-" + Repeated('9', 40), false},
        {"1e+" + Repeated('0', 40) + "4932", true},
        {"1e2147483647", false},
        {"1e-2147483648", false},
        {"1e4294967296", false},
        {"1" + Repeated('0', 6000) + "e4932", false},
        {"-" + Repeated('9', 6000) + "e-4932", true},
    };
    for (const auto& c : cases)
        for (const char decimalChar : {'.', ','})
            EXPECT_EQ(RealTextAccepted(c.text, decimalChar), c.accepted) << c.text.substr(0, 40);
}

}  // namespace
