#pragma once
// Where a control placed without a point goes: the first spot of an area
// that it covers alone and fits in whole.

#include <cstdint>
#include <vector>

#include "Bounds.h"

namespace formdesigner {

bool Overlap(const Bounds& a, const Bounds& b);

// The bounds for a control of the wanted size in an area of `areaWidth` by
// `areaHeight`, beside the controls already `taken`: the first spot, row by
// row from the top left in steps of `step`, `margin` from the area's edges,
// where it overlaps none of them. Without such a spot it goes to the top
// left margin. Either way it never reaches past the area's edge: a control
// larger than the area is cut to it.
Bounds FreeSpot(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t width, std::int32_t height,
                const std::vector<Bounds>& taken, std::int32_t step = 8, std::int32_t margin = 8);

}  // namespace formdesigner
