#pragma once
// Where the runtime's conversion stops rounding a decimal value down to a
// given Extended: halfway between it and the next Extended up, written out
// exactly. A binary fraction has a finite decimal expansion, so a decimal
// text can be compared with it digit by digit instead of being converted.

#include <cstdint>
#include <string>

#include "vcl/rtl/Types.h"

namespace quelt {

struct RoundingBoundary {
    // The significant digits, without leading or trailing zeros.
    std::string digits;
    // The M with 10^(M-1) <= boundary < 10^M.
    std::int64_t magnitude = 0;
    // Whether a value exactly on the boundary rounds down to the Extended
    // (to the even one of the two neighbours).
    bool tieRoundsDown = false;
};

// For a finite Extended that is not negative. Above the largest finite one
// the next "Extended up" is 2^16384, where the conversion overflows.
RoundingBoundary RoundingBoundaryAbove(vcl::Extended value);

}  // namespace quelt
