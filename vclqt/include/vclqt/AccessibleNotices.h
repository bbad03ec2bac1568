#pragma once
// What the window tells assistive technology (a corrected text, a beep),
// handed to the platform's accessibility bridge and to one listener beside
// it: a platform without a bridge (offscreen) drops the events, and a test
// or a tool still wants to hear them.

#include <QAccessible>
#include <functional>

#include "vcl/rtl/Export.h"

namespace vclqt {

/// Hears each event the window tells assistive technology.
using AccessibleListener = std::function<void(const QAccessibleEvent&)>;

/// Tells assistive technology, and the listener, of `event`.
QUELT_API void TellAssistiveTechnology(QAccessibleEvent& event);
/// Tells the listener alone of what a Qt widget has told assistive
/// technology itself (a text written into an edit line).
QUELT_API void TellListener(const QAccessibleEvent& event);

/// The one listener (an empty function for none); returns the one before.
QUELT_API AccessibleListener SetAccessibleListener(AccessibleListener listener);

}  // namespace vclqt
