// The legacy validators' one-scan trimming gives exactly what trimming pass by
// pass gives, on generated texts: random mixtures, long runs, and texts at the
// limits (ten digits, an exponent of +-4932 written with or without zeros, a
// mantissa near 1.1 or 3.4 or beyond the six-byte real).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "legacy/NumberValidators.h"
#include "support/RandomPieces.h"

namespace {

using quelt::legacy::LongestAcceptedInteger;
using quelt::legacy::LongestAcceptedIntegerStepByStep;
using quelt::legacy::LongestAcceptedReal;
using quelt::legacy::LongestAcceptedRealStepByStep;

constexpr int kTextsPerKind = 2000;

class TextSource : private quelt::testing::RandomPieces {
public:
    explicit TextSource(char decimal) : RandomPieces(kSeed), decimal_(1, decimal) {}

    std::string Glued(const std::vector<std::string>& pieces) { return RandomPieces::Glued(pieces, kLongestRun); }

    std::string Integer() {
        return Glued({"0", "1", "2", "9", "21474836", "47", "48", "-", "+", ".", "x", " ", "000000"});
    }

    std::string Real() {
        return Glued({"0",
                      "1",
                      "3",
                      "5",
                      "12",
                      "00000",
                      decimal_,
                      ".",
                      ",",
                      "e",
                      "E",
                      "+",
                      "-",
                      "4932",
                      "4933",
                      "4931",
                      "2147483648",
                      "x",
                      "1" + decimal_ + "1",
                      "3" + decimal_ + "4"});
    }

    // A mantissa near a bound, then an exponent at or next to +-4932 written
    // with leading zeros, then perhaps more.
    std::string AtTheExponentLimit() {
        const std::string mantissas[] = {"1",
                                         "1" + decimal_ + "1",
                                         "1" + decimal_ + "1000000000003638",
                                         "1" + decimal_ + "1000000000013",
                                         "3" + decimal_ + "4",
                                         "3" + decimal_ + "3999999999996",
                                         "0" + decimal_ + "5",
                                         "1" + std::string(39, '0'),
                                         "0" + decimal_ + std::string(45, '0') + "1"};
        const std::string exponents[] = {"4932", "4933", "4931", "49320", "493"};
        std::string text = (Chance(0.3) ? "-" : "") + Pick(mantissas);
        if (Chance(0.3)) text += std::string(static_cast<std::size_t>(Between(0, 60)), '0');
        text += Chance(0.5) ? "e" : "E";
        text += Pick(std::vector<std::string>{"", "+", "-"});
        text += std::string(static_cast<std::size_t>(Between(0, 20)), '0') + Pick(exponents);
        if (Chance(0.3)) text += Pick(std::vector<std::string>{"0", "5", "x", decimal_, "e"});
        return text;
    }

private:
    static constexpr unsigned kSeed = 19970214;
    static constexpr int kLongestRun = 150;

    std::string decimal_;
};

// The decimal character is a plain parameter here; unusual ones collide with
// digits, signs and the marker, which the rules' order of tests settles.
class ValidatorEquivalence : public ::testing::TestWithParam<char> {
protected:
    TextSource texts{GetParam()};
};

TEST_P(ValidatorEquivalence, Integers) {
    for (int n = 0; n < kTextsPerKind; ++n) {
        const std::string text = texts.Integer();
        EXPECT_EQ(LongestAcceptedInteger(text), LongestAcceptedIntegerStepByStep(text)) << '"' << text << '"';
    }
}

TEST_P(ValidatorEquivalence, Reals) {
    for (int n = 0; n < kTextsPerKind; ++n) {
        const std::string text = texts.Real();
        EXPECT_EQ(LongestAcceptedReal(text, GetParam()), LongestAcceptedRealStepByStep(text, GetParam()))
            << '"' << text << '"';
    }
}

TEST_P(ValidatorEquivalence, RealsAtTheExponentLimit) {
    for (int n = 0; n < kTextsPerKind; ++n) {
        const std::string text = texts.AtTheExponentLimit();
        EXPECT_EQ(LongestAcceptedReal(text, GetParam()), LongestAcceptedRealStepByStep(text, GetParam()))
            << '"' << text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(DecimalCharacters, ValidatorEquivalence, ::testing::Values('.', ',', 'e', 'E', '+', '5'),
                         [](const ::testing::TestParamInfo<char>& param) {
                             return "Char" + std::to_string(static_cast<int>(param.param));
                         });

}  // namespace
