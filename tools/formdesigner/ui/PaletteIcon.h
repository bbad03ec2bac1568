#pragma once
// The picture of a class on the palette: the 28 x 28 bitmap that the
// class's package carries under the class name in upper case.

#include <QImage>
#include <QPalette>
#include <optional>

#include "vcl/packages/Palette.h"

namespace formdesigner {

// The palette bitmap that the entry's package carries for its class;
// nothing when it carries none, or a malformed one.
std::optional<QImage> PaletteImage(const vcl::PaletteEntry& entry);

// The bitmap as the palette shows it on the buttons of `palette`: as it is
// on light buttons; on dark ones its background (the colour of its bottom
// left pixel) transparent and its black lines in the palette's button text
// colour, so that it reads there too.
QImage ForPalette(const QImage& bitmap, const QPalette& palette);

}  // namespace formdesigner
