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
/// too: the control decides what colour a disabled control shows. The text
/// is drawn in colours chosen against that background, readable enabled and
/// disabled (see ReadableText and DimmedText).
QUELT_API void PaintBackground(QWidget& widget, vcl::TColor color);

/// The contrast ratio of two colours by their relative luminance, from 1
/// (the same) to 21 (black on white). A translucent first colour (a text)
/// counts as drawn over the second (its background).
QUELT_API double ContrastRatio(const QColor& first, const QColor& second);

/// The least contrast that text keeps against its background.
inline constexpr double kLeastTextContrast = 4.5;

/// `preferred` when it has the least text contrast against `background`,
/// else black or white, whichever stands out more.
QUELT_API QColor ReadableText(const QColor& preferred, const QColor& background);

/// Text of a disabled control: `text` moved towards `background` as far as
/// half the way, and no further than the least text contrast allows.
QUELT_API QColor DimmedText(const QColor& text, const QColor& background);

/// `palette` with every text that falls short of kLeastTextContrast on a
/// background the widgets draw it on made readable, in every colour group:
/// an enabled text the same or black or white, a disabled text and a
/// placeholder the enabled text dimmed as far as it stays readable. A text
/// that is readable stays as it is.
QUELT_API QPalette ReadablePalette(QPalette palette);

}  // namespace vclqt
