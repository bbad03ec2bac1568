#pragma once
// What the window tells assistive technology (a corrected text, a beep),
// handed to the platform's accessibility bridge and to one listener beside
// it: a platform without a bridge (offscreen) drops the events, and a test
// or a tool still wants to hear them.

#include <QAccessible>
#include <functional>

namespace vclqt {

/// Hears each event the window tells assistive technology.
using AccessibleListener = std::function<void(const QAccessibleEvent&)>;

/// Tells assistive technology, and the listener, of `event`.
void TellAssistiveTechnology(QAccessibleEvent& event);

/// The one listener (an empty function for none); returns the one before.
AccessibleListener SetAccessibleListener(AccessibleListener listener);

}  // namespace vclqt
