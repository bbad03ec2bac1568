#pragma once
// The largest real that the control accepts: (2^33 - 1) * 2^991, just below
// the largest finite double. Computed once by the unit's start-up.

namespace quelt {
extern double RealCeiling;
}  // namespace quelt
