#pragma once
// The picture of a class on the palette: the 28 x 28 bitmap that the
// class's package carries under the class name in upper case.

#include <QImage>
#include <optional>

#include "vcl/packages/Palette.h"

namespace formdesigner {

// Nothing when the package carries no such bitmap or a malformed one.
std::optional<QImage> PaletteImage(const vcl::PaletteEntry& entry);

}  // namespace formdesigner
