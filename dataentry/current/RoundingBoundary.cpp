#include "current/RoundingBoundary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace quelt {
namespace {

using vcl::Extended;

// A whole number in base 10^9, least significant limb first.
class WholeNumber {
public:
    explicit WholeNumber(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
    }

    // Multiplies by base^exponent, in steps small enough for one limb product.
    void MultiplyByPower(std::uint32_t base, std::uint32_t largestStepFactor, int stepExponent, int exponent) {
        for (; exponent >= stepExponent; exponent -= stepExponent) MultiplyAdd(largestStepFactor, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= base;
        MultiplyAdd(rest, 0);
    }

    std::string Digits() const {
        std::string digits = std::to_string(limbs_.back());
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs_[i]);
            digits.append(kDigitsPerLimb - limb.size(), '0');
            digits += limb;
        }
        return digits;
    }

private:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr std::size_t kDigitsPerLimb = 9;
    std::vector<std::uint32_t> limbs_;
};

// The exponent of the lowest significand bit: Extended keeps 64 significant
// bits, down to the subnormals' last one.
constexpr int kSignificandBits = std::numeric_limits<Extended>::digits;
constexpr int kLowestBitExponent = std::numeric_limits<Extended>::min_exponent - kSignificandBits;

constexpr std::uint32_t kTwoToThe31 = 1U << 31;
constexpr std::uint32_t kFiveToThe13 = 1'220'703'125;

}  // namespace

RoundingBoundary RoundingBoundaryAbove(Extended value) {
    // value = significand * 2^lowestBit, and the next Extended up is one more
    // significand step: the boundary is (2 * significand + 1) * 2^(lowestBit - 1).
    const int lowestBit = value == 0 ? kLowestBitExponent : std::max(std::ilogb(value) - (kSignificandBits - 1), kLowestBitExponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(value, -lowestBit));
    WholeNumber boundary(significand);
    boundary.MultiplyAdd(2, 1);
    const int exponent = lowestBit - 1;
    // A negative power of two is a power of five over the same power of ten.
    if (exponent >= 0)
        boundary.MultiplyByPower(2, kTwoToThe31, 31, exponent);
    else
        boundary.MultiplyByPower(5, kFiveToThe13, 13, -exponent);

    RoundingBoundary result;
    result.digits = boundary.Digits();
    result.magnitude = static_cast<std::int64_t>(result.digits.size()) + std::min(exponent, 0);
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    result.tieRoundsDown = significand % 2 == 0;
    return result;
}

}  // namespace quelt
