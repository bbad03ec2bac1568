#pragma once
// Colours the designer draws over the form with, chosen against the
// colour they stand on, so that handles, outlines and the focus frame read
// in a light palette and a dark one alike.

#include <QColor>

namespace formdesigner {

// The contrast ratio of two colours by their relative luminance: from 1
// (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever stands out more on the background.
QColor ContrastingInk(const QColor& background);

}  // namespace formdesigner
