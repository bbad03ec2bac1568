#pragma once
// Where controls go on the designed form, free of any window: the grid a
// placed, moved or resized control snaps to, the room a control must stay
// inside, and how the selection's members line up with its primary one.

#include <cstdint>

#include "Bounds.h"

namespace formdesigner {

// The designer's grid, in form pixels.
inline constexpr std::int32_t kGridStep = 8;

// The grid line nearest to the value.
std::int32_t Snapped(std::int32_t value, std::int32_t step = kGridStep);
// The bounds with their left and top edges on the grid; the size kept.
Bounds SnappedPosition(const Bounds& bounds, std::int32_t step = kGridStep);

// The bounds moved, not resized, so that they lie inside a parent of this
// client size; a control larger than its parent sits at the parent's top
// left corner.
Bounds KeptInside(const Bounds& bounds, std::int32_t parentWidth, std::int32_t parentHeight);

enum class Alignment : std::uint8_t {
    Lefts,
    Rights,
    Tops,
    Bottoms,
    HorizontalCentres,
    VerticalCentres,
    SameWidth,
    SameHeight,
};

// What the Edit menu calls the alignment, and its undo step.
const char* AlignmentName(Alignment alignment);
// Every alignment, in the order the menus offer them.
inline constexpr Alignment kAlignments[] = {Alignment::Lefts,      Alignment::Rights,           Alignment::Tops,
                                            Alignment::Bottoms,    Alignment::HorizontalCentres, Alignment::VerticalCentres,
                                            Alignment::SameWidth,  Alignment::SameHeight};

// The bounds of a selected control lined up with those of the primary one,
// both in the same coordinates.
Bounds Aligned(const Bounds& bounds, const Bounds& primary, Alignment alignment);

}  // namespace formdesigner
