/*
 * Works out control positions from plain rectangles: snapping to a grid, keeping inside a parent,
 * and lining up with a primary control. The functions share no state and return new values, so a
 * caller writes the result to a control itself.
 */
#include "Arrangement.h"

#include <algorithm>
#include <cmath>

namespace formdesigner {

std::int32_t Snapped(std::int32_t value, std::int32_t step) {
    // A step of 1 or less means no grid, and this also keeps zero out of the division below.
    if (step <= 1) return value;
    // Halves go up, on both sides of zero alike.
    const auto lower = static_cast<std::int32_t>(std::floor(static_cast<double>(value) / step)) * step;
    // With step 8, 11 goes to 8 and 12 to 16, while -12 has the lower line -16 and goes to -8.
    return value - lower >= (step + 1) / 2 ? lower + step : lower;
}

Bounds SnappedPosition(const Bounds& bounds, std::int32_t step) {
    return {Snapped(bounds.left, step), Snapped(bounds.top, step), bounds.width, bounds.height};
}

Bounds KeptInside(const Bounds& bounds, std::int32_t parentWidth, std::int32_t parentHeight) {
    Bounds kept = bounds;
    // The outer max decides when the control is too wide: in a parent of 100, a width of 120 gives
    // min(left, -20), then 0.
    kept.left = std::max(0, std::min(bounds.left, parentWidth - bounds.width));
    kept.top = std::max(0, std::min(bounds.top, parentHeight - bounds.height));
    return kept;
}

const char* AlignmentName(Alignment alignment) {
    switch (alignment) {
        case Alignment::Lefts: return "Align Left Edges";
        case Alignment::Rights: return "Align Right Edges";
        case Alignment::Tops: return "Align Top Edges";
        case Alignment::Bottoms: return "Align Bottom Edges";
        case Alignment::HorizontalCentres: return "Centre Horizontally";
        case Alignment::VerticalCentres: return "Centre Vertically";
        case Alignment::SameWidth: return "Make Same Width";
        case Alignment::SameHeight: return "Make Same Height";
    }
    return "";
}

Bounds Aligned(const Bounds& bounds, const Bounds& primary, Alignment alignment) {
    Bounds aligned = bounds;
    switch (alignment) {
        case Alignment::Lefts: aligned.left = primary.left; break;
        case Alignment::Rights: aligned.left = primary.Right() - bounds.width; break;
        case Alignment::Tops: aligned.top = primary.top; break;
        case Alignment::Bottoms: aligned.top = primary.Bottom() - bounds.height; break;
        // The halving drops the remainder: width 41 centred on a primary at 10 with width 100
        // gives 10 + 59 / 2 = 39.
        case Alignment::HorizontalCentres: aligned.left = primary.left + (primary.width - bounds.width) / 2; break;
        case Alignment::VerticalCentres: aligned.top = primary.top + (primary.height - bounds.height) / 2; break;
        case Alignment::SameWidth: aligned.width = primary.width; break;
        case Alignment::SameHeight: aligned.height = primary.height; break;
    }
    return aligned;
}

}  // namespace formdesigner
