/*
 * Finds a place for a new rectangle by trying grid positions row by row from the top left, and
 * takes the first that overlaps nothing already there.
 */
#include "FreeSpot.h"

#include <algorithm>

namespace formdesigner {

// Strict comparisons let rectangles touch: one ending at 10 and one starting at 10 do not overlap.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

Bounds FreeSpot(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t width, std::int32_t height,
                const std::vector<Bounds>& taken, std::int32_t step, std::int32_t margin) {
    width = std::clamp(width, 0, std::max(areaWidth, 0));
    height = std::clamp(height, 0, std::max(areaHeight, 0));
    // A margin the control does not leave room for shrinks to what is left.
    const std::int32_t marginX = std::clamp(margin, 0, std::max((areaWidth - width) / 2, 0));
    // In a height of 100, a control 90 high cuts a margin of 8 to 5.
    const std::int32_t marginY = std::clamp(margin, 0, std::max((areaHeight - height) / 2, 0));
    // A step of zero or less would keep the loops from ending.
    step = std::max(step, 1);
    for (std::int32_t top = marginY; top + height <= areaHeight - marginY; top += step)
        for (std::int32_t left = marginX; left + width <= areaWidth - marginX; left += step) {
            const Bounds spot{left, top, width, height};
            if (std::none_of(taken.begin(), taken.end(), [&](const Bounds& other) { return Overlap(spot, other); }))
                return spot;
        }
    // Every position tried is taken: the first one is returned, overlap and all.
    return {marginX, marginY, width, height};
}

}  // namespace formdesigner
