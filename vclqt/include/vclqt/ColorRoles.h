#pragma once
// A TColor as Qt paints it: an RGB colour as it is, a system colour as the
// palette role of the same meaning (clWindow the base colour, clBtnFace the
// button colour, ...).

#include <QColor>
#include <QPalette>

#include "vcl/controls/Graphics.h"

namespace vclqt {

QColor ToQColor(vcl::TColor color, const QPalette& palette);

/// Paints the widget's background in the colour in every state, disabled
/// too: the control decides what colour a disabled control shows. The text
/// is drawn in colours chosen against that background, readable enabled and
/// disabled (see ReadableText and DimmedText).
void PaintBackground(QWidget& widget, vcl::TColor color);

/// The contrast ratio of two colours by their relative luminance, from 1
/// (the same) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);

/// The least contrast that text keeps against its background.
inline constexpr double kLeastTextContrast = 4.5;

/// `preferred` when it has the least text contrast against `background`,
/// else black or white, whichever stands out more.
QColor ReadableText(const QColor& preferred, const QColor& background);

/// Text of a disabled control: `text` moved towards `background` as far as
/// half the way, and no further than the least text contrast allows.
QColor DimmedText(const QColor& text, const QColor& background);

}  // namespace vclqt
