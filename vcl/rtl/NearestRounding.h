#pragma once
// Conversions that round through the C library round in the floating-point
// environment's current mode; the runtime's conversions round to nearest,
// whatever mode the caller left behind.

#include <cfenv>

namespace vcl {

// Rounds to nearest while it lives, then gives the caller's mode back.
class NearestRoundingScope {
public:
    NearestRoundingScope() : saved_(std::fegetround()) {
        if (saved_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    }
    ~NearestRoundingScope() {
        if (saved_ != FE_TONEAREST) std::fesetround(saved_);
    }
    NearestRoundingScope(const NearestRoundingScope&) = delete;
    NearestRoundingScope& operator=(const NearestRoundingScope&) = delete;

private:
    int saved_;
};

}  // namespace vcl
