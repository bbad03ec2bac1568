#include <math.h>

#include <cmath>
#include <limits>

#include "vcl/rtl/Exception.h"
#include "vcl/rtl/SysUtils.h"

namespace vcl {
namespace {
constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
}  // namespace

RoundResult Round(Extended value) {
    if (!std::isfinite(value)) throw EInvalidOp(kInvalidOperationMessage);
    // roundevenl rounds a half to even whatever rounding mode is in force.
    const Extended whole = ::roundevenl(value);
    // Both ends of RoundResult are exact in Extended's 64-bit mantissa, so
    // these comparisons decide exactly, and the cast below is always defined.
    constexpr auto kSmallest = static_cast<Extended>(std::numeric_limits<RoundResult>::min());
    constexpr auto kLargest = static_cast<Extended>(std::numeric_limits<RoundResult>::max());
    if (whole < kSmallest || whole > kLargest) throw EInvalidOp(kInvalidOperationMessage);
    return static_cast<RoundResult>(whole);
}

}  // namespace vcl
