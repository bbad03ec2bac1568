#pragma once
// A TColor as Qt paints it: an RGB colour as it is, a system colour as the
// palette role of the same meaning (clWindow the base colour, clBtnFace the
// button colour, ...).

#include <QColor>
#include <QPalette>

#include "vcl/controls/Graphics.h"
#include "vcl/rtl/Export.h"

namespace vclqt {

QUELT_API QColor ToQColor(vcl::TColor color, const QPalette& palette);

/// Paints the widget's background in the colour in every state, disabled
/// too: the control decides what colour a disabled control shows.
QUELT_API void PaintBackground(QWidget& widget, vcl::TColor color);

}  // namespace vclqt
