#include "UnitWork.h"

#include "current/RealCeiling.h"

namespace quelt {

double RealCeiling = 0;

namespace {
constexpr int kFractionBitsSet = 32;
constexpr int kFurtherDoublings = 991;
}  // namespace

void StartUnitWork() {
    // Every step is exact in double precision.
    double x = 1.0;
    for (int i = 0; i < kFractionBitsSet; ++i) x = x * 2 + 1;
    for (int i = 0; i < kFurtherDoublings; ++i) x = x * 2;
    RealCeiling = x;
}

}  // namespace quelt
